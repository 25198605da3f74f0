#include "mainwindow/optiontree.h"
#include "mainwindow/pageregistry.h"
#include "paramset_fill.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {
ParamSet makeSet(const QList<QPair<QString, QString>>& entries)
{
    ParamSet s;
    FillSet(s, entries);
    return s;
}

// A set with every optional rule off: formats not shown, one code in use.
QList<QPair<QString, QString>> baseEntries()
{
    QList<QPair<QString, QString>> e = {{"MSG0FORMAT", "1"}, {"MSG1FORMAT", "1"}, {"MSG2FORMAT", "1"},
                                        {"MSG3FORMAT", "1"}, {"SYSKMCONFIG", "0"}, {"SCANARMREV", "42"},
                                        {"NETHOSTTYPE1", "0"}, {"SCANEXPAND", "0"}, {"CODE0TYPE", "2"},
                                        {"CODE0MODCHK", "0"}};
    for (int n = 1; n <= 9; ++n)
        e.append({QStringLiteral("CODE%1TYPE").arg(n), "0"});
    return e;
}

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

const QStringList kFixedModify = {"LaserConfiguration", "BarcodeSetup", "BarcodePadStrip", "MatchCodes",
                                  "SerialComm1", "NetworkSettings", "TriggerRelays"};
} // namespace

TEST(OptionTree, RegistryHoldsEveryKeyWithDistinctTexts)
{
    const auto& reg = PageRegistry();
    ASSERT_EQ(reg.size(), 25);
    QSet<QString> keys, texts;
    int fixed = 0;
    for (const PageEntry& e : reg) {
        keys.insert(e.key);
        texts.insert(e.nodeText);
        fixed += e.node == PageNode::Fixed ? 1 : 0;
    }
    EXPECT_EQ(keys.size(), 25);
    EXPECT_EQ(texts.size(), 25);
    EXPECT_EQ(fixed, 14);
    KeyTree t = KeyTree::WithFixedNodes();
    EXPECT_EQ(t.ChildKeys(), (QStringList{"Connect", "Modify", "Save/RetrieveSettings", "Diagnostics"}));
    EXPECT_EQ(t.ChildKeys("Modify"), kFixedModify);
    EXPECT_EQ(t.ChildKeys("Diagnostics"), (QStringList{"ScannerMonitor", "LogViewer", "UpdateFirmware"}));
    // Every form can be created and carries its form name.
    for (const PageEntry& e : reg)
        EXPECT_NE(FindPageEntry(e.key), nullptr);
    EXPECT_EQ(FindPageEntry("connect"), nullptr); // keys compare exactly
}

TEST(OptionTree, RulesFromATableOfSets)
{
    struct Case {
        const char* what;
        QList<QPair<QString, QString>> changes;
        bool advanced;
        bool tracking;
        QStringList modify; // expected children of Modify
    } cases[] = {
        {"nothing optional", {}, false, false, kFixedModify},
        {"advanced adds JWB and mod checks", {}, true, false,
         {"LaserConfiguration", "BarcodeSetup", "UserDefinedModChecks", "BarcodePadStrip", "MatchCodes",
          "SerialComm1", "NetworkSettings", "TriggerRelays", "JWB"}},
        {"tracking then JWB", {}, true, true,
         {"LaserConfiguration", "BarcodeSetup", "UserDefinedModChecks", "BarcodePadStrip", "MatchCodes",
          "SerialComm1", "NetworkSettings", "TriggerRelays", "Tracking", "JWB"}},
        {"kelt monitor", {{"SYSKMCONFIG", "1"}}, false, false,
         {"LaserConfiguration", "KeltMonitorConfig", "BarcodeSetup", "BarcodePadStrip", "MatchCodes", "SerialComm1",
          "NetworkSettings", "TriggerRelays"}},
        {"two codes and a user check", {{"CODE1TYPE", "3"}, {"CODE1MODCHK", "5"}}, false, false,
         {"LaserConfiguration", "BarcodeSetup", "BarcodeGroups", "UserDefinedModChecks", "BarcodePadStrip",
          "MatchCodes", "SerialComm1", "NetworkSettings", "TriggerRelays"}},
        {"unused slot's check does not count", {{"CODE1MODCHK", "5"}}, false, false, kFixedModify},
        {"formats 0 and 2 shown, port 2", {{"MSG0FORMAT", "0"}, {"MSG1FORMAT", "2"}, {"SCANEXPAND", "1"}}, false, false,
         {"LaserConfiguration", "BarcodeSetup", "BarcodePadStrip", "MatchCodes", "SerialComm1", "Message0",
          "SerialComm2", "Message1", "NetworkSettings", "TriggerRelays"}},
        {"port 2 with format 1 only", {{"MSG1FORMAT", "0"}, {"SCANEXPAND", "1"}}, false, false,
         {"LaserConfiguration", "BarcodeSetup", "BarcodePadStrip", "MatchCodes", "SerialComm1", "SerialComm2",
          "Message1", "NetworkSettings", "TriggerRelays"}},
        {"missing SCANEXPAND counts as not 0", {{"SCANEXPAND", ""}}, false, false,
         {"LaserConfiguration", "BarcodeSetup", "BarcodePadStrip", "MatchCodes", "SerialComm1", "SerialComm2",
          "NetworkSettings", "TriggerRelays"}},
        {"EIP with both net messages", {{"NETHOSTTYPE1", "3"}, {"MSG2FORMAT", "2"}, {"MSG3FORMAT", "0"}}, false, false,
         {"LaserConfiguration", "BarcodeSetup", "BarcodePadStrip", "MatchCodes", "SerialComm1", "NetworkSettings",
          "EIP", "Message2", "Message3", "TriggerRelays"}},
        {"net message 3 alone", {{"MSG3FORMAT", "2"}}, false, false,
         {"LaserConfiguration", "BarcodeSetup", "BarcodePadStrip", "MatchCodes", "SerialComm1", "NetworkSettings",
          "Message3", "TriggerRelays"}},
        {"EIP below revision 30 not added", {{"NETHOSTTYPE1", "3"}, {"SCANARMREV", "29.9"}}, false, false,
         kFixedModify},
        {"format text compares exactly", {{"MSG0FORMAT", "0 "}, {"MSG2FORMAT", "02"}}, false, false, kFixedModify},
    };
    for (const Case& c : cases) {
        KeyTree t = KeyTree::WithFixedNodes();
        const ParamSet set = makeSet(with(baseEntries(), c.changes));
        OptionTreeState s{&set, c.tracking, c.advanced};
        ApplyOptionTreeRules(t, s);
        EXPECT_EQ(t.ChildKeys("Modify"), c.modify) << c.what;
        const QStringList once = t.AllKeys();
        ApplyOptionTreeRules(t, s);
        EXPECT_EQ(t.AllKeys(), once) << c.what << " (second run must change nothing)";
    }
}

