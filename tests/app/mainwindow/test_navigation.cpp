#include "window_fixture.h"
#include "common/pageform.h"
#include "expected_pages.h"
#include "mainwindow/pageregistry.h"
#include "connection/rxstate.h"
#include "pages/diagnostics/frmscanmonitor.h"
#include "mainwindow/splitter.h"

#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include <QPushButton>
#include <QTest>

namespace {
// Every node met on a walk with step (Next or Previous) from the node of
// start, until the selection stops moving; pages, when given, collects the
// page shown after each step.
QStringList walk(frmMDIMain* w, const char* start, void (frmMDIMain::*step)(), QStringList* pages = nullptr)
{
    QStringList keys;
    w->SelectTreeKey(start);
    w->ShowPage(start);
    keys << w->SelectedTreeKey();
    for (int i = 0; i < 40; ++i) {
        const QString before = w->SelectedTreeKey();
        (w->*step)();
        if (w->SelectedTreeKey() == before)
            break;
        keys << w->SelectedTreeKey();
        if (pages)
            *pages << w->CurrentPageName();
    }
    return keys;
}

// Every node of the tree in wizard order, by walking Next from the first node.
QStringList walkNext(frmMDIMain* w, QStringList* pages = nullptr)
{
    return walk(w, "Connect", &frmMDIMain::NavigateNext, pages);
}

QStringList walkPrevious(frmMDIMain* w) { return walk(w, "UpdateFirmware", &frmMDIMain::NavigatePrevious); }

// The values that the tracking, laser and code-reconstruction pages convert:
// a set without them fails those pages' loads ("Error loading values.").
const QStringList kScanningPageLines = {"TRACKTACHTYPE=0", "TRACKTACHINCH=8", "TRACKTACHSPEED=300",
                                        "TRACKTACHBOX=96", "TRACKTACHCOMPUTE=0", "TRACKSCANDIR=0",
                                        "TRACKXMITEDGE=0", "LASERFACETS=10", "LASERMTRSPD=1000",
                                        "LASERCFG=15", "LASERTRIG=0", "SCANBUTTONS=1", "JWBSEARCH=4"};

// Appends those values to the working set.
void addScanningPageValues()
{
    for (const QString& line : kScanningPageLines) {
        gParams.Names[gParams.Count] = line.section('=', 0, 0);
        gParams.Values[gParams.Count++] = line.section('=', 1);
    }
}
} // namespace

using Navigation = StartedFrameTest;

TEST_F(Navigation, NextWalksTheWholeTreeInBothModes)
{
    // Standard mode: the Diagnostics folder moves straight on to its first
    // child, so its key is never left selected by a walk.
    const QStringList optional = {"Message0", "Tracking"};
    QStringList standard = ExpectedKeys(optional);
    standard.removeAll("Diagnostics");
    addScanningPageValues();
    QStringList pages;
    EXPECT_EQ(walkNext(win.get(), &pages), standard);
    EXPECT_EQ(pages.back(), "frmFerrovin");
    EXPECT_TRUE(pages.contains("frmScanMonitor"));
    EXPECT_FALSE(pages.contains("frmDiagnostics"));

    win->mnuConfigSetupAdvanced_Click();
    QStringList advanced = ExpectedKeys(optional + QStringList{"UserDefinedModChecks", "JWB"});
    advanced.removeAll("Diagnostics");
    EXPECT_EQ(walkNext(win.get()), advanced);
    // The one box of the walk: the scan monitor's port choice at load without a scanner.
    QStringList texts = dialogs.texts();
    texts.removeAll("Not connected to Ovrin.");
    EXPECT_TRUE(texts.isEmpty()) << texts.join(" | ").toStdString();
}

