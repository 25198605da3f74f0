// The tree's selection follows the page shown, whoever shows it; only a left
// click moves it; the rows keep one height; the splitter bar stays off the
// tree's scroll bar and can be seen.
#include "common/pageform.h"
#include "expected_pages.h"
#include "window_fixture.h"
#include "mainwindow/pageregistry.h"

#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QTreeWidgetItemIterator>

namespace {
QTreeWidgetItem* ItemOf(frmMDIMain* w, const QString& key)
{
    for (QTreeWidgetItemIterator it(w->treOptions); *it; ++it) {
        if (TreeItemKey(*it) == key)
            return *it;
    }
    return nullptr;
}

QPoint CentreOf(frmMDIMain* w, const QString& key) { return w->treOptions->visualItemRect(ItemOf(w, key)).center(); }
} // namespace

using TreeSelection = StartedFrameTest;

TEST_F(TreeSelection, EveryShownPageSelectsItsOwnNode)
{
    // The start page's Next: Connect selected, so the next walk goes on from it.
    win->CurrentPage()->cmdNext->click();
    EXPECT_EQ(win->CurrentPageName(), "frmConnection");
    EXPECT_EQ(win->SelectedTreeKey(), "Connect");
    win->CurrentPage()->cmdNext->click();
    EXPECT_EQ(win->SelectedTreeKey(), "Modify");
    EXPECT_EQ(win->CurrentPageName(), "frmModify");

    // Any page shown by key, wherever the selection stood (Diagnostics moves
    // on to its first child).
    for (const QString& key : win->TreeKeys()) {
        win->SelectTreeKey("Connect");
        win->ShowPage(key);
        EXPECT_EQ(win->SelectedTreeKey(), key == "Diagnostics" ? QString("ScannerMonitor") : key);
    }
    // The Connect command.
    win->SelectTreeKey("MatchCodes");
    win->Item("mnuConfigConnect")->trigger();
    EXPECT_EQ(win->SelectedTreeKey(), "Connect");
}

TEST_F(TreeSelection, WalkWithoutSelectionStartsFromTheShownPage)
{
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    win->treOptions->expandAll();
    QCoreApplication::processEvents();
    // A click on a node, then on blank tree space below the last node.
    QTest::mouseClick(win->treOptions->viewport(), Qt::LeftButton, {}, CentreOf(win.get(), "MatchCodes"));
    ASSERT_EQ(win->CurrentPageName(), "frmMatchCodes");
    QTest::mouseClick(win->treOptions->viewport(), Qt::LeftButton, {},
                      QPoint(5, win->treOptions->viewport()->height() - 3));
    EXPECT_EQ(win->CurrentPageName(), "frmMatchCodes");
    win->NavigateNext();
    EXPECT_EQ(win->SelectedTreeKey(), "SerialComm1");
    EXPECT_EQ(win->CurrentPageName(), "frmSerialComm");

    win->treOptions->clearSelection();
    win->NavigatePrevious();
    EXPECT_EQ(win->SelectedTreeKey(), "MatchCodes");
    EXPECT_EQ(win->CurrentPageName(), "frmMatchCodes");

    // The shown page's node removed (its format no longer shown): the walk
    // goes on from where it stood.
    win->ShowPage("Message0");
    ASSERT_EQ(win->SelectedTreeKey(), "Message0");
    SetParamValue("MSG0FORMAT", "1", gParams);
    win->UpdateOptionTree();
    ASSERT_FALSE(win->TreeNodeExists("Message0"));
    ASSERT_FALSE(win->TreeNodeSelected());
    win->NavigateNext();
    EXPECT_EQ(win->SelectedTreeKey(), "NetworkSettings");
    win->ShowPage("Message0");
    EXPECT_FALSE(win->TreeNodeSelected());
    win->NavigatePrevious();
    EXPECT_EQ(win->SelectedTreeKey(), "SerialComm1");
    EXPECT_EQ(win->CurrentPageName(), "frmSerialComm");
}

