// The scan monitor's display: lamps from DIAGLED, read statistics and gauge
// from DIAGREADSTAT, DIAGSPEED, the two lists and their cap.
#include "diag_fixture.h"
#include "page_checks.h"

#include "common/flashled.h"
#include "pages/diagnostics/frmscanmonitor.h"
#include "pages/diagnostics/gauges.h"
#include "pages/diagnostics/monitordecode.h"

#include <QLabel>
#include <QListWidget>
#include <QSlider>

namespace {

using ScanMonitorDisplay = DiagPageTest<frmScanMonitor>;

// Looks of the ten status lamps as text: 0 off, 1 red, 2 green.
QString Lamps(frmScanMonitor* p)
{
    QString out;
    // The order matches the ten entries of StatusLedStates, so character k of the string is lamp
    // k. For example, bits 5 give states 1,1 and looks "22".
    for (FlashLED* l : {p->StatusLED, p->TriggerLED, p->GoodLED, p->MultiCodeLED, p->MatchLED, p->NetworkLED,
                        p->IO1LED, p->IO2LED, p->IO3LED, p->IO4LED})
        out += QString::number(l->Look());
    return out;
}

TEST(DiagLedRule, BitsToLampStates)
{
    struct Case {
        int32_t bits;
        std::array<int, 10> states;
    } cases[] = {
        {5, {1, 1, 0, 0, 0, 0, 0, 0, 0, 0}},     {3, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0}},     {4096, {0, 0, 0, 0, 0, 2, 0, 0, 0, 0}},
        {4224, {0, 0, 0, 0, 0, 3, 0, 0, 0, 0}},  {128, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {16, {0, 0, 2, 0, 0, 0, 0, 0, 0, 0}},    {3840, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
        {96, {0, 0, 0, 1, 1, 0, 0, 0, 0, 0}},    {8192, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {-1, {3, 1, 3, 1, 1, 3, 1, 1, 1, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusLedStates(c.bits), c.states) << c.bits;
    // State mod 3: off, green, red; 3 shows off.
    EXPECT_EQ(LedLook(0), 0);
    EXPECT_EQ(LedLook(1), 2);
    EXPECT_EQ(LedLook(2), 1);
    EXPECT_EQ(LedLook(3), 0);
}

TEST(MonitorNumbers, PrefixValueAndCountText)
{
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"5", 5}, {"  12abc", 12}, {"&H10", 16}, {"&hff", 255}, {"&HFFFF", -1}, {"", 0},
                 {"x1", 0}, {"2.5", 2.5}, {"-3", -3}, {"1e3", 1000}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(PrefixValue(QString::fromLatin1(c.text)), c.value) << c.text;
    // Halves round to the even neighbour (2.5 gives 2, 3.5 gives 4). A value beyond the 32-bit
    // range gives no result.
    EXPECT_EQ(WholeValue("2.5"), 2);
    EXPECT_EQ(WholeValue("3.5"), 4);
    EXPECT_EQ(WholeValue("1e12"), std::nullopt);
    // Non-negative counts get a leading blank and negatives show their minus sign. Exactly -1 is
    // shown as "n/a".
    EXPECT_EQ(FormatCount(12), " 12");
    EXPECT_EQ(FormatCount(0), " 0");
    EXPECT_EQ(FormatCount(-3), "-3");
    EXPECT_EQ(FormatCount(-1), "n/a");
}

TEST_F(ScanMonitorDisplay, DiagLedLightsTheLamps)
{
    Show();
    struct Case {
        const char* value;
        const char* looks;
    } cases[] = {{"5", "2200000000"},    {"3", "0000000000"}, {"2", "1000000000"}, {"4096", "0000010000"},
                 {"4224", "0000000000"}, {"&H10", "0010000000"}, {"3840", "0000002222"}, {"abc", "0000000000"}};
    for (const Case& c : cases) {
        page->UpdateParam("DIAGLED", c.value);
        EXPECT_EQ(Lamps(page), c.looks) << c.value;
    }
    // Resetting to 5 first means each ignored update can be seen to leave "2200000000" unchanged.
    page->UpdateParam("DIAGLED", "5");
    page->UpdateParam("diagled", "3");     // case counts: ignored
    page->UpdateParam("DIAGLEDS", "3");    // unknown: ignored
    page->UpdateParam("DIAGLED", "1e12");  // beyond 32 bits: no lamp changes
    EXPECT_EQ(Lamps(page), "2200000000");
}

TEST_F(ScanMonitorDisplay, DiagReadStatFillsTheReadOutsGaugeLasersAndSlider)
{
    Show();
    // There are twelve '|' fields: the first eleven are readouts, and the twelfth is the code
    // position. Field 6 is -1, so the first quality box shows "n/a". Field 10, 5, leaves lasers 0
    // and 2 green. Field 3, 75, drives the gauge.
    page->UpdateParam("DIAGREADSTAT", "120|10|24|75|3|2|-1|50|60|70|5|1000");
    EXPECT_EQ(page->BeltSpdTxt->text(), " 120");
    EXPECT_EQ(page->CodePosTxt->text(), " 10");
    EXPECT_EQ(page->BoxLenTxt->text(), " 24");
    EXPECT_EQ(page->ScanTrigTxt->text(), " 3");
    EXPECT_EQ(page->ScanCodeTxt->text(), " 2");
    const QStringList quals = {page->CodeQualTxt[0]->text(), page->CodeQualTxt[1]->text(),
                               page->CodeQualTxt[2]->text(), page->CodeQualTxt[3]->text()};
    EXPECT_EQ(quals, (QStringList{"n/a", " 50", " 60", " 70"}));
    EXPECT_EQ(page->LaserLED[0]->Look(), 2);
    EXPECT_EQ(page->LaserLED[1]->Look(), 0);
    EXPECT_EQ(page->LaserLED[2]->Look(), 2);
    EXPECT_EQ(page->LaserLED[3]->Look(), 0);
    EXPECT_EQ(page->CodePosiSlider->value(), 1000);
    EXPECT_EQ(page->CodePosiLabel->text(), "Code Position:  1000");
    // The gauge at 75 %: the bar reaches a row a quarter down, not one above.
    const QImage& img = page->QualityGauge->Image();
    // Four pixels left of the label column, inside the bar. A 75 % bar starts 25 % down, so the
    // rows at 27 % and 23 % lie either side of its top.
    const int x = page->QualityGauge->LabelX() - 4;
    const int h = img.height();
    EXPECT_EQ(img.pixelColor(x, h * 27 / 100 + 1), QColor(0, 255, 0));
    EXPECT_NE(img.pixelColor(x, h * 23 / 100 - 1), QColor(0, 255, 0));

    page->UpdateParam("DIAGSPEED", "120");
    // DIAGSPEED shows the raw text, without the leading blank FormatCount adds.
    EXPECT_EQ(page->BeltSpdTxt->text(), "120");
}

TEST(ReadStatRule, FieldsByTheMovingPosition)
{
    struct Case {
        const char* value;
        std::array<int32_t, 11> fields;
        std::optional<int> slider;
        std::optional<int16_t> gauge;
    } cases[] = {
        {"120|10|24|75|3|2|-1|50|60|70|5|1000", {120, 10, 24, 75, 3, 2, -1, 50, 60, 70, 5}, 1000, 75},
        {"", {}, 0, 0},
        {"1|2|3", {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 0},
        {"0|0|0|0|0|0|0|0|0|0|0|4095", {}, 0, 0},
        {"0|0|0|0|0|0|0|0|0|0|0|5000", {}, 905, 0},
        {"0|0|0|0|0|0|0|0|0|0|0|-5", {}, std::nullopt, 0},
        {"0|0|0|0|0|0|0|0|0|0|0|9e99", {}, std::nullopt, 0},
        {"|x|9e99|40000|||||||7|12|99", {0, 0, 0, 40000, 0, 0, 0, 0, 0, 0, 7}, 12, std::nullopt},
    };
    for (const Case& c : cases) {
        const ReadStat r = ParseReadStat(QString::fromLatin1(c.value));
        EXPECT_EQ(r.field, c.fields) << c.value;
        EXPECT_EQ(r.SliderPosition(), c.slider) << c.value;
        EXPECT_EQ(r.gaugePercent, c.gauge) << c.value;
    }
}

TEST_F(ScanMonitorDisplay, EmptyReadStatShowsZerosAndAFieldOutOfRangeKeepsTheSlider)
{
    Show();
    page->UpdateParam("DIAGREADSTAT", "0|0|0|0|0|0|0|0|0|0|15|77");
    // -3 gives no slider position, so the 77 set by the previous update stays.
    page->UpdateParam("DIAGREADSTAT", "0|0|0|0|0|0|0|0|0|0|0|-3");
    EXPECT_EQ(page->CodePosiSlider->value(), 77); // negative position: slider kept
    page->UpdateParam("DIAGREADSTAT", "");
    for (QLabel* l : {page->BeltSpdTxt, page->CodePosTxt, page->BoxLenTxt, page->ScanTrigTxt, page->ScanCodeTxt,
                      page->CodeQualTxt[0], page->CodeQualTxt[3]})
        EXPECT_EQ(l->text(), " 0") << l->objectName().toStdString();
    for (FlashLED* l : page->LaserLED)
        EXPECT_EQ(l->Look(), 0);
    EXPECT_EQ(page->CodePosiSlider->value(), 0);
    EXPECT_EQ(page->CodePosiLabel->text(), "Code Position:  0");
}

TEST_F(ScanMonitorDisplay, ListsAppendSelectTheLastLineAndClearPastTheCap)
{
    Show();
    page->UpdateParam("DIAGBARCODE", "A1");
    page->UpdateParam("MONITOR", "M1");
    page->UpdateParam("DIAGBARCODE", "A2");
    // DIAGBARCODE lines go to RevText and MONITOR lines to MsgMonitorList. Each append selects the
    // newest row.
    EXPECT_EQ(page->RevText->count(), 2);
    EXPECT_EQ(page->RevText->currentRow(), 1);
    EXPECT_EQ(page->MsgMonitorList->count(), 1);

    page->RevText->clear();
    // The list is filled to one below the cap. The asserts show the cap is 32760: the next line
    // fills it, and the one after that empties it first.
    for (int i = 0; i < kMonitorListCap - 1; ++i)
        page->RevText->addItem(QString::number(i));
    page->UpdateParam("DIAGBARCODE", "last"); // the 32760th line goes in normally
    ASSERT_EQ(page->RevText->count(), 32760);
    EXPECT_EQ(page->RevText->item(32759)->text(), "last");
    page->UpdateParam("DIAGBARCODE", "next"); // the next one empties the list first
    ASSERT_EQ(page->RevText->count(), 1);
    EXPECT_EQ(page->RevText->item(0)->text(), "next");
    EXPECT_EQ(page->RevText->currentRow(), 0);
    // Emptying one list leaves the other untouched.
    EXPECT_EQ(page->MsgMonitorList->count(), 1);
}

TEST_F(ScanMonitorDisplay, TheWidestCodePositionStaysClearOfTheLaserLamps)
{
    Show();
    // 4094 is the largest position that is not wrapped, so it gives the widest label text.
    page->UpdateParam("DIAGREADSTAT", "0|0|0|0|0|0|0|0|0|0|15|4094");
    ASSERT_EQ(page->CodePosiLabel->text(), "Code Position:  4094");
    EXPECT_LE(page->CodePosiLabel->sizeHint().width(), page->CodePosiLabel->width());
    // CoverFaults must report nothing, so its joined output is the empty string.
    EXPECT_EQ(CoverFaults(page).join('\n').toStdString(), "");
}

TEST_F(ScanMonitorDisplay, ShownAndLeftChangesNoParameter)
{
    Show();
    // Display updates and leaving the page change no parameter.
    page->UpdateParam("DIAGREADSTAT", "1|2|3|4|5|6|7|8|9|10|11|12");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

} // namespace