TEST_F(Navigation, PreviousWalksBackInBothModes)
{
    const QStringList back = {"UpdateFirmware", "LogViewer", "ScannerMonitor", "Diagnostics"};
    // Previous on ScannerMonitor selects Diagnostics, whose page moves
    // straight back to ScannerMonitor: the walk stops there.
    QStringList got = walkPrevious(win.get());
    EXPECT_EQ(got.mid(0, 3), back.mid(0, 3));
    EXPECT_EQ(win->SelectedTreeKey(), "ScannerMonitor");
    EXPECT_EQ(win->CurrentPageName(), "frmScanMonitor");

    for (bool advanced : {false, true}) {
        if (advanced)
            win->mnuConfigSetupAdvanced_Click();
        // From Save/Retrieve back to the first node.
        win->SelectTreeKey("Save/RetrieveSettings");
        win->ShowPage("Save/RetrieveSettings");
        QStringList keys;
        for (int i = 0; i < 30; ++i) {
            win->NavigatePrevious();
            keys << win->SelectedTreeKey();
            if (keys.back() == "Connect")
                break;
        }
        EXPECT_EQ(keys.front(), advanced ? "JWB" : "Tracking");
        EXPECT_EQ(keys.back(), "Connect");
        EXPECT_EQ(keys.at(keys.size() - 2), "Modify");
        EXPECT_EQ(win->CurrentPageName(), "frmConnection");
    }
}

TEST_F(Navigation, EdgesOfTheWalk)
{
    // Next on the last node changes nothing.
    win->SelectTreeKey("UpdateFirmware");
    win->ShowPage("UpdateFirmware");
    QPointer<PageForm> page = win->CurrentPage();
    win->NavigateNext();
    EXPECT_EQ(win->SelectedTreeKey(), "UpdateFirmware");
    EXPECT_EQ(win->CurrentPage(), page.data());

    // Previous on Connect shows the Connect page afresh.
    win->SelectTreeKey("Connect");
    win->ShowPage("Connect");
    page = win->CurrentPage();
    win->NavigatePrevious();
    Flush();
    EXPECT_EQ(win->SelectedTreeKey(), "Connect");
    EXPECT_EQ(win->CurrentPageName(), "frmConnection");
    EXPECT_TRUE(page.isNull()); // the old instance was unloaded

    // Next from Save/Retrieve shows Diagnostics, which moves on to ScannerMonitor.
    win->SelectTreeKey("Save/RetrieveSettings");
    win->ShowPage("Save/RetrieveSettings");
    EXPECT_FALSE(win->CurrentPage()->cmdNext->isEnabled());
    EXPECT_FALSE(win->CurrentPage()->cmdReset->isEnabled());
    win->NavigateNext();
    EXPECT_EQ(win->SelectedTreeKey(), "ScannerMonitor");
    EXPECT_EQ(win->CurrentPageName(), "frmScanMonitor");
    EXPECT_EQ(win->CurrentPage()->fraNavigate, nullptr);
}

// The start page has no node: from it Next goes to the first node and
// Previous to the last.
TEST_F(Navigation, FromTheStartPageAWalkStartsAtTheFirstOrLastNode)
{
    ASSERT_FALSE(win->TreeNodeSelected());
    ASSERT_EQ(win->CurrentPageName(), "frmStart");
    win->NavigateNext();
    EXPECT_EQ(win->SelectedTreeKey(), "Connect");
    EXPECT_EQ(win->CurrentPageName(), "frmConnection");

    win.reset();
    Flush();
    Start();
    ASSERT_EQ(win->CurrentPageName(), "frmStart");
    win->NavigatePrevious();
    EXPECT_EQ(win->SelectedTreeKey(), "UpdateFirmware");
    EXPECT_EQ(win->CurrentPageName(), "frmFerrovin");
}

TEST_F(Navigation, StartPageButtons)
{
    PageForm* start = win->CurrentPage();
    ASSERT_EQ(start->FormName(), "frmStart");
    EXPECT_FALSE(start->cmdPrevious->isEnabled());
    EXPECT_FALSE(start->cmdReset->isEnabled());
    start->cmdNext->click();
    EXPECT_EQ(win->CurrentPageName(), "frmConnection");
}

