// The Previous/Next walks over a plain tree model, without widgets.
#include "mainwindow/navigation.h"

#include <gtest/gtest.h>

namespace {
// Connect; Modify (A, B); Save; Diag (X, Y).
NavTree sample()
{
    return {{"Connect", {}}, {"Modify", {"A", "B"}}, {"Save", {}}, {"Diag", {"X", "Y"}}};
}

struct StepCase {
    const char* from;
    const char* next;
    bool nextShows;
    const char* previous;
};
} // namespace

TEST(NavWalk, EveryNodeStepsBothWays)
{
    const StepCase cases[] = {
        {"Connect", "Modify", true, "Connect"}, // Previous on the first node shows it afresh
        {"Modify", "A", true, "Connect"},
        {"A", "B", true, "Modify"},
        {"B", "Save", true, "A"},
        {"Save", "Diag", true, "B"}, // back onto a folder: its last child
        {"Diag", "X", true, "Save"},
        {"X", "Y", true, "Diag"},
        {"Y", "Y", false, "X"}, // Next on the last node changes nothing
        {"", "Connect", true, "Y"},
        {"Nowhere", "Connect", true, "Y"},
    };
    const NavTree tree = sample();
    for (const StepCase& c : cases) {
        const NavStep n = NextStep(tree, c.from);
        EXPECT_EQ(n.target, c.next) << c.from;
        EXPECT_EQ(n.showPage, c.nextShows) << c.from;
        const NavStep p = PreviousStep(tree, c.from);
        EXPECT_EQ(p.target, c.previous) << c.from;
        EXPECT_TRUE(p.showPage) << c.from;
    }
}

TEST(NavWalk, FolderlessEndsAndEmptyTree)
{
    // The last top-level node without children: Next shows it again.
    const NavTree flat = {{"One", {}}, {"Two", {}}};
    EXPECT_EQ(NextStep(flat, "Two").target, "Two");
    EXPECT_TRUE(NextStep(flat, "Two").showPage);
    EXPECT_EQ(PreviousStep(flat, "").target, "Two");

    EXPECT_TRUE(NextStep({}, "One").target.isEmpty());
    EXPECT_TRUE(PreviousStep({}, "").target.isEmpty());
}

TEST(NavWalk, WalkingNextVisitsFoldersBeforeChildren)
{
    const NavTree tree = sample();
    QStringList seen;
    QString at;
    for (int i = 0; i < 20; ++i) {
        const NavStep s = NextStep(tree, at);
        if (!s.showPage)
            break;
        seen << s.target;
        at = s.target;
    }
    EXPECT_EQ(seen, (QStringList{"Connect", "Modify", "A", "B", "Save", "Diag", "X", "Y"}));
}