// The window's node switches place their nodes in treOptions behind their
// anchors, as the rules do, and leave every other node where it is.
TEST_F(TreeSelection, TheWindowsNodeSwitchesPlaceTheirNodesBehindTheirAnchors)
{
    const QStringList start = {"Message0", "Tracking"};
    ASSERT_EQ(win->TreeKeys(), ExpectedKeys(start));
    win->ShowModChecksNode(true);
    EXPECT_EQ(win->TreeKeys(), ExpectedKeys(start + QStringList{"UserDefinedModChecks"}));
    win->ShowBarcodeGroupsNode(true);
    win->ShowKeltMonitorNode(true);
    EXPECT_EQ(win->TreeKeys(),
              ExpectedKeys(start + QStringList{"KeltMonitorConfig", "BarcodeGroups", "UserDefinedModChecks"}));
    win->ShowModChecksNode(false);
    win->ShowKeltMonitorNode(false);
    EXPECT_EQ(win->TreeKeys(), ExpectedKeys(start + QStringList{"BarcodeGroups"}));
    // The rebuild from the set (one code in use, Standard mode) takes it away.
    win->UpdateOptionTree();
    EXPECT_EQ(win->TreeKeys(), ExpectedKeys(start));
}

TEST_F(TreeSelection, OnlyALeftClickMovesTheSelection)
{
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    win->treOptions->expandAll();
    QCoreApplication::processEvents();
    QWidget* vp = win->treOptions->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, CentreOf(win.get(), "MatchCodes"));
    ASSERT_EQ(win->SelectedTreeKey(), "MatchCodes");
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mouseClick(vp, button, {}, CentreOf(win.get(), "TriggerRelays"));
        QTest::mouseDClick(vp, button, {}, CentreOf(win.get(), "Connect"));
        EXPECT_EQ(win->SelectedTreeKey(), "MatchCodes");
        EXPECT_EQ(win->CurrentPageName(), "frmMatchCodes");
        EXPECT_TRUE(ItemOf(win.get(), "TriggerRelays")->icon(0).isNull()); // no check picture
    }
    win->NavigateNext();
    EXPECT_EQ(win->SelectedTreeKey(), "SerialComm1");
}

TEST_F(TreeSelection, EveryRowHasTheSameHeight)
{
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    win->treOptions->expandAll();
    auto heights = [&] {
        QSet<int> h;
        for (const QString& key : win->TreeKeys())
            h.insert(win->treOptions->visualItemRect(ItemOf(win.get(), key)).height());
        return h;
    };
    EXPECT_EQ(heights().size(), 1);
    // A child with its check picture.
    win->ShowPage("MatchCodes");
    QCoreApplication::processEvents();
    EXPECT_FALSE(ItemOf(win.get(), "MatchCodes")->icon(0).isNull());
    EXPECT_EQ(heights().size(), 1);
}

TEST_F(TreeSelection, SplitterBarIsSeenAndNeverOverTheScrollBar)
{
    win->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    // A window too low for the expanded tree: the tree scrolls.
    win->treOptions->expandAll();
    win->resize(win->width(), 260);
    QCoreApplication::processEvents();
    QScrollBar* sb = win->treOptions->verticalScrollBar();
    ASSERT_TRUE(sb->isVisible());
    const QRect bar = win->picSplitter->geometry();
    const QRect scroll(sb->mapTo(win->picMenuTree, QPoint(0, 0)), sb->size());
    EXPECT_FALSE(bar.intersects(scroll)) << "bar x " << bar.x() << ", scroll bar x " << scroll.x() << " to "
                                         << scroll.right();
    // The bar stays where it is drawn, at the panel's right edge.
    EXPECT_EQ(bar.right() + 1, win->picMenuTree->width());

    // Drawn: the bar shows more than the plain background behind it.
    const QImage img = win->picSplitter->grab().toImage();
    QSet<QRgb> colours;
    for (int x = 0; x < img.width(); ++x)
        colours.insert(img.pixel(x, img.height() / 2));
    EXPECT_GE(colours.size(), 2);
}