TEST_F(Navigation, SharedFormIsReloadedWithTheNewCaption)
{
    SetParamValue("SCANEXPAND", "1", gParams);
    win->UpdateOptionTree();
    ASSERT_TRUE(win->TreeNodeExists("SerialComm2"));
    win->SelectTreeKey("SerialComm1");
    win->ShowPage("SerialComm1");
    QPointer<PageForm> first = win->CurrentPage();
    EXPECT_EQ(first->windowTitle(), "COM1");
    win->NavigateNext(); // Message0
    win->NavigateNext(); // SerialComm2
    Flush();
    ASSERT_EQ(win->SelectedTreeKey(), "SerialComm2");
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(win->CurrentPageName(), "frmSerialComm");
    EXPECT_EQ(win->CurrentPage()->windowTitle(), "COM2");
    win->ShowPage("Message3");
    EXPECT_EQ(win->CurrentPage()->windowTitle(), "MESSAGE3");
}

TEST_F(Navigation, UnknownKeyShowsTheSamePageAfresh)
{
    win->SelectTreeKey("MatchCodes");
    win->ShowPage("MatchCodes");
    QPointer<PageForm> before = win->CurrentPage();
    win->ShowPage("NoSuchKey");
    Flush();
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(win->CurrentPageName(), "frmMatchCodes");
}

TEST_F(Navigation, TheLaserDofKeyShowsItsPageWithoutANode)
{
    ASSERT_FALSE(win->TreeNodeExists("LaserDOF"));
    win->ShowPage("LaserDOF");
    EXPECT_EQ(win->CurrentPageName(), "frmLaserDOF");
    EXPECT_FALSE(win->TreeNodeExists("LaserDOF"));
    win->mnuConfigSetupStandard_Click(); // off it, as off the other Advanced pages
    EXPECT_EQ(win->CurrentPageName(), "frmSaveRetrieve");
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join(" | ").toStdString();
}

TEST_F(Navigation, EmptyWorkingSetSaysErrorLoadingValues)
{
    ClearParamSet(gParams);
    for (const PageEntry& e : PageRegistry()) {
        dialogs.clear();
        win->ShowPage(e.key);
        const bool holds = win->CurrentPage() && win->CurrentPage()->HasLoadFormValues();
        if (e.key == "Diagnostics")
            continue; // moves on to its child at once
        EXPECT_EQ(dialogs.texts().contains("Error loading values."), holds) << e.key.toStdString();
    }
}

TEST_F(Navigation, LoadDispatcherLeavesPagesWithoutValuesAlone)
{
    win->ShowPage("Connect");
    PageForm* page = win->CurrentPage();
    page->resize(10, 10);
    win->LoadCurrentPageValues();
    EXPECT_EQ(page->size(), QSize(10, 10));
    win->ShowPage("TriggerRelays");
    page = win->CurrentPage();
    page->resize(10, 10);
    win->LoadCurrentPageValues();
    EXPECT_EQ(page->size(), win->PageArea()->size());
}

