// Every menu item and toolbar button of the main window from its command
// table: enabled states, the wire commands each sends to the simulated
// scanner, and the questions before them.
#include "commands_fixture.h"
#include "paramset_fill.h"
#include "unsaved_question.h"

#include "connection/scannercommands.h"
#include "mainwindow/commandtable.h"
#include "pages/frmconnection.h"
#include "pages/frmsaveretrieve.h"

#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QMenuBar>
#include <QToolBar>
#include <optional>

namespace {

// The nine names, menu items and toolbar keys together, that need a scanner connection; the
// table's needsScanner flags must produce exactly this set.
const QStringList kScannerItems = {"mnuSaveParam2Scanner", "mnuLoadParamFromScanner", "mnuToolsScanner2Base",
                                   "mnuToolBase2Scanner",  "SendToScanner",           "RetrieveFromScanner",
                                   "SaveToBase",           "RetrieveFromBase",        "DefaultScanner"};

TEST_F(CommandsTest, MenusAndToolbarAreBuiltFromTheTable)
{
    QStringList bar;
    for (QAction* a : win->menuBar()->actions())
        bar << a->text();
    // The top-level menus of the menu bar, in the order they appear.
    EXPECT_EQ(bar, (QStringList{"&File", "&Configuration", "&Tools", "&Help"}));

    QStringList tools;
    for (QAction* a : win->tlbMain->actions())
        tools << a->objectName();
    // The toolbar keeps the table's order, and every separator is an action whose name starts with
    // "Sep", which the loop below checks both ways.
    EXPECT_EQ(tools, (QStringList{"Connect", "Sep1", "Sep2", "SendToScanner", "RetrieveFromScanner", "Sep3",
                                  "SaveToDisk", "RetrieveFromDisk", "Sep4", "SaveToBase", "RetrieveFromBase", "Sep5",
                                  "DefaultScanner"}));
    for (QAction* a : win->tlbMain->actions())
        EXPECT_EQ(a->isSeparator(), a->objectName().startsWith("Sep")) << a->objectName().toStdString();

    // An entry with a caption becomes a menu item with that text and starting enabled state; an
    // entry with a toolKey also becomes a toolbar button with the table's tooltip.
    for (const CommandEntry& c : CommandTable()) {
        if (c.caption) {
            QAction* a = win->Item(QLatin1String(c.name));
            ASSERT_TRUE(a) << c.name;
            EXPECT_EQ(a->text(), QLatin1String(c.caption)) << c.name;
            EXPECT_EQ(a->isEnabled(), c.enabledAtStart) << c.name;
        }
        if (c.toolKey) {
            QAction* b = win->Item(QLatin1String(c.toolKey));
            ASSERT_TRUE(b) << c.toolKey;
            EXPECT_EQ(b->toolTip(), QLatin1String(c.toolTip)) << c.toolKey;
        }
    }
    // The submenus where the table puts them.
    QMenu* tools_ = win->findChild<QMenu*>("mnuToolS");
    ASSERT_TRUE(tools_);
    QStringList toolItems;
    for (QAction* a : tools_->actions())
        toolItems << a->objectName();
    EXPECT_EQ(toolItems, (QStringList{"mnuToolsParamComp", "mnuToolsScanner2Base", "mnuToolBase2Scanner",
                                      "mnuToolVKeyboard", "mnuToolScannerCmd", "mnuToolSaveLogView"}));
    EXPECT_TRUE(win->Item("mnuConfigSetupStandard")->isChecked());
    EXPECT_FALSE(win->Item("mnuConfigSetupAdvanced")->isChecked());

    // The hidden popup menus of the diagnostics pages.
    for (const char* name : {"PopMenu1", "PopMenu2", "PopMenu3"}) {
        QMenu* m = win->PopupMenu(QLatin1String(name));
        ASSERT_TRUE(m) << name;
        EXPECT_EQ(m->title(), QStringLiteral("PopMenu"));
        EXPECT_EQ(m->actions().size(), QLatin1String(name) == QLatin1String("PopMenu3") ? 2 : 5);
    }
    EXPECT_FALSE(win->PopupMenu("mnuFile"));
    EXPECT_EQ(win->Item("mnuPopupStopLogging2")->text(), QStringLiteral("Stop Lo&gging"));
    EXPECT_EQ(win->Item("mnuPopupCopy3")->text(), QStringLiteral("Copy to Clipboard"));
}

TEST_F(CommandsTest, ScannerCommandsFollowTheConnectionAndTheExchange)
{
    // Collects the menu name and toolbar key of every entry flagged as needing a scanner, sorted
    // so the comparison ignores table order.
    QStringList needing;
    for (const CommandEntry& c : CommandTable()) {
        if (!c.needsScanner)
            continue;
        if (c.caption)
            needing << c.name;
        if (c.toolKey)
            needing << c.toolKey;
    }
    needing.sort();
    QStringList expected = kScannerItems;
    expected.sort();
    EXPECT_EQ(needing, expected);

    // Lists the enabled items; an entry without a caption contributes only its toolbar key,
    // because its name is replaced by nullptr.
    auto states = [this] {
        QStringList on;
        for (const CommandEntry& c : CommandTable()) {
            for (const char* n : {c.caption ? c.name : nullptr, c.toolKey}) {
                if (n && win->Item(QLatin1String(n))->isEnabled())
                    on << n;
            }
        }
        return on;
    };
    // No connection: the clock tick switches the scanner commands off, the rest stays.
    gConnected = ConnNone;
    // The tick is called directly instead of waiting for the timer.
    win->ClockTick();
    const QStringList off = states();
    for (const QString& n : kScannerItems)
        EXPECT_FALSE(off.contains(n)) << n.toStdString();
    // Commands that do not talk to the scanner stay enabled while there is no connection.
    for (const char* n : {"Connect", "SaveToDisk", "RetrieveFromDisk", "mnuConfigConnect", "mnuFileLoadParam",
                          "mnuFileSave", "mnuToolsParamComp", "mnuToolVKeyboard", "mnuToolRebScanner",
                          "mnuHelpAbout", "mnuConfigSetupAdvanced"})
        EXPECT_TRUE(off.contains(n)) << n;

    Connect();
    win->ClockTick();
    const QStringList on = states();
    for (const QString& n : kScannerItems)
        EXPECT_TRUE(on.contains(n)) << n.toStdString();

    // During an exchange the menus and the toolbar are off; the clicked
    // button stays off until its command has returned. The clock tick, which
    // switches the scanner commands on while a connection stands, is held
    // meanwhile: on a busy machine a tick could otherwise come between the
    // click and the first look.
    win->ClockTmr->stop();
    // A 200 ms reply delay keeps the exchange open long enough for the 10 ms probe to catch it.
    sim.faults().replyDelayMs = 200;
    bool sawBusy = false, sawButtonOff = false;
    QTimer probe;
    probe.setInterval(10);
    // The probe samples only while the link is not idle, so sawBusy can be true only if timers
    // fire while Click is still running.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (gLinkState != LinkIdle) {
            sawBusy = sawBusy || (!win->menuBar()->isEnabled() && !win->tlbMain->isEnabled());
            sawButtonOff = sawButtonOff || !win->Item("SaveToBase")->isEnabled();
        }
    });
    probe.start();
    Click("SaveToBase");
    probe.stop();
    // Restarted at its 500 ms interval for the rest of the test.
    win->ClockTmr->start(500);
    EXPECT_TRUE(sawBusy);
    EXPECT_TRUE(sawButtonOff);
    EXPECT_TRUE(win->menuBar()->isEnabled());
    EXPECT_TRUE(win->tlbMain->isEnabled());
    EXPECT_TRUE(win->Item("SaveToBase")->isEnabled());
    // The exchange ends with only the backup-success message.
    EXPECT_EQ(dialogs.texts(), QStringList{CmdText::kBackupOk});
}

