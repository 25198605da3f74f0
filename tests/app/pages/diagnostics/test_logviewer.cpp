// The log viewer: typed commands and their normalisation, single and
// multi-line listing, a refused exchange that leaves gRxSet alone, the saved
// list, the clipboard, and a page switch inside the wait.
#include "diag_fixture.h"

#include "connection/commlink.h"

#include "pages/diagnostics/frmlogviewer.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

class LogViewer : public DiagPageTest<frmLogViewer> {
protected:
    // The base SetUp has to run first, because the hook below is set on the fixture's link. The
    // hook replaces link->onSend for every test in this fixture unless a test sets its own.
    void SetUp() override
    {
        DiagPageTest<frmLogViewer>::SetUp();
        // Multi-line replies: header NAME=<n>, then the lines.
        link->onSend = [this](const QString& payload) {
            // section('=', 0, 0) keeps everything before the first '='. So "DISPMSGLOG=" gives
            // "DISPMSGLOG", and a payload with no '=' is kept whole.
            const QString name = payload.section('=', 0, 0);
            if (multi.contains(name)) {
                // The header frame carries the line count. Three table lines for DISPMSGLOG give
                // "DISPMSGLOG=3", which is the first row the listing test expects.
                QList<QByteArray> frames{BuildFrame((name + "=" + QString::number(multi[name].size())).toLatin1())};
                for (const QString& l : multi[name])
                    frames << BuildFrame(l.toLatin1());
                // The frames are copied into the posted lambda, so they outlive this call. They
                // are delivered later from the event loop, while the page is waiting, not from
                // inside the send.
                Post([frames] {
                    // The 0x06 byte goes first, as the acknowledgement, and only then the header
                    // and lines.
                    DeliverByte(0x06);
                    for (const QByteArray& f : frames)
                        DeliverFrame(f);
                });
                return;
            }
            // A command with no entry in the table gets the fixture's default answer.
            link->answer(payload);
        };
    }
    // Joins columns 0 and 1 of each top-level row with '|'. Listed reply rows show a single space
    // in column 0, while the CLEARALL row shows "1".
    QStringList Rows() const
    {
        QStringList out;
        for (int i = 0; i < page->LogListView->topLevelItemCount(); ++i)
            out << page->LogListView->topLevelItem(i)->text(0) + "|" + page->LogListView->topLevelItem(i)->text(1);
        return out;
    }
    // Clearing first keeps the new text from being appended to the previous command. Typing key by
    // key gives the page real key events before Send is clicked.
    void Type(const QString& text)
    {
        page->SendTxt->clear();
        QTest::keyClicks(page->SendTxt, text);
        page->SendBtn->click();
    }
    // Keyed by the command name before '=', with the lines to send after the header. An empty
    // table means every command gets the default answer.
    QHash<QString, QStringList> multi;
};

TEST(LogCommand, Normalisation)
{
    // In the expected outputs, letters are upper-cased and trailing blanks dropped. Blanks right
    // after a leading DISP are removed, but later inner blanks stay ("DiSp a b " gives "DISPA B").
    // A leading blank stops that removal (" disp x" gives " DISP X").
    struct Case {
        const char* typed;
        const char* sent;
    } cases[] = {{"disp  msglog ", "DISPMSGLOG"}, {"disp enet", "DISPENET"},     {"DiSp a b ", "DISPA B"},
                 {"clearall", "CLEARALL"},         {" disp x", " DISP X"},         {"headtype=1 a", "HEADTYPE=1 A"},
                 {"dis", "DIS"},                   {"disp", "DISP"}};
    for (const Case& c : cases)
        EXPECT_EQ(NormaliseLogCommand(QString::fromLatin1(c.typed)), QString::fromLatin1(c.sent)) << c.typed;
    // The check runs on the normalised form. Lower-case "disp", a leading blank and the short
    // "DIS" are all not multi-line.
    EXPECT_TRUE(IsMultiLineLogCommand("DISPX"));
    EXPECT_TRUE(IsMultiLineLogCommand("DUMPALL"));
    EXPECT_FALSE(IsMultiLineLogCommand(" DISP X"));
    EXPECT_FALSE(IsMultiLineLogCommand("disp"));
    EXPECT_FALSE(IsMultiLineLogCommand("DIS"));
}