TEST(OptionTree, EmptySetAddsGroupsOnly)
{
    ParamSet empty;
    EXPECT_EQ(CountCodes(empty), 10);
    EXPECT_FALSE(HasUserModChecks(empty));
    KeyTree t = KeyTree::WithFixedNodes();
    ApplyOptionTreeRules(t, OptionTreeState{&empty, false, false});
    // Missing SCANEXPAND is "not 0": port 2 appears; missing formats are not shown.
    EXPECT_EQ(t.ChildKeys("Modify"),
              (QStringList{"LaserConfiguration", "BarcodeSetup", "BarcodeGroups", "BarcodePadStrip", "MatchCodes",
                           "SerialComm1", "SerialComm2", "NetworkSettings", "TriggerRelays"}));
}

TEST(OptionTree, StateChangesBetweenRuns)
{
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
    SetParamValue("SCANARMREV", "29.9", set);
    SetParamValue("NETHOSTTYPE1", "0", set);
    ApplyOptionTreeRules(t, OptionTreeState{&set, false, true});
    EXPECT_TRUE(t.Exists("EIP"));
    // Advanced -> Standard removes JWB and the mod checks node.
    EXPECT_TRUE(t.Exists("JWB"));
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

TEST(OptionTree, NodeOperations)
{
    KeyTree t = KeyTree::WithFixedNodes();
    t.AddAfter("Connect", "JWB", "JWB");
    EXPECT_EQ(t.KeyAfter("Connect"), "JWB");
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
    ShowModChecksNode(t, false);
    EXPECT_TRUE(t.Exists("UserDefinedModChecks"));
    t.Remove("UserDefinedModChecks");
    ShowBarcodeGroupsNode(t, true);
    ShowModChecksNode(t, true);
    EXPECT_EQ(t.ChildKeys("Modify").mid(1, 3), (QStringList{"BarcodeSetup", "BarcodeGroups", "UserDefinedModChecks"}));
    ShowModChecksNode(t, false);
    EXPECT_FALSE(t.Exists("UserDefinedModChecks"));
    ShowKeltMonitorNode(t, true);
    EXPECT_EQ(t.KeyAfter("LaserConfiguration"), "KeltMonitorConfig");
    EXPECT_EQ(t.TextOf("KeltMonitorConfig"), "Kelt Monitor Configuration");
}

// With every rule asking for its node, the tree holds all 25 nodes in the
// registry's order, each optional one with the registry's node text.
TEST(OptionTree, EveryOptionalNodeInItsPlaceWithItsText)
{
    const ParamSet set = makeSet(with(baseEntries(), {{"SYSKMCONFIG", "1"},
                                                      {"CODE1TYPE", "3"},
                                                      {"CODE1MODCHK", "4"},
                                                      {"MSG0FORMAT", "0"},
                                                      {"MSG1FORMAT", "2"},
                                                      {"MSG2FORMAT", "0"},
                                                      {"MSG3FORMAT", "2"},
                                                      {"SCANEXPAND", "1"},
                                                      {"NETHOSTTYPE1", "3"}}));
    for (bool advanced : {false, true}) {
        KeyTree t = KeyTree::WithFixedNodes();
        ApplyOptionTreeRules(t, OptionTreeState{&set, true, advanced});
        QStringList expected;
        for (const PageEntry& e : PageRegistry()) {
            if (advanced || e.key != "JWB")
                expected << e.key;
        }
        EXPECT_EQ(t.AllKeys(), expected) << advanced;
        for (const PageEntry& e : PageRegistry()) {
            if (t.Exists(e.key)) {
                EXPECT_EQ(t.TextOf(e.key), e.nodeText) << e.key.toStdString();
            }
        }
    }
}