// One click: the dialog answers queued in advance, the bare command whose reply the simulator
// returns, the expected wire log, the dialog texts and titles in order, and whether a link remains
// afterwards.
struct WireCase {
    const char* action;
    QList<MsgResult> answers;
    const char* word;  // the bare command whose reply is set
    const char* reply; // its reply value
    QStringList wire;
    QStringList texts;
    QStringList titles;
    bool connectedAfter;
};

TEST_F(CommandsTest, EachCommandSendsItsWordAndHandlesEachReply)
{
    using namespace CmdText;
    const MsgResult Y = MsgResult::Yes, N = MsgResult::No;
    // The replies show the rules: " OK " with spaces counts as OK, lowercase "ok" fails, REBOOT
    // drops the link, GETBASE OK is followed by DUMPALL=, No to the default question sends
    // nothing, and the test-mode items send -1 or 0.
    const QList<WireCase> cases = {
        {"SaveToBase", {}, "SAVEBASE", "OK", {"SAVEBASE"}, {kBackupOk}, {"Quorin"}, true},
        {"mnuToolsScanner2Base", {}, "SAVEBASE", " OK ", {"SAVEBASE"}, {kBackupOk}, {"Quorin"}, true},
        {"mnuToolsScanner2Base", {}, "SAVEBASE", "REBOOT", {"SAVEBASE"}, {kBackupReboot}, {"Info"}, false},
        {"SaveToBase", {}, "SAVEBASE", "ok", {"SAVEBASE"}, {kBackupFailed}, {"Error"}, true},
        {"RetrieveFromBase", {}, "GETBASE", "OK", {"GETBASE", "DUMPALL="}, {}, {}, true},
        {"mnuToolBase2Scanner", {}, "GETBASE", "REBOOT", {"GETBASE"}, {kRestoreReboot}, {"Disconnect"}, false},
        {"RetrieveFromBase", {}, "GETBASE", "BUSY", {"GETBASE"}, {kRestoreFailed}, {"Error"}, true},
        {"DefaultScanner", {Y}, "DEFAULT", "OK", {"DEFAULT", "DUMPALL="}, {kDefaultQuestion}, {"Quorin"}, true},
        {"DefaultScanner",
         {Y},
         "DEFAULT",
         "REBOOT",
         {"DEFAULT"},
         {kDefaultQuestion, kDefaultReboot},
         {"Quorin", "Disconnect"},
         false},
        {"DefaultScanner",
         {Y},
         "DEFAULT",
         "NO",
         {"DEFAULT"},
         {kDefaultQuestion, kDefaultFailed},
         {"Quorin", "Error"},
         true},
        {"DefaultScanner", {N}, "DEFAULT", "OK", {}, {kDefaultQuestion}, {"Quorin"}, true},
        {"mnuToolRebScanner",
         {Y},
         "REBOOT",
         "OK",
         {"REBOOT"},
         {kRebootQuestion, kReconnect},
         {"Quorin", "Quorin"},
         false},
        {"mnuToolRebScanner", {N}, "REBOOT", "OK", {}, {kRebootQuestion}, {"Quorin"}, true},
        {"mnuToolTstOn", {}, "TESTMODE", "OK", {"TESTMODE=-1"}, {}, {}, true},
        {"mnuToolTstOff", {}, "TESTMODE", "OK", {"TESTMODE=0"}, {}, {}, true},
        {"RetrieveFromScanner", {}, "DUMPALL", "", {"DUMPALL="}, {}, {}, true},
        {"mnuLoadParamFromScanner", {}, "DUMPALL", "", {"DUMPALL="}, {}, {}, true},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.reply);
        // Each case reconnects, because a REBOOT case ends disconnected and the wire log must
        // start empty.
        Connect();
        sim.setCommandReply(QLatin1String(c.word), QLatin1String(c.reply));
        // The scan monitor page switches the test-mode items on.
        win->SetMenuItemEnabled("mnuToolTstOn", true);
        win->SetMenuItemEnabled("mnuToolTstOff", true);
        dialogs.clear();
        for (MsgResult r : c.answers)
            dialogs.answer(r);
        Click(QLatin1String(c.action));
        EXPECT_EQ(sim.wireLogText(), c.wire);
        EXPECT_EQ(dialogs.texts(), c.texts);
        QStringList titles;
        for (const DialogRequest& d : dialogs.shown())
            titles << d.title;
        EXPECT_EQ(titles, c.titles);
        // Every question before a command on the scanner defaults to No.
        for (const DialogRequest& d : dialogs.shown()) {
            // Only Yes/No questions are checked; notices carry no default to compare.
            if (d.buttons == MsgButtons::YesNo) {
                EXPECT_EQ(d.defaultButton, MsgResult::No);
            }
        }
        EXPECT_EQ(gConnected != ConnNone, c.connectedAfter);
        // A dropped link also sends the user back to the Connect tree entry.
        if (!c.connectedAfter) {
            EXPECT_EQ(win->SelectedTreeKey(), QStringLiteral("Connect"));
        }
        EXPECT_EQ(gLinkState, LinkIdle);
        gCommLib.CloseConnection();
        gConnected = ConnNone;
        // The reply is reset to OK so that the next case using the same word starts from a plain
        // reply.
        sim.setCommandReply(QLatin1String(c.word), QStringLiteral("OK"));
    }
}

