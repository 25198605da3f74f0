// The trigger page's show/hide/lock/relabel rules and its two range clamps,
// as tables of states.
#include "pages/scanning/frmtriggerrelays.h"

#include <gtest/gtest.h>
#include <optional>

namespace {
// All other inputs keep their defaults. Revision 42 is above the 20 threshold at which the rule
// tables change.
TriggerInputs Inputs(int source, double revision = 42)
{
    TriggerInputs in;
    in.source = source;
    in.revision = revision;
    return in;
}
} // namespace

// Each row gives a set of inputs and the whole trigger-section view that TriggerRules must return
// for it.
TEST(TriggerRules, TriggerSourceFramesTransmitTypeAndDelayCaption)
{
    struct Case {
        const char* what;
        TriggerInputs in;
        bool sourceEnabled, eipLabel, hw, sw, self, txShown, txEnabled, delayShown;
        // A null caption tells the page to leave the label as it is. An empty string would blank
        // it instead, so the test tells the two apart.
        const char* caption; // nullptr: left as it was
        bool delayEnabled, note;
    };
    // The inputs are copied, the edit lambda changes one or two fields, and the copy is returned.
    // This keeps each row to a single expression.
    auto with = [](TriggerInputs in, auto edit) { edit(in); return in; };
    // Transmit type 1 at revision 20 or more gives "Trigger Time-Out"; below 20 the transmit type
    // is hidden and the caption falls back. Source 3 picks the caption by selfType: 0 hides the
    // frame, 1 gives "Trigger Off-Time" and 2 gives "Bar Code Time-Out" (hidden below 20). An
    // EtherNet/IP trigger disables the source and follows the hardware row. Tracking locks the
    // delay and shows the note only for sources 0, 2 and -1. With source -1, delayShown passes
    // through unchanged.
    const Case cases[] = {
        {"hardware", Inputs(0), true, false, true, false, false, true, true, true, "Transmit Delay", true, false},
        {"hardware, after code read", with(Inputs(0), [](auto& i) { i.txType = 1; }), true, false, true, false, false,
         true, true, true, "Trigger Time-Out", true, false},
        {"start/end", with(Inputs(1), [](auto& i) { i.txType = 1; }), true, false, true, false, false, true, true, true,
         "Trigger Time-Out", true, false},
        {"start/end below 20", with(Inputs(1, 19.9), [](auto& i) { i.txType = 1; }), true, false, true, false, false,
         false, true, true, "Transmit Delay", true, false},
        {"software below 20", with(Inputs(2, 12), [](auto& i) { i.txType = 1; }), true, false, false, true, false,
         false, true, true, "Transmit Delay", true, false},
        {"software", Inputs(2), true, false, false, true, false, true, true, true, "Transmit Delay", true, false},
        {"continuous", Inputs(3), true, false, false, false, true, false, true, false, nullptr, true, false},
        {"timed", with(Inputs(3), [](auto& i) { i.selfType = 1; }), true, false, false, false, true, false, true, true,
         "Trigger Off-Time", true, false},
        {"once", with(Inputs(3), [](auto& i) { i.selfType = 2; }), true, false, false, false, true, false, true, true,
         "Bar Code Time-Out", true, false},
        {"once below 20", with(Inputs(3, 19), [](auto& i) { i.selfType = 2; }), true, false, false, false, true, false,
         true, false, nullptr, true, false},
        {"EtherNet/IP trigger in continuous mode follows the hardware row",
         with(Inputs(3), [](auto& i) { i.eipTrigger = true; i.txType = 1; }), false, true, false, false, false, true,
         true, true, "Trigger Time-Out", true, false},
        {"tracking, hardware", with(Inputs(0), [](auto& i) { i.tracking = true; }), true, false, true, false, false,
         true, false, true, "Transmit Delay", false, true},
        {"tracking, software below 20: transmit type hidden, not locked",
         with(Inputs(2, 15), [](auto& i) { i.tracking = true; }), true, false, false, true, false, false, true, true,
         "Transmit Delay", false, true},
        {"tracking, timed: neither lock nor note", with(Inputs(3), [](auto& i) { i.tracking = true; i.selfType = 1; }),
         true, false, false, false, true, false, true, true, "Trigger Off-Time", true, false},
        {"tracking, continuous: frame hidden, no note", with(Inputs(3), [](auto& i) { i.tracking = true; }), true,
         false, false, false, true, false, true, false, nullptr, true, false},
        {"nothing selected keeps the frame hidden", with(Inputs(-1), [](auto& i) { i.delayShown = false; }), true,
         false, false, false, false, false, true, false, "Transmit Delay", true, false},
        {"nothing selected keeps the frame shown", Inputs(-1), true, false, false, false, false, false, true, true,
         "Transmit Delay", true, false},
        {"nothing selected with tracking", with(Inputs(-1), [](auto& i) { i.tracking = true; }), true, false, false,
         false, false, false, true, true, "Transmit Delay", false, true},
    };
    for (const Case& c : cases) {
        // The view is built from the row's inputs alone, with no page, so every rule can be
        // checked as a table.
        const TriggerView v = TriggerRules(c.in);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(v.sourceEnabled, c.sourceEnabled);
        EXPECT_EQ(v.eipTrigLabel, c.eipLabel);
        EXPECT_EQ(v.hwTrig, c.hw);
        EXPECT_EQ(v.swTrig, c.sw);
        EXPECT_EQ(v.selfTrig, c.self);
        EXPECT_EQ(v.txTypeShown, c.txShown);
        EXPECT_EQ(v.txTypeEnabled, c.txEnabled);
        EXPECT_EQ(v.delayShown, c.delayShown);
        // When a caption is expected, the returned string must match it exactly. Otherwise it must
        // be null, not just empty.
        if (c.caption)
            EXPECT_EQ(v.delayCaption, QString::fromLatin1(c.caption));
        else
            EXPECT_TRUE(v.delayCaption.isNull());
        EXPECT_EQ(v.delayEnabled, c.delayEnabled);
        EXPECT_EQ(v.trackingNote, c.note);
        // Debounce depends on revision alone in every row. For example, 19.9 gives false and 42
        // gives true.
        EXPECT_EQ(v.debounce, c.in.revision >= 20);
    }
}

