// Table tests over the whole page registry: every form keeps the page
// contract, every page shown through the real main window and left without
// edits changes nothing in the working set, no text of the window or of any
// page is wider than its control (in the tests' pinned font), and the window
// starts large enough for the Connect page and as many pages as the screen
// allows, never larger than the screen.
//
// Every page of the registry is a case: the tables walk the registry rather
// than a list, so a page added later joins them by itself.
#include "common/pageform.h"
#include "common/pagewidgets.h"
#include "common/settingsstore.h"
#include "connection/paramfile.h"
#include "window_fixture.h"
#include "mainwindow/pageregistry.h"
#include "pages/frmconnection.h"
#include "pages/output/frmmessage.h"
#include "pages/output/frmserialcomm.h"
#include "expected_pages.h"
#include "page_checks.h"
#include "page_fixture.h"

#include "common/flashled.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <map>

namespace {

// Every form name of the registry, once, the start page first.
QStringList RegistryForms()
{
    QStringList forms;
    for (const PageEntry& e : PageTable()) {
        if (!forms.contains(e.formName))
            forms << e.formName;
    }
    return forms;
}

int Count(const QStringList& texts, const QString& text) { return int(texts.count(text)); }

// Names whose entry differs between the two sets (or exists in one only).
QStringList Differences(const ParamSet& before, const ParamSet& after)
{
    QStringList out;
    for (int i = 0; i < qMax(before.Count, after.Count); ++i) {
        if (i >= before.Count || i >= after.Count || before.Names[i] != after.Names[i] ||
            before.Values[i] != after.Values[i])
            out << (i < after.Count ? after.Names[i] : before.Names[i]) + "=" +
                       (i < after.Count ? after.Values[i] : "<gone>");
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- the contract

TEST(PageRegistryTable, EveryFormKeepsItsContract)
{
    ResetAllGlobals();
    ScriptedDialogs dialogs;
    RecordingPageHost host;
    QWidget area;
    area.resize(640, 560);
    host.area = &area;
    setPageHost(&host);

    // The expected forms and the registry name the same forms.
    QStringList tableForms;
    for (const auto& [form, c] : ExpectedForms())
        tableForms << form;
    QStringList registryForms = RegistryForms();
    registryForms.sort();
    tableForms.sort();
    EXPECT_EQ(registryForms.join(' ').toStdString(), tableForms.join(' ').toStdString());

    for (const QString& form : RegistryForms()) {
        SCOPED_TRACE(form.toStdString());
        const auto it = ExpectedForms().find(form);
        ASSERT_NE(it, ExpectedForms().end());
        const ExpectedForm& c = it->second;
        // A form that holds values is collected before a save, so that its
        // edits reach the file; every row of a form says the same of it.
        const PageEntry* entry = FindPageForm(form);
        ASSERT_NE(entry, nullptr);
        if (c.holdsValues) {
            EXPECT_TRUE(entry->collectBeforeSave);
        }
        for (const PageEntry& e : PageTable()) {
            if (e.formName == form) {
                EXPECT_EQ(e.create, entry->create) << e.key.toStdString();
                EXPECT_EQ(e.collectBeforeSave, entry->collectBeforeSave) << e.key.toStdString();
            }
        }

        // Created on an empty working set: a form that fills its controls at
        // creation says so then, and not when it is activated; the others say
        // so at every activation when they hold values.
        ClearParamSet(gParams);
        dialogs.clear();
        QPointer<PageForm> page = CreatePageForm(form, &area);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->FormName(), form);
        EXPECT_EQ(page->Policy(), c.policy);
        EXPECT_EQ(page->HasLoadFormValues(), c.holdsValues);
        EXPECT_EQ(page->fraNavigate != nullptr, c.navStrip);
        EXPECT_EQ(page->cmdNext != nullptr, c.navStrip);
        page->FormLoad();
        EXPECT_EQ(Count(dialogs.texts(), "Error loading values."), c.loadsAtCreation ? 1 : 0);
        dialogs.clear();
        page->show();
        page->Activate();
        if (page) {
            EXPECT_EQ(Count(dialogs.texts(), "Error loading values."), c.holdsValues && !c.loadsAtCreation ? 1 : 0);
        }
        delete page.data();
    }
    setPageHost(nullptr);
    ResetAllGlobals();
}

// ---------------------------------------------------------------- round trip

// The main window on default.pam as shipped, in both setup modes.
class RegistryRoundTrip : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        QFile::remove(dir.filePath("default.pam"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORIN_DEFAULT_PAM), dir.filePath("default.pam")));
        Start();
        ASSERT_FALSE(win->StartupFailed());
        ASSERT_GT(gParams.Count, 0);
        dialogs.clear();
        dialogs.setStrict(true);
    }
};