TEST_F(LogViewer, TypedDispCommandListsHeaderAndLines)
{
    multi["DISPMSGLOG"] = {"  Boot =ok", "EMPTY", "Err 3=  x "};
    Show();
    Type("disp  msglog ");
    // The box shows the normalised text, and the payload is that text with "=" appended.
    EXPECT_EQ(page->SendTxt->text(), "DISPMSGLOG");
    EXPECT_EQ(Sent(), QStringList{"DISPMSGLOG="});
    // Blanks around a name are removed ("  Boot =ok" lists as "Boot=ok"). A value keeps its blanks
    // ("Err 3=  x "). A line with no '=' ("EMPTY") is listed unchanged.
    EXPECT_EQ(Rows(), (QStringList{" |DISPMSGLOG=3", " |Boot=ok", " |EMPTY", " |Err 3=  x "}));
    // After listing, the reply set is empty. Compare the destroyed-page test, where nothing lists
    // the lines and the count stays 3.
    EXPECT_EQ(gRxSet.Count, 0);
    EXPECT_EQ(gParams.Count, before.Count); // a DISP reply never becomes the working set
    EXPECT_EQ(ChangedNames(), QStringList{});
}

TEST_F(LogViewer, ButtonsAndSingleReplies)
{
    multi["DISPREADRATE"] = {"RATE=99%"};
    multi["DISPCOUNTS"] = {"A=1", "B=2"};
    Show();
    page->ReadRateBtn->click();
    EXPECT_EQ(Rows(), (QStringList{" |DISPREADRATE=1", " |RATE=99%"}));
    page->SymCntBtn->click();
    // Two rows before, three now (header plus A and B). The list is replaced by each reply, not
    // appended to, which would have given five.
    EXPECT_EQ(Rows().size(), 3);
    page->ClearBtn->click();
    EXPECT_EQ(Rows(), QStringList{"1|CLEARALL="}); // an empty value still shows "="
    Type("clearall");
    // A second CLEARALL still leaves one row, again because the list is replaced.
    EXPECT_EQ(Rows(), QStringList{"1|CLEARALL="});
    Type(" disp x");
    // The payload keeps its leading blank, but the listed row does not. replaceInStrings builds
    // the expected "1|DISP X=".
    EXPECT_EQ(Rows(), QStringList{"1| DISP X="}.replaceInStrings("| DISP", "|DISP"));
    EXPECT_EQ(Sent(), (QStringList{"DISPREADRATE=", "DISPCOUNTS=", "CLEARALL=", "CLEARALL=", " DISP X="}));
    Type("");
    EXPECT_EQ(Sent().size(), 5); // an empty box sends nothing
}

TEST_F(LogViewer, RefusedExchangeLeavesTheDumpBeingCollectedAlone)
{
    // While gLinkState is LinkCollecting, the button sends nothing and the four gRxSet entries
    // stay exactly as set.
    Show();
    // A dump is being collected: its header and first lines are in gRxSet.
    gLinkState = LinkCollecting;
    gRxSet.Names[0] = "DUMPALL";
    gRxSet.Values[0] = "5";
    gRxSet.Names[1] = "SCANMODEL";
    gRxSet.Values[1] = "S60";
    gRxSet.Count = 2;
    page->MsgLogBtn->click();
    EXPECT_EQ(Sent(), QStringList{});
    EXPECT_EQ(gRxSet.Count, 2);
    EXPECT_EQ(gRxSet.Names[0], "DUMPALL");
    EXPECT_EQ(gRxSet.Values[1], "S60");
    EXPECT_EQ(Rows(), QStringList{});

    // Not connected: the exchange says so, the reply set is kept.
    gLinkState = LinkIdle;
    gConnected = ConnNone;
    // An answer is queued for each dialog the step is expected to raise, so the not-connected
    // notice does not block the test.
    dialogs.answer(MsgResult::Ok);
    Type("disp x");
    EXPECT_EQ(dialogs.texts(), QStringList{"Not connected to Ovrin."});
    EXPECT_EQ(gRxSet.Count, 2);
    EXPECT_EQ(Rows(), QStringList{});
}

TEST_F(LogViewer, NoReplyListsNothing)
{
    Show();
    // Acknowledged, never answered: the 15-s reply wait runs out while the
    // manual clock moves on a second at a time.
    link->onSend = [](const QString&) { Post([] { DeliverByte(0x06); }); };
    // Each 1 ms tick moves the manual clock on 1000 ms. While the click blocks in its wait, about
    // fifteen ticks use up the 15 s reply wait.
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [this] { time.advance(1000); });
    clock.start(1);
    // A stale name left in gRxSet must not turn up as a row once the wait gives up.
    gRxSet.Names[0] = "OLD";
    page->MsgLogBtn->click();
    clock.stop();
    EXPECT_EQ(Rows(), QStringList{});
    EXPECT_EQ(gLinkState, LinkIdle);
}

