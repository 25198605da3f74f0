// The splitter's drag line and drop place, from a table of pointer positions
// around both limits, for the vertical bar (moved left and right) and the
// horizontal one (moved up and down).
#include "mainwindow/splitter.h"

#include <QWidget>
#include <array>
#include <gtest/gtest.h>

namespace {
struct DragCase {
    int p;        // pointer x (vertical bar) or y (horizontal bar), container pixels
    int lineFrom; // left (vertical) or top (horizontal) of the drag line
    int lineSize; // its width or height: 4 inside the limits, 5 clamped to a limit
    int drop;     // the bar's left or top after the release there
};

class Splitter : public ::testing::Test {
protected:
    void SetUp() override
    {
        container.resize(400, 300);
        bar = new QWidget(&container);
        bar->setGeometry(100, 0, 9, 300);
        container.show();
    }
    void Start(int orientation)
    {
        split.SetSplitObject(bar);
        split.SetOrientation(orientation);
        for (int i = 1; i <= 4; ++i)
            split.SetBorder(i, 32);
    }
    QWidget container;
    QWidget* bar = nullptr;
    cSplitDDC split;
};
} // namespace

TEST_F(Splitter, CreatedAndReorientedBorders)
{
    cSplitDDC fresh;
    EXPECT_EQ(fresh.Orientation(), 1);
    EXPECT_EQ((std::array{fresh.Border(1), fresh.Border(2), fresh.Border(3), fresh.Border(4)}),
              (std::array{64, 0, 64, 0}));
    fresh.SetSplitObject(bar);
    fresh.SetOrientation(2);
    EXPECT_EQ((std::array{fresh.Border(1), fresh.Border(2), fresh.Border(3), fresh.Border(4)}),
              (std::array{0, 64, 0, 64}));
    EXPECT_EQ(bar->cursor().shape(), Qt::SizeVerCursor);
    fresh.SetOrientation(1);
    EXPECT_EQ((std::array{fresh.Border(1), fresh.Border(2), fresh.Border(3), fresh.Border(4)}),
              (std::array{64, 0, 64, 0}));
    EXPECT_EQ(bar->cursor().shape(), Qt::SizeHorCursor);
}

// The vertical bar: low = 0 + 32, high = 400 - 32 = 368. Beyond a limit the
// line is clamped and one pixel wider; exactly at the right limit it is not
// (the limit counts as inside for a vertical line).
TEST_F(Splitter, VerticalBarLineAndDrop)
{
    const DragCase cases[] = {
        {10, 30, 5, 30},   {31, 30, 5, 30},   {32, 30, 4, 30},   {200, 198, 4, 198},
        {367, 365, 4, 365}, {368, 366, 4, 366}, {369, 366, 5, 366}, {500, 366, 5, 366},
    };
    Start(1);
    for (const DragCase& c : cases) {
        split.SplitterMouseDown(&container, 0, 0);
        ASSERT_TRUE(split.Dragging());
        split.SplitterFormMouseMove(QPoint(c.p, 150));
        const QRect line = split.LastLine();
        EXPECT_EQ(line.left(), c.lineFrom) << c.p;
        EXPECT_EQ(line.width(), c.lineSize) << c.p;
        EXPECT_EQ(line.top(), 32) << c.p;
        EXPECT_EQ(line.bottom() + 1, 300 - 32) << c.p;
        bool moved = false;
        split.SplitterFormMouseUp(QPoint(c.p, 150), moved);
        EXPECT_TRUE(moved);
        EXPECT_EQ(bar->x(), c.drop) << c.p;
    }
    bool moved = true;
    split.SplitterFormMouseUp(QPoint(10, 10), moved); // no drag running
    EXPECT_FALSE(moved);
}

// The horizontal bar: low = 32, high = 300 - 32 = 268. Here the lower limit
// itself already counts as beyond it: the line there is clamped, 5 high.
TEST_F(Splitter, HorizontalBarLineAndDrop)
{
    const DragCase cases[] = {
        {0, 30, 5, 30},     {31, 30, 5, 30},     {32, 30, 4, 30},     {150, 148, 4, 148},
        {267, 265, 4, 265}, {268, 266, 5, 266}, {269, 266, 5, 266}, {400, 266, 5, 266},
    };
    Start(2);
    for (const DragCase& c : cases) {
        split.SplitterMouseDown(&container, 0, 0);
        ASSERT_TRUE(split.Dragging());
        split.SplitterFormMouseMove(QPoint(200, c.p));
        const QRect line = split.LastLine();
        EXPECT_EQ(line.top(), c.lineFrom) << c.p;
        EXPECT_EQ(line.height(), c.lineSize) << c.p;
        EXPECT_EQ(line.left(), 32) << c.p;
        EXPECT_EQ(line.right() + 1, 400 - 32) << c.p;
        bool moved = false;
        split.SplitterFormMouseUp(QPoint(200, c.p), moved);
        EXPECT_TRUE(moved);
        EXPECT_EQ(bar->y(), c.drop) << c.p;
    }
}