TEST_F(Navigation, TreeClickAndKeySwitchPagesButCodeSelectionDoesNot)
{
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    // Selecting by code: no switch.
    win->SelectTreeKey("MatchCodes");
    EXPECT_EQ(win->CurrentPageName(), "frmStart");
    // A user's click on a node: its page.
    QTreeWidgetItem* item = win->treOptions->currentItem();
    const QRect r = win->treOptions->visualItemRect(item);
    QTest::mouseClick(win->treOptions->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(win->CurrentPageName(), "frmMatchCodes");
    // A key that moves the selection: the new node's page.
    QTest::keyClick(win->treOptions, Qt::Key_Down);
    EXPECT_EQ(win->SelectedTreeKey(), "SerialComm1");
    EXPECT_EQ(win->CurrentPageName(), "frmSerialComm");
    // Removing the selected node by code leaves the page shown.
    win->SelectTreeKey("Message0");
    win->ShowPage("Message0");
    SetParamValue("MSG0FORMAT", "1", gParams);
    win->UpdateOptionTree();
    EXPECT_FALSE(win->TreeNodeExists("Message0"));
    EXPECT_EQ(win->CurrentPageName(), "frmMessage");
}

// A click on a folder's expand button only opens or closes the folder: it is
// not a click on the node, so the page stays (the Diagnostics folder would
// otherwise move straight on to the scan monitor).
TEST_F(Navigation, ExpandButtonClickKeepsThePage)
{
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    for (const char* folder : {"Modify", "Diagnostics"}) {
        QTreeWidgetItem* item = nullptr;
        for (int i = 0; i < win->treOptions->topLevelItemCount(); ++i) {
            if (win->treOptions->topLevelItem(i)->text(0) == QLatin1String(folder))
                item = win->treOptions->topLevelItem(i);
        }
        ASSERT_NE(item, nullptr);
        const bool wasExpanded = item->isExpanded();
        const QRect r = win->treOptions->visualItemRect(item);
        ASSERT_GT(r.left(), 0);
        QTest::mouseClick(win->treOptions->viewport(), Qt::LeftButton, {}, QPoint(r.left() / 2, r.center().y()));
        EXPECT_NE(item->isExpanded(), wasExpanded) << folder;
        EXPECT_EQ(win->CurrentPageName(), "frmStart") << folder;
        EXPECT_FALSE(win->TreeNodeSelected()) << folder;
    }
    // A click on the node's text still shows its page.
    QTreeWidgetItem* modify = win->treOptions->topLevelItem(1);
    QTest::mouseClick(win->treOptions->viewport(), Qt::LeftButton, {}, win->treOptions->visualItemRect(modify).center());
    EXPECT_EQ(win->CurrentPageName(), "frmModify");
}

// A double-click on a node is one click on it: Diagnostics shows its first
// child, not the one after it.
TEST_F(Navigation, DoubleClickIsOneNodeClick)
{
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    QTreeWidgetItem* diag = win->treOptions->topLevelItem(3);
    ASSERT_EQ(diag->text(0), "Diagnostics");
    // What a double-click delivers: press, release, press, double-click, release.
    QWidget* vp = win->treOptions->viewport();
    const QPointF at = win->treOptions->visualItemRect(diag).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonPress,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent ev(type, at, vp->mapToGlobal(at), Qt::LeftButton,
                       type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(vp, &ev);
    }
    EXPECT_EQ(win->SelectedTreeKey(), "ScannerMonitor");
    EXPECT_EQ(win->CurrentPageName(), "frmScanMonitor");
}

TEST_F(Navigation, StandardModeLeavesTheJwbPage)
{
    win->mnuConfigSetupAdvanced_Click();
    win->SelectTreeKey("JWB");
    win->ShowPage("JWB");
    ASSERT_EQ(win->CurrentPageName(), "frmJwb");
    win->mnuConfigSetupStandard_Click();
    EXPECT_EQ(win->CurrentPageName(), "frmSaveRetrieve");
    EXPECT_EQ(win->SelectedTreeKey(), "Save/RetrieveSettings");
    EXPECT_FALSE(win->TreeNodeExists("JWB"));

    win->SelectTreeKey("TriggerRelays");
    win->ShowPage("TriggerRelays");
    win->mnuConfigSetupAdvanced_Click();
    EXPECT_TRUE(win->CurrentPage()->cmdNext->isEnabled());
    win->mnuConfigSetupStandard_Click();
    EXPECT_FALSE(win->CurrentPage()->cmdNext->isEnabled());
}

TEST_F(Navigation, SwitchInsideAWaitLoopIsSafe)
{
    // A page switch that happens while an earlier switch waits in a box: the
    // box answer runs ShowPage again from inside the first one.
    win->SelectTreeKey("Connect");
    win->ShowPage("Connect");
    ClearParamSet(gParams);
    int nested = 0;
    setDialogResponder([&](const DialogRequest& req) {
        if (req.text == "Error loading values." && nested++ == 0)
            win->ShowPage("LogViewer"); // switch while the first page's box is open
        DialogAnswer a;
        return a;
    });
    win->ShowPage("MatchCodes");
    setDialogResponder({});
    Flush();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(win->CurrentPageName(), "frmLogViewer");
    int visible = 0;
    for (PageForm* p : win->PageArea()->findChildren<PageForm*>())
        visible += p->isHidden() ? 0 : 1;
    EXPECT_EQ(visible, 1);
}

// Frames that arrive while no exchange waits, as the receive callback hands them on.
TEST_F(Navigation, IdleFramesReachTheScanMonitor)
{
    ASSERT_EQ(gLinkState, LinkIdle);
    DispatchRxFrame("DIAGLED", "1"); // not shown: dropped
    win->SelectTreeKey("ScannerMonitor");
    win->ShowPage("ScannerMonitor");
    auto* mon = qobject_cast<frmScanMonitor*>(win->CurrentPage());
    ASSERT_NE(mon, nullptr);
    DispatchRxFrame("diagled", "1");
    EXPECT_EQ(mon->LastMessage(), "");
    DispatchRxFrame("DIAGBARCODE", "12345");
    EXPECT_EQ(mon->LastMessage(), "DIAGBARCODE=12345");
}

TEST_F(Navigation, LogViewerOffersItsSaveCommandWhileShown)
{
    EXPECT_FALSE(win->Item("mnuToolSaveLogView")->isEnabled());
    win->ShowPage("LogViewer");
    EXPECT_TRUE(win->Item("mnuToolSaveLogView")->isEnabled());
    win->ShowPage("UpdateFirmware");
    EXPECT_FALSE(win->Item("mnuToolSaveLogView")->isEnabled());
}

TEST_F(Navigation, IdleFrameThroughTheReceiveCallback)
{
    win->SelectTreeKey("ScannerMonitor");
    win->ShowPage("ScannerMonitor");
    auto* mon = qobject_cast<frmScanMonitor*>(win->CurrentPage());
    ASSERT_NE(mon, nullptr);
    const QByteArray payload = "MONITOR=77";
    const QByteArray header = "1000";
    uint8_t x = 0;
    for (char c : header + payload)
        x ^= uint8_t(c);
    const QByteArray bytes = "\x02" + header + payload + QByteArray::number(x, 16).rightJustified(2, '0').toUpper() + "\x03";
    std::memset(gRxBuf, 0, 512);
    std::memcpy(gRxBuf, bytes.constData(), size_t(bytes.size()));
    gLinkState = LinkIdle;
    CommCallback(bytes.size());
    EXPECT_EQ(mon->LastMessage(), "MONITOR=77");
}

TEST_F(Navigation, SplitterDragIsClampedAndRelaysTheWindowOut)
{
    cSplitDDC* split = win->Splitter();
    ASSERT_NE(split, nullptr);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(split->Border(i), 32);
    EXPECT_THROW(split->Border(0), std::out_of_range);
    EXPECT_THROW(split->SetBorder(5, 1), std::out_of_range);

    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    QWidget* client = win->centralWidget();
    auto send = [&](QWidget* target, QEvent::Type type, QPoint pos) {
        QMouseEvent ev(type, QPointF(pos), target->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                       type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &ev);
    };
    // Beyond the right limit: the bar stops 32 pixels inside the client area.
    send(win->picSplitter, QEvent::MouseButtonPress, QPoint(2, 10));
    ASSERT_TRUE(split->Dragging());
    send(client, QEvent::MouseMove, QPoint(client->width() + 50, 40));
    EXPECT_EQ(split->LastLine().width(), 5); // at the limit the line is one pixel wider
    send(client, QEvent::MouseButtonRelease, QPoint(client->width() + 50, 40));
    EXPECT_FALSE(split->Dragging());
    const int limitX = client->width() - 32;
    EXPECT_EQ(win->picSplitter->x(), limitX - 2);
    EXPECT_EQ(win->picMenuTree->width(), limitX - 2 + win->picSplitter->width());
    EXPECT_EQ(win->PageArea()->mapTo(client, QPoint(0, 0)).x(), win->picMenuTree->width());

    // A drop inside the limits: the bar's left edge 2 pixels left of the pointer.
    send(win->picSplitter, QEvent::MouseButtonPress, QPoint(2, 10));
    send(client, QEvent::MouseButtonRelease, QPoint(300, 40));
    EXPECT_EQ(win->picSplitter->x(), 298);
    EXPECT_EQ(win->treOptions->width(), 298); // the tree ends where the bar begins
    // Moves while idle do nothing.
    send(client, QEvent::MouseMove, QPoint(100, 40));
    EXPECT_EQ(win->picSplitter->x(), 298);

    // Widening the window moves the clock and widens the progress bar.
    win->resize(win->width() + 100, win->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(win->ClockTxt->geometry().right() + 1, win->width());
    EXPECT_EQ(win->RetrieveSavePgsBar->width(), int(win->width() * 0.3));
    EXPECT_EQ(win->picSplitter->x(), 298);
}

// With every optional node present the wizard walk visits every node in the
// tree's order (Diagnostics moves on to its first child at once), and
// Previous walks the same way back.
TEST_F(FrameTest, WalkOverTheFullTree)
{
    QStringList lines = {"SCANARMREV=42", "SCANOPTIONS=1", "MSG0FORMAT=0", "MSG1FORMAT=2", "MSG2FORMAT=0",
                         "MSG3FORMAT=2", "SYSKMCONFIG=1", "NETHOSTTYPE1=3", "SCANEXPAND=1", "CODE0TYPE=2",
                         "CODE0MODCHK=0", "CODE1TYPE=3", "CODE1MODCHK=3", "SCANIGNRFNC=0", "CODE0GROUP=1",
                         "CODE1GROUP=1"};
    for (int n = 2; n <= 9; ++n)
        lines << QStringLiteral("CODE%1TYPE=0").arg(n);
    WritePam(ShippedPamWith(lines));
    Start();
    ASSERT_FALSE(win->StartupFailed());
    win->mnuConfigSetupAdvanced_Click();
    QStringList all;
    for (const ExpectedNode& n : ExpectedTree())
        all << n.key;
    ASSERT_EQ(win->TreeKeys(), all);

    QStringList pages;
    QStringList forward = all;
    forward.removeAll("Diagnostics");
    EXPECT_EQ(walkNext(win.get(), &pages), forward);
    for (int i = 1; i < forward.size(); ++i)
        EXPECT_EQ(pages.at(i - 1), FindPageEntry(forward.at(i))->formName) << forward.at(i).toStdString();

    // Back from the last child of Modify to Connect.
    win->SelectTreeKey("Save/RetrieveSettings");
    win->ShowPage("Save/RetrieveSettings");
    QStringList back;
    for (qsizetype i = 0; i < all.size() && win->SelectedTreeKey() != "Connect"; ++i) {
        win->NavigatePrevious();
        back << win->SelectedTreeKey();
    }
    QStringList expectedBack = all.mid(0, all.indexOf("Save/RetrieveSettings"));
    std::reverse(expectedBack.begin(), expectedBack.end());
    EXPECT_EQ(back, expectedBack);
    // The scan monitor's port choice at load says that no scanner is connected.
    QStringList texts = dialogs.texts();
    texts.removeAll("Not connected to Ovrin.");
    EXPECT_TRUE(texts.isEmpty()) << texts.join(" | ").toStdString();
}
