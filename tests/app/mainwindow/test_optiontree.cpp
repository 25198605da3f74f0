/*
 * Tests the option tree: the page registry against the expected table, the rules that add and
 * remove optional nodes from a parameter set and two mode flags, and the KeyTree node operations.
 * Each test starts from KeyTree::WithFixedNodes, fills a ParamSet from name/value pairs and runs
 * ApplyOptionTreeRules with an OptionTreeState holding a pointer to the set, then the tracking
 * flag, then the advanced flag. Expected child lists of Modify come from ExpectedChildren given
 * the optional keys that should be present. The rules are checked for giving the same tree when
 * run twice, and for following changes to the set between runs on the same tree.
 */
#include "expected_pages.h"
#include "mainwindow/optiontree.h"
#include "mainwindow/pageregistry.h"
#include "paramset_fill.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {
// Builds a set through FillSet in the order the pairs are given; the tests only read it back
// through the rules and the counting helpers.
ParamSet makeSet(const QList<QPair<QString, QString>>& entries)
{
    ParamSet s;
    FillSet(s, entries);
    return s;
}

// A set with every optional rule off: formats not shown, one code in use.
QList<QPair<QString, QString>> baseEntries()
{
    // The four formats are "1", which no case treats as shown; SCANARMREV 42 is above the revision
    // 30 the EIP case needs, so changing only NETHOSTTYPE1 is enough to add EIP.
    QList<QPair<QString, QString>> e = {{"MSG0FORMAT", "1"}, {"MSG1FORMAT", "1"}, {"MSG2FORMAT", "1"},
                                        {"MSG3FORMAT", "1"}, {"SYSKMCONFIG", "0"}, {"SCANARMREV", "42"},
                                        {"NETHOSTTYPE1", "0"}, {"SCANEXPAND", "0"}, {"CODE0TYPE", "2"},
                                        {"CODE0MODCHK", "0"}};
    // Slots 1 to 9 get type "0", so only code 0 is in use and BarcodeGroups stays out until a case
    // sets another slot's type.
    for (int n = 1; n <= 9; ++n)
        e.append({QStringLiteral("CODE%1TYPE").arg(n), "0"});
    return e;
}

// Takes the list by value and replaces the value of every pair whose name matches, in place, so
// the order of the base list holds. A name matching nothing is appended at the end, e.g.
// {"CODE1MODCHK","5"} is added after CODE9TYPE.
QList<QPair<QString, QString>> with(QList<QPair<QString, QString>> e, const QList<QPair<QString, QString>>& changes)
{
    for (const auto& c : changes) {
        bool found = false;
        for (auto& x : e) {
            if (x.first == c.first) {
                x.second = c.second;
                found = true;
            }
        }
        if (!found)
            e.append(c);
    }
    return e;
}

// With no argument, gives the children Modify has when no optional node is shown.
QStringList Modify(const QStringList& optional = {}) { return ExpectedChildren("Modify", optional); }
} // namespace

// Walks the registry and ExpectedTree by index, so the two must list the same keys in the same
// order, not merely the same set.
TEST(OptionTree, RegistryHoldsEveryKeyWithDistinctTexts)
{
    const auto& reg = PageRegistry();
    ASSERT_EQ(reg.size(), ExpectedTree().size());
    QSet<QString> keys, texts;
    for (int i = 0; i < reg.size(); ++i) {
        const PageEntry& e = reg[i];
        const ExpectedNode& x = ExpectedTree()[i];
        keys.insert(e.key);
        texts.insert(e.nodeText);
        EXPECT_EQ(e.key, x.key);
        EXPECT_EQ(e.nodeText, x.text) << x.key.toStdString();
        EXPECT_EQ(e.parentKey, x.folder) << x.key.toStdString();
        EXPECT_EQ(e.node == PageNode::Fixed, x.fixed) << x.key.toStdString();
    }
    // Both sets were filled once per row; equal sizes prove that no key and no node text is used
    // twice.
    EXPECT_EQ(keys.size(), reg.size());
    EXPECT_EQ(texts.size(), reg.size());
    KeyTree t = KeyTree::WithFixedNodes();
    EXPECT_EQ(t.AllKeys(), ExpectedKeys());
    for (const QString& folder : {QString(), QStringLiteral("Modify"), QStringLiteral("Diagnostics")})
        EXPECT_EQ(t.ChildKeys(folder), ExpectedChildren(folder)) << folder.toStdString();
    // Every row of the table is found by its key.
    for (const PageEntry& e : reg)
        EXPECT_NE(FindPageEntry(e.key), nullptr);
    // The registry holds "Connect", so a null result here shows lookup is case-sensitive.
    EXPECT_EQ(FindPageEntry("connect"), nullptr); // keys compare exactly
}