TEST_F(LogViewer, LinkClosedInTheMiddleOfAListingSaysSoAndListsWhatCame)
{
    Show();
    // The header and one of three lines, then the scanner closes the link:
    // the wait ends at once (the manual clock never runs its dump timer).
    link->onSend = [](const QString&) {
        // All four steps run in one posted call: acknowledgement, header, one of the three
        // promised lines, then the close callback.
        Post([] {
            DeliverByte(0x06);
            DeliverFrame(BuildFrame("DISPMSGLOG=3"));
            DeliverFrame(BuildFrame("Boot=ok"));
            CommCallback(TESSWAY_LINK_CLOSED);
        });
    };
    dialogs.answer(MsgResult::Ok);
    page->MsgLogBtn->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"No reply received from the Ovrin."});
    // The header and the one line that arrived are still listed, even though the notice was shown.
    EXPECT_EQ(Rows(), (QStringList{" |DISPMSGLOG=3", " |Boot=ok"}));
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(gLinkState, LinkIdle);
    EXPECT_FALSE(exchange->DumpTimer->isActive());
}

TEST_F(LogViewer, SaveAndCopyHoldOnlyTheLinesEachEndedByCrLf)
{
    QTemporaryDir dir;
    multi["DISPCOUNTS"] = {"A=1", "B"};
    Show();
    dialogs.answer(MsgResult::Ok);
    page->mnuToolSaveLogView_Click();
    EXPECT_EQ(dialogs.texts(), QStringList{"Nothing needs to be saved."});
    EXPECT_EQ(dialogs.shown().last().icon, MsgIcon::Information);
    EXPECT_EQ(dialogs.shown().last().title, "Quorin");
    // "stale" proves that copying an empty list overwrites the clipboard rather than leaving it as
    // it was.
    QGuiApplication::clipboard()->setText("stale");
    page->mnuPopupCopy3->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ""); // an empty list leaves it empty

    page->SymCntBtn->click();
    const QString path = dir.filePath("view.log");
    // The old file is longer than the new content. The exact byte comparison below then shows it
    // is truncated, not overwritten in place.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older and much longer file that is replaced whole");
    old.close();
    dialogs.clear();
    dialogs.answer(MsgResult::Ok, path);
    page->mnuPopupSave3->trigger();
    EXPECT_EQ(dialogs.shown().last().title, "Save logview to disk");
    EXPECT_EQ(dialogs.shown().last().filter, "Log File (*.log)|*.log");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // "B" has no '=' and is still saved. Every line, the last one included, ends in CR LF.
    EXPECT_EQ(f.readAll(), QByteArray("DISPCOUNTS=2\r\nA=1\r\nB\r\n"));
    page->mnuPopupCopy3->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "DISPCOUNTS=2\r\nA=1\r\nB\r\n");
}

TEST_F(LogViewer, FailedSaveShowsAnErrorAndLeavesNoFile)
{
    QTemporaryDir dir;
    Show();
    page->ClearBtn->click();
    // The folder does not exist, so opening the file fails. That gives two dialogs: the file
    // dialog, then the error.
    const QString bad = dir.filePath("missing-folder/view.log");
    dialogs.answer(MsgResult::Ok, bad);
    dialogs.answer(MsgResult::Ok);
    page->mnuToolSaveLogView_Click();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.texts().last().endsWith(" while trying to open " + bad + " for writing."))
        << dialogs.texts().last().toStdString();
    EXPECT_EQ(dialogs.shown().last().icon, MsgIcon::Critical);
    EXPECT_EQ(dialogs.shown().last().title, "Error");
    EXPECT_FALSE(QFile::exists(bad));
}

TEST_F(LogViewer, PageDestroyedInsideTheWaitNeverCrashes)
{
    Show();
    // Header first, then a page switch, then the lines.
    link->onSend = [this](const QString&) {
        // The three posted steps run in order inside the click's wait: header, then deletion of
        // the page, then the two lines.
        Post([] {
            DeliverByte(0x06);
            DeliverFrame(BuildFrame("DISPMSGLOG=2"));
        });
        Post([this] { delete page.data(); });
        Post([] {
            DeliverFrame(BuildFrame("A=1"));
            DeliverFrame(BuildFrame("B=2"));
        });
    };
    page->MsgLogBtn->click();
    // page is a guarded pointer, so isNull shows the page really was deleted while the click was
    // still running.
    EXPECT_TRUE(page.isNull());
    QCoreApplication::processEvents();
    EXPECT_EQ(gLinkState, LinkIdle);
    // Three entries remain: the header plus the two lines, which arrived after the page was gone.
    EXPECT_EQ(gRxSet.Count, 3); // the lines still arrived; nobody listed them
}

TEST_F(LogViewer, ToolsMenuItemIsOfferedWhileShown)
{
    Show();
    // Showing the page enables the save item with 1. Leaving disables it with 0, and that is the
    // last host call made.
    EXPECT_TRUE(host.calls.contains("SetMenuItemEnabled(mnuToolSaveLogView,1)"));
    ASSERT_TRUE(Leave());
    EXPECT_EQ(host.calls.last(), "SetMenuItemEnabled(mnuToolSaveLogView,0)");
    EXPECT_EQ(ChangedNames(), QStringList{});
}

} // namespace