TEST_F(RegistryRoundTrip, EveryPageShownAndLeftChangesNothing)
{
    for (bool advanced : {false, true}) {
        if (advanced)
            win->mnuConfigSetupAdvanced_Click();
        else
            win->mnuConfigSetupStandard_Click();
        for (const PageEntry& e : PageRegistry()) {
            SCOPED_TRACE((e.key + (advanced ? " (Advanced)" : " (Standard)")).toStdString());
            const ParamSet before = gParams;
            // Without a scanner the scan monitor's port choice at load says so
            // (the folder page "Diagnostics" opens the monitor).
            const bool monitor = e.key == "ScannerMonitor" || e.key == "Diagnostics";
            if (monitor)
                dialogs.answer(MsgResult::Ok);
            win->ShowPage(e.key);
            ASSERT_NE(win->CurrentPage(), nullptr);
            // Left for a page that holds no values.
            win->ShowPage(e.key == "Connect" ? QStringLiteral("Modify") : QStringLiteral("Connect"));
            Flush();
            const QStringList changed = Differences(before, gParams);
            EXPECT_TRUE(changed.isEmpty()) << changed.join(' ').toStdString();
            // The scan monitor says it has no scanner to watch; every other page shows no box.
            EXPECT_EQ(dialogs.texts(), monitor ? QStringList{"Not connected to Ovrin."} : QStringList{});
            dialogs.clear();
        }
    }
}

// Choosing Standard mode while a page is shown takes the user to the
// Save/Retrieve page from the pages whose nodes it may take away, and leaves
// every other page where it is.
TEST_F(RegistryRoundTrip, StandardModeLeavesOnlyThePagesItMayTakeAway)
{
    for (const PageEntry& e : PageTable()) {
        if (e.key.isEmpty())
            continue; // the start page: no key shows it
        SCOPED_TRACE(e.key.toStdString());
        win->mnuConfigSetupAdvanced_Click();
        // The scan monitor's port choice at load says there is no scanner
        // (the folder page "Diagnostics" opens the monitor).
        if (e.key == "ScannerMonitor" || e.key == "Diagnostics")
            dialogs.answer(MsgResult::Ok);
        win->ShowPage(e.key);
        const QString form = win->CurrentPageName();
        const auto expected = ExpectedForms().find(form);
        ASSERT_NE(expected, ExpectedForms().end()) << form.toStdString();
        win->mnuConfigSetupStandard_Click();
        Flush();
        EXPECT_EQ(win->CurrentPageName(), expected->second.leftInStandard ? QStringLiteral("frmSaveRetrieve") : form);
        dialogs.clear();
    }
}

// The keys that share a form show it for their own serial port or output.
TEST_F(StartedFrameTest, KeysOfOneFormShowItForTheirOwnPortOrOutput)
{
    ASSERT_TRUE(LoadParamFile(QStringLiteral(QUORIN_DEFAULT_PAM), gParams));
    for (int port : {1, 2}) {
        const QString key = QStringLiteral("SerialComm%1").arg(port);
        win->ShowPage(key);
        auto* page = qobject_cast<frmSerialComm*>(win->CurrentPage());
        ASSERT_NE(page, nullptr) << key.toStdString();
        EXPECT_EQ(page->Port(), QString::number(port)) << key.toStdString();
    }
    for (int output = 0; output < 4; ++output) {
        const QString key = QStringLiteral("Message%1").arg(output);
        win->ShowPage(key);
        auto* page = qobject_cast<frmMessage*>(win->CurrentPage());
        ASSERT_NE(page, nullptr) << key.toStdString();
        EXPECT_EQ(page->Output(), QString::number(output)) << key.toStdString();
    }
    EXPECT_EQ(dialogs.texts(), QStringList{});
}