TEST(OptionTree, RulesFromATableOfSets)
{
    // One row per parameter set: the changes to the base entries, the two mode flags, and the
    // Modify children expected after the rules run.
    struct Case {
        const char* what;
        QList<QPair<QString, QString>> changes;
        bool advanced;
        bool tracking;
        QStringList modify; // expected children of Modify
    } cases[] = {
        {"nothing optional", {}, false, false, Modify()},
        {"advanced adds JWB and mod checks", {}, true, false, Modify({"UserDefinedModChecks", "JWB"})},
        {"tracking then JWB", {}, true, true, Modify({"UserDefinedModChecks", "Tracking", "JWB"})},
        {"kelt monitor", {{"SYSKMCONFIG", "1"}}, false, false, Modify({"KeltMonitorConfig"})},
        {"two codes and a user check", {{"CODE1TYPE", "3"}, {"CODE1MODCHK", "5"}}, false, false,
         Modify({"BarcodeGroups", "UserDefinedModChecks"})},
        {"unused slot's check does not count", {{"CODE1MODCHK", "5"}}, false, false, Modify()},
        {"formats 0 and 2 shown, port 2", {{"MSG0FORMAT", "0"}, {"MSG1FORMAT", "2"}, {"SCANEXPAND", "1"}}, false, false,
         Modify({"Message0", "SerialComm2", "Message1"})},
        {"port 2 with format 1 only", {{"MSG1FORMAT", "0"}, {"SCANEXPAND", "1"}}, false, false,
         Modify({"SerialComm2", "Message1"})},
        {"missing SCANEXPAND counts as not 0", {{"SCANEXPAND", ""}}, false, false, Modify({"SerialComm2"})},
        {"EIP with both net messages", {{"NETHOSTTYPE1", "3"}, {"MSG2FORMAT", "2"}, {"MSG3FORMAT", "0"}}, false, false,
         Modify({"EIP", "Message2", "Message3"})},
        {"net message 3 alone", {{"MSG3FORMAT", "2"}}, false, false, Modify({"Message3"})},
        {"EIP below revision 30 not added", {{"NETHOSTTYPE1", "3"}, {"SCANARMREV", "29.9"}}, false, false, Modify()},
        {"format text compares exactly", {{"MSG0FORMAT", "0 "}, {"MSG2FORMAT", "02"}}, false, false, Modify()},
    };
    // Each case gets a fresh tree, so no case sees nodes left by an earlier one.
    for (const Case& c : cases) {
        KeyTree t = KeyTree::WithFixedNodes();
        const ParamSet set = makeSet(with(baseEntries(), c.changes));
        OptionTreeState s{&set, c.tracking, c.advanced};
        ApplyOptionTreeRules(t, s);
        EXPECT_EQ(t.ChildKeys("Modify"), c.modify) << c.what;
        // Running the rules a second time on the same state must add nothing twice, move nothing
        // and remove nothing.
        const QStringList once = t.AllKeys();
        ApplyOptionTreeRules(t, s);
        EXPECT_EQ(t.AllKeys(), once) << c.what << " (second run must change nothing)";
    }
}

TEST(OptionTree, EmptySetAddsGroupsOnly)
{
    ParamSet empty;
    // With no CODEnTYPE entries, all 10 slots are counted, which is why BarcodeGroups appears
    // below.
    EXPECT_EQ(CountCodes(empty), 10);
    EXPECT_FALSE(HasUserModChecks(empty));
    KeyTree t = KeyTree::WithFixedNodes();
    ApplyOptionTreeRules(t, OptionTreeState{&empty, false, false});
    // Missing SCANEXPAND is "not 0": port 2 appears; missing formats are not shown.
    EXPECT_EQ(t.ChildKeys("Modify"), Modify({"BarcodeGroups", "SerialComm2"}));
}

TEST(OptionTree, StateChangesBetweenRuns)
{
    // One tree goes through every step, so each check depends on the nodes the runs before it
    // left.
    KeyTree t = KeyTree::WithFixedNodes();
    ParamSet set = makeSet(with(baseEntries(), {{"NETHOSTTYPE1", "3"}, {"MSG2FORMAT", "2"}}));
    ApplyOptionTreeRules(t, OptionTreeState{&set, false, true});
    EXPECT_EQ(t.KeyAfter("NetworkSettings"), "EIP");
    EXPECT_EQ(t.KeyAfter("EIP"), "Message2");
    // Host type changed: EIP goes, Message2 stays behind NetworkSettings.
    SetParamValue("NETHOSTTYPE1", "0", set);
    ApplyOptionTreeRules(t, OptionTreeState{&set, false, true});
    EXPECT_EQ(t.KeyAfter("NetworkSettings"), "Message2");
    EXPECT_FALSE(t.Exists("EIP"));
    // Revision 29.9 leaves an existing EIP node alone whatever the host type.
    SetParamValue("NETHOSTTYPE1", "3", set);
    ApplyOptionTreeRules(t, OptionTreeState{&set, false, true});
    ASSERT_TRUE(t.Exists("EIP"));
    // Below revision 30 the EIP rule neither adds nor removes the node, so EIP stays even after
    // the host type goes back to "0".
    SetParamValue("SCANARMREV", "29.9", set);
    SetParamValue("NETHOSTTYPE1", "0", set);
    ApplyOptionTreeRules(t, OptionTreeState{&set, false, true});
    EXPECT_TRUE(t.Exists("EIP"));
    // Advanced -> Standard removes JWB and the mod checks node.
    EXPECT_TRUE(t.Exists("JWB"));
    // The set is unchanged here; only the advanced flag goes from true to false.
    ApplyOptionTreeRules(t, OptionTreeState{&set, false, false});
    EXPECT_FALSE(t.Exists("JWB"));
    EXPECT_FALSE(t.Exists("UserDefinedModChecks"));
    // SCANEXPAND "0" removes SerialComm2 but not a Message1 behind it.
    SetParamValue("SCANEXPAND", "1", set);
    SetParamValue("MSG1FORMAT", "0", set);
    ApplyOptionTreeRules(t, OptionTreeState{&set, false, false});
    ASSERT_EQ(t.KeyAfter("SerialComm2"), "Message1");
    SetParamValue("SCANEXPAND", "0", set);
    ApplyOptionTreeRules(t, OptionTreeState{&set, false, false});
    EXPECT_FALSE(t.Exists("SerialComm2"));
    EXPECT_TRUE(t.Exists("Message1"));
}

