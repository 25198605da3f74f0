// The read-quality gauge drawn offscreen and read back pixel by pixel.
#include "pages/diagnostics/gauges.h"

#include <QFont>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QColor kGreen(0, 255, 0);

class GaugePixels : public ::testing::Test {
protected:
    void SetUp() override
    {
        gauge = std::make_unique<Gauges>();
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(10);
        gauge->setFont(f);
        gauge->resize(120, 113);
    }
    QColor At(int x, int y) const { return gauge->Image().pixelColor(x, y); }
    // A column inside the bar area, clear of the label column's border.
    int BarX() const { return gauge->LabelX() - 4; }

    std::unique_ptr<Gauges> gauge;
};

// Rows of the 113-pixel control that no mark touches (marks at floor(i * 4.52)).
constexpr int kRowNearTop = 2, kRowAboveHalf = 56, kRowBelowHalf = 60, kRowNearBottom = 101;
// The bottom row (112) lies under the 0 mark; 111 is the lowest row the bar shows in.

TEST_F(GaugePixels, EmptyGaugeHasScaleWedgeAndNoBar)
{
    const QImage& img = gauge->Image();
    ASSERT_EQ(img.size(), QSize(120, 113));
    EXPECT_EQ(gauge->MajorSteps(), 5);
    // Label column: "100" ends at the right border.
    EXPECT_GT(gauge->LabelX(), 60);
    EXPECT_LT(gauge->LabelX(), 120);
    // Its border line runs the full height.
    for (int y : {kRowNearTop, kRowAboveHalf, kRowNearBottom})
        EXPECT_EQ(At(gauge->LabelX(), y), QColor(Qt::black)) << y;
    // The wedge: black along the top between SW/8 and 3 SW/8, its point at SW/4.
    EXPECT_EQ(At(30, 0), QColor(Qt::black));
    EXPECT_EQ(At(16, 0), QColor(Qt::black));
    EXPECT_EQ(At(44, 0), QColor(Qt::black));
    EXPECT_EQ(At(30, 56), QColor(Qt::black));
    EXPECT_EQ(At(30, 111), QColor(Qt::black));
    EXPECT_EQ(At(5, 56), Gauges::BackColor());   // left of the wedge
    EXPECT_EQ(At(50, 56), Gauges::BackColor());  // right of the wedge, left of the scale
    // A major mark (y = 0 .. 45 ..) from the middle to the label column, width 2.
    EXPECT_EQ(At(62, 45), QColor(Qt::black));
    EXPECT_EQ(At(gauge->LabelX() - 1, 45), QColor(Qt::black));
    // A minor mark (i = 1, y 4) starts at 1.1 times the middle.
    EXPECT_EQ(At(70, 4), QColor(Qt::black));
    EXPECT_EQ(At(62, 4), Gauges::BackColor());
    // No bar anywhere.
    for (int y : {kRowNearTop, kRowAboveHalf, kRowBelowHalf, kRowNearBottom})
        EXPECT_EQ(At(BarX(), y), Gauges::BackColor()) << y;
}

TEST_F(GaugePixels, BarFillsItsPercentFromTheBottom)
{
    struct Case {
        int16_t percent;
        bool nearTop, aboveHalf, belowHalf, nearBottom, bottomRow;
    } cases[] = {
        {0, false, false, false, false, false},    {-20, false, false, false, false, false},
        {50, false, false, true, true, true},      {100, true, true, true, true, true},
        {250, true, true, true, true, true},       {10, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        gauge->VerticalBar(c.percent, kGreen);
        const bool got[] = {At(BarX(), kRowNearTop) == kGreen, At(BarX(), kRowAboveHalf) == kGreen,
                            At(BarX(), kRowBelowHalf) == kGreen, At(BarX(), kRowNearBottom) == kGreen,
                            At(BarX(), 111) == kGreen};
        const bool want[] = {c.nearTop, c.aboveHalf, c.belowHalf, c.nearBottom, c.bottomRow};
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(got[k], want[k]) << "percent " << c.percent << " row " << k;
    }
}

TEST_F(GaugePixels, BarSpansFromTheMiddleToTwoLeftOfTheLabelColumn)
{
    gauge->VerticalBar(50, kGreen); // top = 56.5: rows from 57 down
    const int mid = 60;             // SW / 2
    EXPECT_EQ(At(mid, kRowBelowHalf), kGreen);
    EXPECT_EQ(At(mid - 1, kRowBelowHalf), Gauges::BackColor());
    EXPECT_EQ(At(gauge->LabelX() - 2, kRowBelowHalf), kGreen);
    EXPECT_NE(At(gauge->LabelX() + 2, kRowBelowHalf), kGreen);
    EXPECT_EQ(At(gauge->LabelX(), kRowBelowHalf), QColor(Qt::black));
    EXPECT_EQ(At(BarX(), 56), Gauges::BackColor());
    EXPECT_EQ(At(BarX(), 57), kGreen);
    // The marks stand in black over the bar.
    EXPECT_EQ(At(70, 99), QColor(Qt::black));
    EXPECT_EQ(At(62, 90), QColor(Qt::black));
}

TEST_F(GaugePixels, ResizeErasesTheBarAndZeroHeightDrawsNothing)
{
    gauge->VerticalBar(100, kGreen);
    ASSERT_EQ(At(BarX(), kRowNearBottom), kGreen);
    gauge->resize(120, 120);
    EXPECT_EQ(gauge->Image().size(), QSize(120, 120));
    EXPECT_NE(At(BarX(), kRowNearBottom), kGreen);

    gauge->resize(120, 0);
    gauge->VerticalBar(100, kGreen); // must not draw or fail
    EXPECT_TRUE(gauge->Image().isNull());
}

} // namespace