// ---------------------------------------------------------------- clipped texts

namespace {
// The window's size as drawn: 12495 x 8595 twips.
const QSize kDrawnSize(833, 573);

// What keeps a part of the shown page out of the user's reach in the window
// as it is sized now: the page not filling the page area or smaller than its
// controls need, the navigation strip not bottom-centred, and a part of the
// page area that no scroll bar reaches.
QStringList ReachFaults(frmMDIMain* win, const QString& where)
{
    QStringList out;
    PageForm* page = win->CurrentPage();
    QWidget* area = win->PageArea();
    auto* scroll = win->findChild<QScrollArea*>(QStringLiteral("pageScroll"));
    if (!scroll || scroll->widget() != area)
        return {where + ": the page area does not scroll"};
    const auto size = [](QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); };
    if (page->geometry() != area->rect())
        out << where + ": the page does not fill the page area";
    if (page->width() < page->MinimumPageSize().width() || page->height() < page->MinimumPageSize().height())
        out << where + ": the page is " + size(page->size()) + ", its controls need " + size(page->MinimumPageSize());
    const QSize view = scroll->viewport()->size();
    const QSize reach(view.width() + scroll->horizontalScrollBar()->maximum(),
                      view.height() + scroll->verticalScrollBar()->maximum());
    // (an area smaller than the visible part leaves a gap below or beside the page)
    if (reach != area->size())
        out << where + ": the visible part and the scroll bars reach " + size(reach) + " of " + size(area->size());
    if (QFrame* strip = page->fraNavigate) {
        if (strip->geometry().bottom() != page->height() - 1 || strip->x() != (page->width() - strip->width()) / 2)
            out << where + ": the navigation strip is not bottom-centred";
    }
    return out;
}
} // namespace

namespace {
// What keeps the status strip from being read whole with the longest texts
// it shows: a text its label cuts, parts that overlap or leave their order
// (light, connection, transfer, progress, clock), a label lower than its
// text, a part past the strip's edge or the strip past the window's.
QStringList StripFaults(frmMDIMain* win, const QString& where)
{
    const QString ip = gCurrentIp;
    gConnected = ConnSerial;
    win->ClockTick();
    QStringList out = ClippedTexts(win->Picture1, where);
    gConnected = ConnNetwork;
    gCurrentIp = QStringLiteral("192.168.100.100");
    win->ClockTick();
    win->SetTransferStatus(QStringLiteral("Saving NETIPADDR1=192.168.100.100"));
    if (win->ConnectModeTxt->text() != "Network: 192.168.100.100")
        out << where + ": the connection shows '" + win->ConnectModeTxt->text() + "'";
    out << ClippedTexts(win->Picture1, where);

    const QList<QWidget*> strip = {static_cast<QWidget*>(win->ComActiveLED), win->ConnectModeTxt, win->RetrieveSaveTxt,
                                   win->RetrieveSavePgsBar, win->ClockTxt};
    // (the light and the connection text share their edge pixel as drawn)
    for (int i = 2; i < strip.size(); ++i) {
        if (strip[i - 1]->geometry().right() >= strip[i]->x())
            out << where + ": " + strip[i - 1]->objectName() + " reaches " + strip[i]->objectName();
    }
    for (QWidget* part : strip) {
        if (!win->Picture1->rect().contains(part->geometry()))
            out << where + ": " + part->objectName() + " reaches out of the strip (" + RectText(part->geometry()) + ")";
    }
    for (QLabel* l : {win->ConnectModeTxt, win->RetrieveSaveTxt, win->ClockTxt}) {
        if (l->sizeHint().height() > l->height())
            out << where + ": " + l->objectName() + " is lower than its text";
    }
    const QRect inWindow(win->Picture1->mapTo(win, QPoint(0, 0)), win->Picture1->size());
    if (!win->rect().contains(inWindow))
        out << where + ": the strip reaches out of the window (" + RectText(inWindow) + ")";
    gConnected = ConnNone;
    gCurrentIp = ip;
    win->ClockTick(); // the strip disconnected again
    return out;
}
} // namespace

