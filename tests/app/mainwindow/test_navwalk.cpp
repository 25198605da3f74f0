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

// With no node selected a walk starts from the shown page's node; when that
// node has left the tree, from where it stood among every key the tree can hold.
TEST(NavWalk, StartWithoutSelectionIsTheShownPagesNode)
{
    // The full order holds A2 between A and B, and X0 before X; the tree holds neither.
    const QStringList order = {"Connect", "Modify", "A", "A2", "B", "Save", "Diag", "X0", "X", "Y"};
    const NavTree tree = sample();
    struct Case {
        const char* shown;
        const char* forNext;
        const char* forPrevious;
    } cases[] = {
        {"B", "B", "B"},
        {"Connect", "Connect", "Connect"},
        {"A2", "A", "B"},     // removed while shown: between its neighbours
        {"X0", "Diag", "X"},  // the first child gone: Next goes on from the folder
        {"", "", ""},         // the start page has no node
        {"Elsewhere", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WalkStart(tree, order, c.shown, true), c.forNext) << c.shown;
        EXPECT_EQ(WalkStart(tree, order, c.shown, false), c.forPrevious) << c.shown;
    }
    // So Next after a removed A2 shows B, and Previous shows A.
    EXPECT_EQ(NextStep(tree, WalkStart(tree, order, "A2", true)).target, "B");
    EXPECT_EQ(PreviousStep(tree, WalkStart(tree, order, "A2", false)).target, "A");
}