// AddAfter does nothing when the anchor is unknown or the key already exists, Remove ignores
// unknown keys, and KeyAfter gives "" for the last node in its folder.
TEST(OptionTree, NodeOperations)
{
    KeyTree t = KeyTree::WithFixedNodes();
    t.AddAfter("Connect", "JWB", "JWB");
    EXPECT_EQ(t.KeyAfter("Connect"), "JWB");
    // JWB already sits after Connect, so it is neither moved nor copied.
    t.AddAfter("TriggerRelays", "JWB", "JWB"); // exists elsewhere: nothing
    EXPECT_EQ(t.KeyAfter("TriggerRelays"), "");
    t.AddAfter("NoSuchKey", "Tracking", "Tracking");
    EXPECT_FALSE(t.Exists("Tracking"));
    t.Remove("NoSuchKey");
    t.Remove("JWB");
    EXPECT_EQ(t.KeyAfter("Connect"), "Modify");
    EXPECT_EQ(t.KeyAfter("Diagnostics"), "");
    EXPECT_EQ(t.KeyAfter("UpdateFirmware"), "");

    // ShowModChecksNode only handles the node where it belongs.
    t.AddAfter("MatchCodes", "UserDefinedModChecks", "User Defined Mod Checks");
    // The node was placed after MatchCodes, not where the rule puts it, so hiding it leaves it
    // there.
    ShowModChecksNode(t, false);
    EXPECT_TRUE(t.Exists("UserDefinedModChecks"));
    t.Remove("UserDefinedModChecks");
    ShowBarcodeGroupsNode(t, true);
    ShowModChecksNode(t, true);
    // Skips the first child of Modify and checks that the next three are BarcodeSetup,
    // BarcodeGroups and then the mod checks node.
    EXPECT_EQ(t.ChildKeys("Modify").mid(1, 3), (QStringList{"BarcodeSetup", "BarcodeGroups", "UserDefinedModChecks"}));
    ShowModChecksNode(t, false);
    EXPECT_FALSE(t.Exists("UserDefinedModChecks"));
    ShowKeltMonitorNode(t, true);
    EXPECT_EQ(t.KeyAfter("LaserConfiguration"), "KeltMonitorConfig");
    EXPECT_EQ(t.TextOf("KeltMonitorConfig"), "Kelt Monitor Configuration");
}

// With every rule asking for its node, the tree holds every node in the
// expected order, each optional one with its node text.
TEST(OptionTree, EveryOptionalNodeInItsPlaceWithItsText)
{
    // Turns every rule on at once: the Kelt monitor, a second code with a user check, all four
    // formats shown, port 2 and the EIP host type.
    const ParamSet set = makeSet(with(baseEntries(), {{"SYSKMCONFIG", "1"},
                                                      {"CODE1TYPE", "3"},
                                                      {"CODE1MODCHK", "4"},
                                                      {"MSG0FORMAT", "0"},
                                                      {"MSG1FORMAT", "2"},
                                                      {"MSG2FORMAT", "0"},
                                                      {"MSG3FORMAT", "2"},
                                                      {"SCANEXPAND", "1"},
                                                      {"NETHOSTTYPE1", "3"}}));
    // Tracking is on in both runs; JWB is expected only in advanced mode, so the standard run
    // drops just that key from the full list.
    for (bool advanced : {false, true}) {
        KeyTree t = KeyTree::WithFixedNodes();
        ApplyOptionTreeRules(t, OptionTreeState{&set, true, advanced});
        QStringList expected;
        for (const ExpectedNode& n : ExpectedTree()) {
            if (advanced || n.key != "JWB")
                expected << n.key;
        }
        EXPECT_EQ(t.AllKeys(), expected) << advanced;
        for (const ExpectedNode& n : ExpectedTree()) {
            if (t.Exists(n.key)) {
                EXPECT_EQ(t.TextOf(n.key), n.text) << n.key.toStdString();
            }
        }
    }
}