TEST_F(CommandsTest, RestoreFromBaseRetrievesTheBaseUnitsSet)
{
    Connect();
    // The backup stores the simulator's current set, so the restore below has a known set to bring
    // back.
    Click("SaveToBase"); // the base unit holds default.pam's set
    sim.setParam("TRIGDEBOUNCE", "77");
    Click("RetrieveFromScanner");
    ASSERT_EQ(GetParamValue("TRIGDEBOUNCE", gParams), QStringLiteral("77"));
    Click("RetrieveFromBase");
    // The restore replaces 77 and leaves no unsaved change, because the working set and the
    // reference both come from the base unit.
    EXPECT_NE(GetParamValue("TRIGDEBOUNCE", gParams), QStringLiteral("77"));
    EXPECT_FALSE(IsAnyChangeOfParam());
}

// Restore from Base, by each of its three roads, replaces the working set
// with the base unit's set. Over unsaved edits it asks first (default No), and
// any answer but Yes sends nothing: the scanner keeps its set, the edits stay.
TEST_F(CommandsTest, RestoreFromBaseAsksFirstOverUnsavedEdits)
{
    win->ShowPage("Save/RetrieveSettings"); // stays shown; it holds no parameters
    Connect();
    const QString baseValue = sim.param("TRIGDEBOUNCE"); // the base unit holds default.pam's set
    ASSERT_NE(baseValue, QStringLiteral("77"));
    // The menu item, the toolbar button and the Save/Retrieve page's button, all of which should
    // behave the same.
    const std::function<void()> menu = [this] { Click("mnuToolBase2Scanner"); };
    const std::function<void()> toolbar = [this] { Click("RetrieveFromBase"); };
    const std::function<void()> pageButton = [this] {
        auto* page = qobject_cast<frmSaveRetrieve*>(win->CurrentPage());
        ASSERT_TRUE(page);
        page->cmdRetrieveBase->click();
    };
    // An empty optional marks the cases with no edit, where no question may appear.
    const std::optional<MsgResult> noQuestion;
    struct Case {
        const char* what;
        std::function<void()> click;
        std::optional<MsgResult> answer; // to the unsaved-changes question; none: edits none, nothing asked
    } cases[] = {
        {"menu, no edits", menu, noQuestion},
        {"menu, edits, No", menu, MsgResult::No},
        {"menu, edits, closed", menu, MsgResult::Cancel},
        {"menu, edits, Yes", menu, MsgResult::Yes},
        {"toolbar, edits, No", toolbar, MsgResult::No},
        {"toolbar, edits, Yes", toolbar, MsgResult::Yes},
        {"page, no edits", pageButton, noQuestion},
        {"page, edits, No", pageButton, MsgResult::No},
        {"page, edits, Yes", pageButton, MsgResult::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The scanner's set, differing from its base, is the working set.
        sim.setParam("TRIGDEBOUNCE", "77");
        // Clears any edit left by the previous case, so the retrieve below runs without asking.
        gParams = gScannerParams;
        dialogs.clear();
        Click("RetrieveFromScanner");
        ASSERT_EQ(GetParamValue("TRIGDEBOUNCE", gParams), QStringLiteral("77"));
        ASSERT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
        if (c.answer) {
            // Only the cases with an answer make an edit, which is what makes the question appear.
            ASSERT_TRUE(SetParamValue("TRIGDEBOUNCE", "31", gParams));
            dialogs.answer(*c.answer);
        }
        // Snapshots taken before the click to prove that a refused restore leaves both sets as
        // they were.
        const ParamSet working = gParams, reference = gScannerParams;
        sim.clearLog();
        // Strict only around the click, so the setup retrieve above is unaffected.
        dialogs.setStrict(true);
        c.click();
        dialogs.setStrict(false);

        if (!c.answer) {
            EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
        } else {
            ASSERT_EQ(dialogs.shown().size(), 1) << dialogs.texts().join("|").toStdString();
            ExpectUnsavedChangesQuestion(dialogs.shown()[0]);
        }
        // No and Cancel both keep everything: nothing reaches the wire and the edit is still
        // reported.
        if (c.answer && *c.answer != MsgResult::Yes) {
            EXPECT_TRUE(sim.wireLogText().isEmpty()) << sim.wireLogText().join("|").toStdString();
            EXPECT_EQ(sim.param("TRIGDEBOUNCE"), QStringLiteral("77")); // no GETBASE reached it
            EXPECT_EQ(gParams.Count, working.Count);
            for (int i = 0; i < working.Count; ++i) {
                EXPECT_EQ(gParams.Names[i], working.Names[i]);
                EXPECT_EQ(gParams.Values[i], working.Values[i]) << working.Names[i].toStdString();
            }
            EXPECT_EQ(gScannerParams.Count, reference.Count);
            EXPECT_EQ(GetParamValue("TRIGDEBOUNCE", gScannerParams), QStringLiteral("77"));
            EXPECT_TRUE(IsAnyChangeOfParam()); // still there, and still reported
        } else {
            // Yes, or no edits, sends GETBASE and then DUMPALL=, leaving the base value with no
            // change reported.
            EXPECT_EQ(sim.wireLogText(), (QStringList{"GETBASE", "DUMPALL="}));
            EXPECT_EQ(GetParamValue("TRIGDEBOUNCE", gParams), baseValue);
            EXPECT_FALSE(IsAnyChangeOfParam());
        }
        EXPECT_EQ(gConnected, ConnNetwork);
        EXPECT_EQ(gLinkState, LinkIdle);
    }
}

TEST_F(CommandsTest, WithoutAConnectionEachCommandSaysSoAndFails)
{
    using namespace CmdText;
    const QString notConnected = QStringLiteral("Not connected to Ovrin.");
    struct Case {
        const char* action;
        QList<MsgResult> answers;
        QStringList texts;
    } cases[] = {
        {"mnuToolsScanner2Base", {}, {notConnected, kBackupFailed}},
        {"mnuToolBase2Scanner", {}, {notConnected, kRestoreFailed}},
        {"DefaultScanner", {MsgResult::Yes}, {kDefaultQuestion, notConnected, kDefaultFailed}},
        {"mnuToolRebScanner", {MsgResult::Yes}, {kRebootQuestion, notConnected, kRebootNoEcho}},
        {"SendToScanner", {}, {notConnected}},
    };
    // Without a link, each click shows "Not connected" followed by its own failure text; Default
    // and Reboot ask their question first.
    gConnected = ConnNone;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        dialogs.clear();
        for (MsgResult r : c.answers)
            dialogs.answer(r);
        // Buttons are off without a connection; the Save/Retrieve page's stay on.
        win->SetItemEnable(true);
        Click(QLatin1String(c.action));
        EXPECT_EQ(dialogs.texts(), c.texts);
    }
    // Checked once after all cases: none of them reached the wire.
    EXPECT_EQ(sim.wireLogText(), QStringList{});
}

