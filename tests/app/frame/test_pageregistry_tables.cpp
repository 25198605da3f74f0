// Table tests over the whole page registry: every form keeps the page
// contract, every page shown through the real main window and left without
// edits changes nothing in the working set, no text of the window or of any
// page is wider than its control (in the tests' pinned font), and the window
// starts large enough for the Connect page and as many pages as the screen
// allows.
//
// Every page of the registry is a case: the tables walk the registry rather
// than a list, so a page added later joins them by itself.
#include "common/pageform.h"
#include "common/pagewidgets.h"
#include "common/settingsstore.h"
#include "connection/paramfile.h"
#include "frame_fixture.h"
#include "mainwindow/pageregistry.h"
#include "pages/frmconnection.h"
#include "pages/output/frmmessage.h"
#include "pages/output/frmserialcomm.h"
#include "expected_pages.h"
#include "page_checks.h"
#include "page_test.h"

#include "common/flashled.h"
#include <QAbstractButton>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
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

// Fails the test on any write a page's guard skips for a name no control showed.
struct FailOnGuardSkip {
    FailOnGuardSkip()
    {
        SetGuardSkipHandler([](const QString& form, const QString& name) {
            ADD_FAILURE() << form.toStdString() << " skipped the write of " << name.toStdString();
        });
    }
    ~FailOnGuardSkip() { SetGuardSkipHandler({}); }
};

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
    FailOnGuardSkip guard;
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

TEST_F(StartedFrameTest, NoTextIsWiderThanItsControl)
{
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));

    // The longest texts the status strip shows.
    gConnected = ConnSerial;
    win->ClockTick();
    QStringList clipped = ClippedTexts(win.get(), "main window");
    gConnected = ConnNetwork;
    gCurrentIp = QStringLiteral("192.168.100.100");
    win->ClockTick();
    win->SetTransferStatus(QStringLiteral("Saving NETIPADDR1=192.168.100.100"));
    clipped << ClippedTexts(win.get(), "main window");
    EXPECT_EQ(win->ConnectModeTxt->text(), "Network: 192.168.100.100");
    gConnected = ConnNone;

    // The strip's parts stay left to right without overlapping.
    const QList<QWidget*> strip = {static_cast<QWidget*>(win->ComActiveLED), win->ConnectModeTxt, win->RetrieveSaveTxt,
                                   win->RetrieveSavePgsBar, win->ClockTxt};
    // (the light and the connection text share their edge pixel as drawn)
    for (int i = 2; i < strip.size(); ++i)
        EXPECT_LT(strip[i - 1]->geometry().right(), strip[i]->x()) << strip[i]->objectName().toStdString();
    for (QLabel* l : {win->ConnectModeTxt, win->RetrieveSaveTxt, win->ClockTxt})
        EXPECT_LE(l->sizeHint().height(), l->height()) << l->objectName().toStdString();
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join('\n').toStdString();
}

// Every page of the registry in the real window, at the start-up size, at
// the size as drawn and at a smaller one: no text is wider than its control, no control is covered
// (by the navigation strip or another control) or cut off by its frame, and
// the page area scrolls to every part of a page larger than it. Once on the
// default set, once with the parts that only some sets show.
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
        return WaitFor([&] { return win->size() == size; });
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
        }
        FailOnGuardSkip guard;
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
    ASSERT_TRUE(WaitFor([&] { return win->size() == kDrawnSize; }));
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

// The window's start-up size against the pages, for a screen whose available
// area is 1280x1024 and for one of 1024x768, every page showing its optional
// parts: at least the size as drawn; the Connect page whole beside the tree in
// either connection mode; every page whose needed width fits the area shown
// without scrolling across, and the window as wide as the area when a page
// needs more. The real window starts at the size for its own screen, centred.
TEST_F(FrameTest, TheStartUpSizeShowsTheConnectPageAndEveryPageTheScreenHasRoomFor)
{
    WriteDefaultPam({"TRACKCFG=1", "TRACKTACHTYPE=2", "TRIGCFG=2", "NETHOSTTYPE1=3", "EIPCFG=1", "NETHOSTTYPE2=1",
                     "SYSKMCONFIG=1"});
    SaveSetting(kSettingsApp, "ScannerIP", "255.255.255.255", "Packing hall, north dock, belt 12");
    Start();
    ASSERT_FALSE(win->StartupFailed());
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    const QSize connect = win->ConnectPageWindowSize();
    const QSize widest = win->WidestPageWindowSize();
    EXPECT_TRUE(connect.isValid() && widest.isValid());

    const QRect screen = win->screen()->availableGeometry();
    EXPECT_EQ(win->size(), StartupWindowSize(kDrawnSize, connect, widest, screen.size()));
    // Centred (on the window's own size: the frame shows only with the
    // window), its top-left kept on the area when it is larger.
    const QPoint centred = screen.center() - QRect(QPoint(0, 0), win->size()).center();
    EXPECT_EQ(win->frameGeometry().topLeft(), QPoint(qMax(centred.x(), screen.left()), qMax(centred.y(), screen.top())));

    FailOnGuardSkip guard;
    win->mnuConfigSetupAdvanced_Click();
    auto* scroll = win->findChild<QScrollArea*>(QStringLiteral("pageScroll"));
    ASSERT_NE(scroll, nullptr);
    const auto scrollsAcross = [&] { return scroll->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn; };
    const auto size = [](QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); };
    QStringList faults;
    for (const QSize available : {QSize(1280, 1024), QSize(1024, 768)}) {
        const QString at = QStringLiteral(" (window %1 on %2 available)");
        const QSize start = StartupWindowSize(kDrawnSize, connect, widest, available);
        if (start.width() < kDrawnSize.width() || start.height() < kDrawnSize.height())
            faults << "smaller than drawn" + at.arg(size(start), size(available));
        if (!QRect(QPoint(), available).contains(QRect(QPoint(), start)))
            faults << "larger than the screen" + at.arg(size(start), size(available));
        win->resize(start);
        ASSERT_TRUE(WaitFor([&] { return win->size() == start; }));

        win->ShowPage(QStringLiteral("Connect"));
        auto* page = qobject_cast<frmConnection*>(win->CurrentPage());
        ASSERT_NE(page, nullptr);
        for (QRadioButton* mode : {page->NetWorkOpt, page->SerialOpt}) {
            QTest::mouseClick(mode, Qt::LeftButton);
            ASSERT_TRUE(mode->isChecked());
            if (scrollsAcross() || scroll->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
                faults << "the Connect page scrolls with " + mode->objectName() + at.arg(size(start), size(available));
        }
        for (const PageEntry& e : PageRegistry()) {
            win->ShowPage(e.key); // "Diagnostics" passes on to the monitor
            PageForm* shown = win->CurrentPage();
            ASSERT_NE(shown, nullptr) << e.key.toStdString();
            const int needed = win->WindowSizeFor(shown->MinimumPageSize()).width();
            if (needed <= available.width() && scrollsAcross())
                faults << QStringLiteral("%1 needs %2 px across and scrolls").arg(e.key).arg(needed) +
                              at.arg(size(start), size(available));
            if (needed > available.width() && start.width() != available.width())
                faults << QStringLiteral("%1 needs %2 px across, more than the screen has").arg(e.key).arg(needed) +
                              at.arg(size(start), size(available));
        }
        dialogs.clear();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}