TEST(TriggerRules, PointsByUsageFunctionEtherNetIpAndStartEnd)
{
    struct Case {
        const char* what;
        int source;
        // The point number is 1-based here and converted to a 0-based index below.
        int point; // 1 to 4
        // The values are in brace order as TriggerInputs::Point declares them. The third is the
        // EtherNet/IP-driven flag.
        TriggerInputs::Point p;
        int usage;
        bool usageEnabled, eipLabel;
        const char* firstInput;
        bool inputEnabled, input, output, edge, frame;
        const char* frameCaption; // nullptr: left as it was
        bool eye, duration;
    };
    // A driven point reads usage 0 with its usage list disabled and every frame hidden, even point
    // 1 under Start/End. Under source 1, undriven point 1 reads usage 1 whether it was stored as 0
    // or 2, with its input list disabled and "End Trigger" first. Point 2 stays free. A second
    // value of 2 on an input shows the distance frame and height eye. An output shows the duration
    // frame.
    const Case cases[] = {
        {"not in use", 0, 2, {0, 2, false}, 0, true, false, "Custom Input", true, false, false, false, false, nullptr,
         false, false},
        {"nothing selected", 0, 2, {-1, 0, false}, -1, true, false, "Custom Input", true, false, false, false, false,
         nullptr, false, false},
        {"input", 0, 2, {1, 1, false}, 1, true, false, "Custom Input", true, true, false, true, false, nullptr, false,
         false},
        {"photo-eye input", 0, 3, {1, 2, false}, 1, true, false, "Custom Input", true, true, false, true, true,
         "Distance from scanner (in)", true, false},
        {"output", 0, 4, {2, 2, false}, 2, true, false, "Custom Input", true, false, true, true, true,
         "Output signal duration (ms)", false, true},
        {"driven over EtherNet/IP", 0, 3, {2, 0, true}, 0, false, true, "Custom Input", true, false, false, false,
         false, nullptr, false, false},
        {"point 1 in start/end mode", 1, 1, {2, 1, false}, 1, false, false, "End Trigger", false, true, false, true,
         false, nullptr, false, false},
        {"point 1 in start/end mode, photo-eye", 1, 1, {0, 2, false}, 1, false, false, "End Trigger", false, true,
         false, true, true, "Distance from scanner (in)", true, false},
        {"point 1 in start/end mode over EtherNet/IP", 1, 1, {1, 0, true}, 0, false, true, "Custom Input", true, false,
         false, false, false, nullptr, false, false},
        {"point 2 in start/end mode stays free", 1, 2, {2, 0, false}, 2, true, false, "Custom Input", true, false,
         true, true, true, "Output signal duration (ms)", false, true},
    };
    for (const Case& c : cases) {
        // Only the tested point is set; the others keep their defaults at revision 42.
        TriggerInputs in = Inputs(c.source);
        in.points[c.point - 1] = c.p;
        const TriggerView::Point o = TriggerRules(in).points[c.point - 1];
        SCOPED_TRACE(c.what);
        EXPECT_EQ(o.usage, c.usage);
        EXPECT_EQ(o.usageEnabled, c.usageEnabled);
        EXPECT_EQ(o.eipLabel, c.eipLabel);
        EXPECT_EQ(o.firstInput, QString::fromLatin1(c.firstInput));
        EXPECT_EQ(o.inputEnabled, c.inputEnabled);
        EXPECT_EQ(o.inputShown, c.input);
        EXPECT_EQ(o.outputShown, c.output);
        EXPECT_EQ(o.edgeShown, c.edge);
        EXPECT_EQ(o.delayFrameShown, c.frame);
        if (c.frameCaption)
            EXPECT_EQ(o.delayFrameCaption, QString::fromLatin1(c.frameCaption));
        else
            EXPECT_TRUE(o.delayFrameCaption.isNull());
        EXPECT_EQ(o.heightEyeShown, c.eye);
        EXPECT_EQ(o.durationShown, c.duration);
    }
}

// ClampHeightEye turns empty or non-numeric text into "10" and clamps numbers into 10..80, so 95
// gives 80 and 80.5 gives 80. "12x" is left as typed. ClampDuration clamps only whole numbers
// beyond 0..5000, so 6000 gives 5000 and -3 gives 0. Empty text, letters and 80.5 pass through
// unchanged.
TEST(TriggerRules, RangeClampsOfTheDistanceAndDurationBoxes)
{
    struct Case {
        const char* typed;
        const char* eye;
        const char* duration;
    } cases[] = {
        {"95", "80", "95"},   {"5", "10", "5"},       {"", "10", ""},         {"abc", "10", "abc"},
        {"45", "45", "45"},   {"80", "80", "80"},     {"10", "10", "10"},     {"6000", "80", "5000"},
        {"-3", "10", "0"},    {"5000", "80", "5000"}, {"12x", "12x", "12x"},  {"80.5", "80", "80.5"},
    };
    for (const Case& c : cases) {
        // The typed text is streamed into the failure message so a failing row can be found.
        EXPECT_EQ(ClampHeightEye(c.typed), QString::fromLatin1(c.eye)) << c.typed;
        EXPECT_EQ(ClampDuration(c.typed), QString::fromLatin1(c.duration)) << c.typed;
    }
}