TEST_F(CommandsTest, RetrieveAsksAboutUnsavedChangesBothWays)
{
    Connect();
    const ParamSet reference = gScannerParams;
    ASSERT_TRUE(SetParamValue("TRIGDEBOUNCE", "31", gParams));

    // No keeps the edit and sends nothing.
    dialogs.answer(MsgResult::No);
    Click("mnuLoadParamFromScanner");
    ASSERT_EQ(dialogs.shown().size(), 1);
    ExpectUnsavedChangesQuestion(dialogs.shown()[0]);
    EXPECT_TRUE(sim.wireLogText().isEmpty());
    EXPECT_EQ(GetParamValue("TRIGDEBOUNCE", gParams), QStringLiteral("31"));

    dialogs.clear();
    dialogs.answer(MsgResult::Yes);
    Click("RetrieveFromScanner");
    // Yes retrieves: one notice, one DUMPALL=, and the working value now matches the simulator's.
    EXPECT_EQ(dialogs.texts(), QStringList{CmdText::kRetrieveChanged});
    EXPECT_EQ(sim.wireLogText(), QStringList{"DUMPALL="});
    EXPECT_EQ(GetParamValue("TRIGDEBOUNCE", gParams), sim.param("TRIGDEBOUNCE"));
    EXPECT_FALSE(IsAnyChangeOfParam());

    // Without changes nothing is asked.
    dialogs.clear();
    Click("RetrieveFromScanner");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(CommandsTest, UnsavedChangesCountEntriesTheReferenceLacks)
{
    // Case by case on small sets: (reference, working) -> changed?
    struct Case {
        QStringList reference, working;
        bool changed;
    } cases[] = {
        {{"DUMPALL=2", "A=1", "B=2"}, {"DUMPALL=2", "A=1", "B=2"}, false},
        {{"DUMPALL=2", "A=1", "B=abc"}, {"DUMPALL=2", "A=1", "B=ABC"}, true},
        {{"DUMPALL=2", "A=1"}, {"DUMPALL=2", "A=1", "C=3"}, true},  // beyond the reference's Count
        {{"DUMPALL=2", "A=1", "B=2"}, {"DUMPALL=2", "A=1"}, true},  // an entry lost
        {{}, {"DUMPALL=1", "A=1"}, false},                          // no reference: never changed
    };
    win->ShowPage("Save/RetrieveSettings"); // a page that holds no parameters
    for (const Case& c : cases) {
        gScannerParams = ParamSetOf(c.reference);
        gParams = ParamSetOf(c.working);
        EXPECT_EQ(IsAnyChangeOfParam(), c.changed) << c.working.join(',').toStdString();
    }
}

TEST_F(CommandsTest, SaveAsksThePhotoEyeQuestionOnceAndNoSendsNothing)
{
    Connect();
    // Points 1 and 2 as height-tracking photo-eyes outside the read points.
    for (const char* p : {"IO1", "IO2"}) {
        SetParamValue(QLatin1String(p) + "CFG", "1", gParams);
        SetParamValue(QLatin1String(p) + "INPUT", "2", gParams);
        SetParamValue(QLatin1String(p) + "HEIGHTEYE", "99999", gParams);
    }
    dialogs.answer(MsgResult::No);
    Click("SendToScanner");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Save Parameters to Ovrin"));
    // Unlike the questions before commands on the scanner, this one defaults to Yes.
    EXPECT_EQ(dialogs.shown()[0].defaultButton, MsgResult::Yes);
    EXPECT_TRUE(dialogs.shown()[0].text.endsWith("Continue?"));
    EXPECT_TRUE(sim.wireLogText().isEmpty());

    dialogs.clear();
    dialogs.answer(MsgResult::Yes);
    Click("mnuSaveParam2Scanner");
    // Still exactly one dialog on the second try, so the question is asked once per save.
    EXPECT_EQ(dialogs.shown().size(), 1);
    ASSERT_FALSE(sim.wireLogText().isEmpty());
    // After Yes the save goes through: SAVEHEAD is the last word and the edited value reaches the
    // simulator.
    EXPECT_EQ(sim.wireLogText().last(), QStringLiteral("SAVEHEAD"));
    EXPECT_EQ(sim.param("IO2HEIGHTEYE"), QStringLiteral("99999"));
}

TEST_F(CommandsTest, ConnectOpensTheChosenPortOnceAndKeepsAnOpenLink)
{
    // First start: the connection page offers the setup cable on COM1.
    ASSERT_TRUE(sim.openPty());
    // COM1 is pointed at the simulator's pseudo-terminal so that the serial option can really
    // open.
    qputenv("OVRIN_COM1", sim.ptyPath().toLocal8Bit());
    Click("mnuConfigConnect");
    auto* page = qobject_cast<frmConnection*>(win->CurrentPage());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->SerialOpt->isChecked());
    EXPECT_EQ(win->SelectedTreeKey(), QStringLiteral("Connect"));
    EXPECT_EQ(gConnected, ConnSerial);
    EXPECT_EQ(page->OpenBtn->text(), QStringLiteral("&Close"));
    // The first connect opens the serial link, turns the button into "&Close" and sends
    // DIAGENABLE=00 and then DUMPALL=.
    EXPECT_EQ(sim.wireLogText(), (QStringList{"DIAGENABLE=00", "DUMPALL="}));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('|').toStdString();

    // Open already: the toolbar's Connect keeps the shown page and sends nothing.
    sim.clearLog();
    // Kept as a QPointer, so the comparison also proves the page was not replaced.
    QPointer<PageForm> shown = win->CurrentPage();
    Click("Connect");
    EXPECT_EQ(win->CurrentPage(), shown.data());
    EXPECT_TRUE(win->Item("Connect")->isEnabled());
    EXPECT_EQ(gConnected, ConnSerial);
    EXPECT_TRUE(sim.wireLogText().isEmpty());
    // The menu's Connect shows the page again; the link stays.
    Click("mnuConfigConnect");
    EXPECT_EQ(gConnected, ConnSerial);
    EXPECT_TRUE(sim.wireLogText().isEmpty());
    // Unset so that later tests do not find COM1 pointing at this pseudo-terminal.
    qunsetenv("OVRIN_COM1");
}

TEST_F(CommandsTest, CompatibilityNote)
{
    Click("mnuHelpCompatibility");
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Compatibility"));
    // A plain note with no icon, showing the full compatibility text.
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::None);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral("This version of Quorin is compatible with all Ovrin S60 bar code readers operating with "
                             "firmware version 3 (FYKSTD3x) and earlier."));
}

} // namespace