TEST_F(StartedFrameTest, NoTextIsWiderThanItsControl)
{
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    const QStringList faults = StripFaults(win.get(), "main window") + ClippedTexts(win.get(), "main window");
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// Every page of the registry and the status strip in the real window, at the
// start-up size, at the size as drawn and at a smaller one: no text is wider
// than its control, no control is covered (by the navigation strip or another
// control) or cut off by its frame, and the page area scrolls to every part of
// a page larger than it. Once on the default set, once with the parts that
// only some sets show.
TEST_F(FrameTest, EveryPageCanBeReachedAndReadAtTheStartUpAndASmallSize)
{
    const struct {
        const char* what;
        QStringList lines;
        bool network; // the Connect page on its list of known scanners, one in it
    } sets[] = {
        {"default set", {}, false},
        {"optional parts shown",
         {"TRACKCFG=1", "TRACKTACHTYPE=2", "TRIGCFG=2", "NETHOSTTYPE1=3", "EIPCFG=1", "NETHOSTTYPE2=1",
          "SYSKMCONFIG=1"},
         true},
    };
    QList<QSize> sizes; // the start-up size first
    const auto resize = [&](QSize size) {
        win->resize(size);
        return WaitUntil([&] { return win->size() == size; });
    };
    QStringList faults;
    for (const auto& set : sets) {
        const QString what = QStringLiteral(" (%1)").arg(QLatin1String(set.what));
        const auto faultsOfShownPage = [&](const QString& key, QSize size) {
            const QString at = QStringLiteral(" at %1x%2").arg(size.width()).arg(size.height()) + what;
            PageForm* page = win->CurrentPage();
            QStringList out = ClippedTexts(page, key + at) + ReachFaults(win.get(), key + at);
            for (const QString& f : CoverFaults(page) + ListColumnFaults(page))
                out << f + at;
            return out;
        };
        win.reset();
        WriteDefaultPam(set.lines);
        SaveSetting(kSettingsApp, "Connection", "Serial", set.network ? "0" : "1");
        if (set.network)
            SaveSetting(kSettingsApp, "ScannerIP", "255.255.255.255", "Packing hall, north dock, belt 12");
        Start();
        ASSERT_FALSE(win->StartupFailed());
        win->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
        sizes = {win->size(), kDrawnSize, QSize(640, 480)};
        for (const QSize size : sizes) {
            ASSERT_TRUE(resize(size));
            faults << faultsOfShownPage(QStringLiteral("the start page"), size);
            faults << StripFaults(
                win.get(), QStringLiteral("the status strip at %1x%2").arg(size.width()).arg(size.height()) + what);
        }
        win->mnuConfigSetupAdvanced_Click();
        for (const QSize size : sizes) {
            ASSERT_TRUE(resize(size));
            for (const PageEntry& e : PageRegistry()) {
                win->ShowPage(e.key); // "Diagnostics" passes on to the monitor
                ASSERT_NE(win->CurrentPage(), nullptr) << e.key.toStdString();
                faults << faultsOfShownPage(e.key, size);
            }
        }
        dialogs.clear();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

// A control the shown page shows later takes its room at once: the Connect
// page's list of known scanners (wider than the page area of the window as
// drawn) brings the scroll bar across, and the cable choice, which fits,
// takes it away again.
TEST_F(StartedFrameTest, ControlsShownLaterAreInReachAtOnce)
{
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    win->resize(kDrawnSize);
    ASSERT_TRUE(WaitUntil([&] { return win->size() == kDrawnSize; }));
    win->ShowPage(QStringLiteral("Connect"));
    auto* page = qobject_cast<frmConnection*>(win->CurrentPage());
    ASSERT_NE(page, nullptr);
    auto* scroll = win->findChild<QScrollArea*>(QStringLiteral("pageScroll"));
    ASSERT_NE(scroll, nullptr);
    ASSERT_TRUE(page->SerialOpt->isChecked());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());

    QTest::mouseClick(page->NetWorkOpt, Qt::LeftButton);
    ASSERT_FALSE(page->SocketFrame->isHidden());
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_EQ((ReachFaults(win.get(), "network") + CoverFaults(page)).join('\n').toStdString(), "");
    EXPECT_TRUE(page->rect().contains(page->SocketFrame->geometry()));

    QTest::mouseClick(page->SerialOpt, Qt::LeftButton);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_EQ((ReachFaults(win.get(), "serial") + CoverFaults(page)).join('\n').toStdString(), "");
}

// ---------------------------------------------------------------- start-up size

// The window as it starts on screens whose available area is 800x600,
// 1024x768 and 1280x1024, every page showing its optional parts. Each screen
// is a made-up screen of the headless platform, which takes its screens from
// a file when it starts: each runs in a child run of this test binary.
//
// On each: the window with the window manager's frame never larger than the
// area, and on it, centred; at least the size as drawn where the area has
// room for it; the Connect page whole beside the tree in either connection
// mode where the area has room for it, else the window as large as the area
// in that direction; every page whose needed width fits the area shown
// without scrolling across, and the window as wide as the area when a page
// needs more. At the start-up size every control of every page and of the
// status strip can be reached (scrolling where the page is larger than its
// area) and read, none covered or cut.
TEST_F(FrameTest, TheStartUpSizeShowsTheConnectPageAndEveryPageTheScreenHasRoomFor)
{
    const char* const kScreenVar = "QUORIN_SCREEN_CHILD"; // the child's screen, "<width>x<height>"
    if (!qEnvironmentVariableIsSet(kScreenVar)) {
        const QString self = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)}) {
            const QString name = QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height());
            QFile config(dir.filePath(name + ".json"));
            ASSERT_TRUE(config.open(QIODevice::WriteOnly));
            config.write(QStringLiteral("{\"screens\": [{\"name\": \"panel\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                        "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                             .arg(screen.width())
                             .arg(screen.height())
                             .toLatin1());
            config.close();
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(kScreenVar, name);
            env.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName());
            child.setProcessEnvironment(env);
            child.setProcessChannelMode(QProcess::MergedChannels);
            child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=FrameTest." + self});
            ASSERT_TRUE(child.waitForFinished(120000))
                << name.toStdString() << ": the child did not end within 2 minutes:\n"
                << QString::fromLocal8Bit(child.readAll()).toStdString();
            const QString out = QString::fromLocal8Bit(child.readAll());
            EXPECT_EQ(child.exitCode(), 0) << name.toStdString() << ":\n" << out.toStdString();
            EXPECT_TRUE(out.contains("[  PASSED  ] 1 test")) << name.toStdString() << ":\n" << out.toStdString();
        }
        return;
    }

    // The child, on its made-up screen.
    WriteDefaultPam({"TRACKCFG=1", "TRACKTACHTYPE=2", "TRIGCFG=2", "NETHOSTTYPE1=3", "EIPCFG=1", "NETHOSTTYPE2=1",
                     "SYSKMCONFIG=1"});
    SaveSetting(kSettingsApp, "ScannerIP", "255.255.255.255", "Packing hall, north dock, belt 12");
    Start();
    ASSERT_FALSE(win->StartupFailed());
    const QRect area = win->screen()->availableGeometry();
    const auto text = [](QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); };
    ASSERT_EQ(text(area.size()).toStdString(), qEnvironmentVariable(kScreenVar).toStdString())
        << "the platform did not take the made-up screen";
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    const QRect outer = win->frameGeometry();
    const QSize frame = outer.size() - win->size();
    const QSize room = area.size() - frame; // the most the window itself can take
    const QSize start = win->size();
    const QString at =
        QStringLiteral(" (window %1, frame %2, on %3 available)").arg(text(start), text(frame), text(area.size()));
    QStringList faults;

    const QSize connect = win->ConnectPageWindowSize();
    const QSize widest = win->WidestPageWindowSize();
    EXPECT_TRUE(connect.isValid() && widest.isValid());
    EXPECT_EQ(text(start).toStdString(), text(StartupWindowSize(kDrawnSize, connect, widest, room)).toStdString())
        << at.toStdString();
    if (!area.contains(outer))
        faults << "the window with its frame is not on the area: " + RectText(outer) + at;
    if (start.width() < qMin(kDrawnSize.width(), room.width()) ||
        start.height() < qMin(kDrawnSize.height(), room.height()))
        faults << "smaller than drawn where the area has room" + at;
    // Centred, up to the frame (the window manager tells it only once the
    // window is shown).
    const QPoint offCentre = outer.center() - area.center();
    if (qAbs(offCentre.x()) > frame.width() || qAbs(offCentre.y()) > frame.height())
        faults << "not centred: " + RectText(outer) + at;

    // The Connect page: whole where the area has room for it, else the window
    // takes the whole area in the direction it lacks.
    auto* scroll = win->findChild<QScrollArea*>(QStringLiteral("pageScroll"));
    ASSERT_NE(scroll, nullptr);
    const auto scrollsAcross = [&] { return scroll->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn; };
    const auto scrollsDown = [&] { return scroll->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn; };
    if (connect.width() > room.width() && start.width() != room.width())
        faults << "the Connect page needs " + text(connect) + " and the window is not as wide as the area" + at;
    if (connect.height() > room.height() && start.height() != room.height())
        faults << "the Connect page needs " + text(connect) + " and the window is not as high as the area" + at;
    const bool connectFits = connect.width() <= room.width() && connect.height() <= room.height();
    const auto pageFaults = [&](const QString& key) {
        const QString where = key + at;
        PageForm* page = win->CurrentPage();
        QStringList out = ClippedTexts(page, where) + ReachFaults(win.get(), where);
        for (const QString& f : CoverFaults(page) + ListColumnFaults(page))
            out << f + at;
        return out;
    };
    faults << pageFaults(QStringLiteral("the start page")) << StripFaults(win.get(), "the status strip" + at);

    win->mnuConfigSetupAdvanced_Click();
    win->ShowPage(QStringLiteral("Connect"));
    auto* page = qobject_cast<frmConnection*>(win->CurrentPage());
    ASSERT_NE(page, nullptr);
    for (QRadioButton* mode : {page->NetWorkOpt, page->SerialOpt}) {
        QTest::mouseClick(mode, Qt::LeftButton);
        ASSERT_TRUE(mode->isChecked());
        if (connectFits && (scrollsAcross() || scrollsDown()))
            faults << "the Connect page scrolls with " + mode->objectName() + at;
        faults << pageFaults("Connect with " + mode->objectName());
    }
    for (const PageEntry& e : PageRegistry()) {
        win->ShowPage(e.key); // "Diagnostics" passes on to the monitor
        PageForm* shown = win->CurrentPage();
        ASSERT_NE(shown, nullptr) << e.key.toStdString();
        const int needed = win->WindowSizeFor(shown->MinimumPageSize()).width();
        if (needed <= room.width() && scrollsAcross())
            faults << QStringLiteral("%1 needs %2 px across and scrolls").arg(e.key).arg(needed) + at;
        if (needed > room.width() && start.width() != room.width())
            faults << QStringLiteral("%1 needs %2 px across, more than the area has, and the window is not as wide "
                                     "as the area")
                              .arg(e.key)
                              .arg(needed) +
                          at;
        faults << pageFaults(e.key);
    }
    dialogs.clear();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}
