// The optional nodes the network settings page keeps ("EIP", "Message2",
// "Message3"): added and removed at once as its selectors change, and the
// same as the options tree's rebuild makes from the set the page leaves.
#include "common/treenodes.h"
#include "mainwindow/optiontree.h"
#include "network_fixture.h"
#include "pages/output/frmnetworksettings.h"

#include <functional>

// Each case gives the revision, the stored host type 1 and the two message formats, then the
// expected EIP state (-1 when the rules leave it unset) and whether Message2 and Message3 are
// wanted. Type "3" turns EIP on from revision 30, and below 30 it stays unset; "3.0" does not
// count. A format wants its node only for the exact texts "0" or "2", so "2.0" does not.
TEST(NetworkNodeRules, FromTheStoredTexts)
{
    struct Case {
        double rev;
        const char *type1, *msg2, *msg3;
        int eip; // -1 left as it is
        bool m2, m3;
    } cases[] = {
        {42, "3", "1", "1", 1, false, false},    {42, "0", "0", "2", 0, true, true},
        {30, "3", "2", "5", 1, true, false},     {29.9, "3", "1", "0", -1, false, true},
        {42, "3.0", "2.0", "0", 0, false, true}, {42, "", "", "", 0, false, false},
        {42, "2", "4", "3", 0, false, false},
    };
    for (const Case& c : cases) {
        const NetworkNodes n = NetworkNodeRules({c.rev, c.type1, c.msg2, c.msg3});
        // An unset eip becomes -1; otherwise its bool becomes 0 or 1.
        EXPECT_EQ(n.eip.has_value() ? int(*n.eip) : -1, c.eip) << c.rev << c.type1;
        EXPECT_EQ(n.message2, c.m2) << c.msg2;
        EXPECT_EQ(n.message3, c.m3) << c.msg3;
    }
}

namespace {
// The tree as the window's rebuild leaves it.
KeyTree Rebuilt(KeyTree tree, const ParamSet& set)
{
    ApplyOptionTreeRules(tree, OptionTreeState{&set, false, false});
    return tree;
}

QStringList NetworkPart(const QStringList& nodes)
{
    // Collects the keys strictly between "NetworkSettings" and "TriggerRelays"; without
    // NetworkSettings, indexOf gives -1 and the scan starts at the first key; without
    // TriggerRelays it runs to the end.
    QStringList out;
    for (int i = nodes.indexOf("NetworkSettings") + 1; i < nodes.size() && nodes[i] != "TriggerRelays"; ++i)
        out << nodes[i];
    return out;
}
} // namespace

using NetworkNodesPage = NetPageTest<frmNetworkSettings>;

TEST_F(NetworkNodesPage, PicksChangeTheNodesAtOnceAndTheRebuildKeepsThem)
{
    using Step = std::pair<std::function<void(frmNetworkSettings*)>, QStringList>;
    struct Case {
        const char* what;
        Values set;
        QStringList shown; // after the load
        QList<Step> steps; // a pick and the nodes right after it
    } cases[] = {
        {"EtherNet/IP on and off",
         {},
         {},
         {{[](auto* p) { Pick(p->cboType[0], 3); }, {"EIP"}}, {[](auto* p) { Pick(p->cboType[0], 1); }, {}}}},
        {"messages in order whichever comes first",
         {},
         {},
         {{[](auto* p) { Pick(p->cboMsg[1], 2); }, {"Message3"}},
          {[](auto* p) { Pick(p->cboMsg[0], 0); }, {"Message2", "Message3"}},
          {[](auto* p) { Pick(p->cboType[0], 3); }, {"EIP", "Message2", "Message3"}}}},
        {"all three, then taken away",
         {{"NETHOSTTYPE1", "3"}, {"MSG2FORMAT", "2"}, {"MSG3FORMAT", "0"}},
         {"EIP", "Message2", "Message3"},
         {{[](auto* p) { Pick(p->cboMsg[0], 1); }, {"EIP", "Message3"}},
          {[](auto* p) { Pick(p->cboType[0], 0); }, {"Message3"}},
          {[](auto* p) { Pick(p->cboMsg[1], 4); }, {}}}},
        {"below revision 30 the EtherNet/IP node stays as it is",
         {{"NETHOSTTYPE1", "3"}, {"SCANARMREV", "29"}},
         {"EIP"},
         {{[](auto* p) { Pick(p->cboMsg[0], 2); }, {"EIP", "Message2"}}}},
        {"a stored type the rebuild does not take for EtherNet/IP, until the user picks it",
         {{"NETHOSTTYPE1", "3.0"}},
         {},
         {{[](auto* p) { ListPick(p->cboType[0], 3); }, {"EIP"}}, // the item shown
          {[](auto* p) { KeyPick(p->cboType[0], 2); }, {}}}},
        {"picks after a save while the page stays shown (File > Save, Save to scanner)",
         {},
         {},
         {{[](auto* p) { KeyPick(p->cboMsg[0], 0); }, {"Message2"}},
          {[](auto* p) { EXPECT_TRUE(p->SaveFormValues()); }, {"Message2"}},
          {[](auto* p) { KeyPick(p->cboMsg[0], 1); }, {}},
          {[](auto* p) { KeyPick(p->cboType[0], 3); }, {"EIP"}},
          {[](auto* p) { EXPECT_TRUE(p->SaveFormValues()); }, {"EIP"}},
          {[](auto* p) { KeyPick(p->cboType[0], 0); }, {}},
          {[](auto* p) { KeyPick(p->cboMsg[1], 0); }, {"Message3"}},
          {[](auto* p) { EXPECT_TRUE(p->SaveFormValues()); }, {"Message3"}},
          {[](auto* p) { KeyPick(p->cboMsg[1], 1); }, {}}}},
        {"Kelt Monitor message on port 2",
         {{"SYSKMCONFIG", "1"}, {"MSG3FORMAT", "5"}, {"MSG2FORMAT", "0"}},
         {"Message2"},
         {{[](auto* p) { Pick(p->cboMsg[1], 0); }, {"Message2"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tree as the window built it from the set with "EIP" present
        // before (the revision-29 case keeps it), then the page.
        Use({{"NETHOSTTYPE1", "3"}});
        host.tree = Rebuilt(KeyTree::WithFixedNodes(), gParams);
        Use(c.set);
        host.tree = Rebuilt(host.tree, gParams);
        // The old page is deleted, so Show creates a new one that loads the case's set.
        delete page.data();
        Show();
        ASSERT_TRUE(page->LastLoadSucceeded());
        EXPECT_EQ(NetworkPart(host.Modify()), c.shown);
        for (const Step& s : c.steps) {
            s.first(page);
            // After every step, the network nodes must match the step's list, including steps that
            // only save while the page stays shown.
            EXPECT_EQ(NetworkPart(host.Modify()), s.second);
        }
        ASSERT_TRUE(Leave());
        // Rebuilding the tree the leave produced changes nothing: the page's own changes already
        // agreed with the rules.
        EXPECT_EQ(Rebuilt(host.tree, gParams).AllKeys(), host.tree.AllKeys());
    }
}
