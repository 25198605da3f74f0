// Full retrieve, full save, ScanCmd and the failed-save list, against the
// in-process scanner with the main window's timers on manual time.
#include "connection_fixture.h"
#include "connection/exchange.h"
#include "mainwindow/paramcompare.h"
#include "connection/retrieve.h"
#include "connection/save.h"
#include "connection/scannercommands.h"

#include "connection/commlink.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>
#include <QGroupBox>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The same three name/value pairs serve as the scanner's stored parameters in some tests and as a
// working set to save in others.
QList<QPair<QString, QString>> ThreeParams()
{
    return {{"SCANARMREV", "42"}, {"MSG0FORMAT", "1"}, {"SCANNAME", "line 4"}};
}

// Closes the failed-save list once it is up and records its rows.
struct FailedListWatcher {
    // One entry per row of the list, holding the first four columns as cellText gives them.
    QList<QStringList> rows;
    QString caption;
    QStringList headers;
    // True when the OK button, both comparison frames and the ignore-identical checkbox are all
    // hidden. In that state the form shows a list of failures instead of a comparison.
    bool compareHidden = false;
    // Counts the ticks that found the list up. The tests expect exactly one, because the same tick
    // closes the list.
    int shown = 0;
    QTimer poll;
    FailedListWatcher()
    {
        // A 1 ms poll keeps firing while SaveParamsToScanner blocks in the list's modal loop, so
        // the handler catches the list as soon as it opens.
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto* w = qobject_cast<frmParamCompare*>(QApplication::activeModalWidget());
            // Ticks that fire before the list is up, or after it has closed, do nothing.
            if (!w)
                return;
            ++shown;
            // The rows are cleared at each sighting, so a second showing would replace them
            // instead of adding to them.
            rows.clear();
            for (int r = 0; r < w->ResultListView->topLevelItemCount(); ++r) {
                QStringList row;
                for (int c = 0; c < 4; ++c)
                    row << w->cellText(r, c);
                rows << row;
            }
            caption = w->Frame3->title();
            headers.clear();
            // Five headers are read although each row copies only four columns. The fifth header
            // is expected to be empty.
            for (int c = 0; c < 5; ++c)
                headers << w->ResultListView->headerItem()->text(c);
            compareHidden = w->ParamCompOKBtn->isHidden() && w->Frame1->isHidden() && w->Frame2->isHidden()
                && w->IgnoreIdenticalChk->isHidden();
            // Cancel ends the modal loop, so the save call returns to the test.
            w->ParamCompCancelBtn->click();
        });
        poll.start();
    }
};

// The revision "41.9" is below 42, so gFwRev42 comes out false. The retrieved set holds four
// entries: a header whose value is the entry count, 3, followed by the three parameters.
TEST_F(ConnectionTest, RetrieveFillsBothSetsAndChecksRevision)
{
    link->params = {{"SCANARMREV", "41.9"}, {"TRACKSCANNEAR", "20"}, {"TRACKSCANFAR", "60"}};
    services->treeSelected = true;
    EXPECT_TRUE(RetrieveAllFromScanner());
    EXPECT_EQ(gParams.Count, 4);
    EXPECT_EQ(gParams.Values[0], QStringLiteral("3"));
    EXPECT_EQ(gScannerParams.Names[3], QStringLiteral("TRACKSCANFAR"));
    EXPECT_FALSE(gFwRev42);
    // Each window hook runs exactly once per retrieve. Afterwards the busy flag and the progress
    // value are back to their idle values.
    EXPECT_EQ(services->refreshAllCount, 1);
    EXPECT_EQ(services->updateTreeCount, 1);
    EXPECT_EQ(services->loadPageCount, 1);
    EXPECT_FALSE(services->busy);
    EXPECT_EQ(services->progressLook, 0);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Right after a retrieve, the working set matches the reference copy. Index 2 is
    // TRACKSCANNEAR, so changing it from 20 to 21 counts as a change.
    EXPECT_FALSE(IsAnyChangeOfParam());
    gParams.Values[2] = QStringLiteral("21");
    EXPECT_TRUE(IsAnyChangeOfParam());
}

// The scanner answers one entry only. The test clock is then moved from inside the event loop: at
// 29999 ms the link is still collecting, and the 30000th ms ends the dump.
TEST_F(ConnectionTest, RetrieveCutOffByDumpTimerReportsSuccessAndKeepsWorkingSet)
{
    FillSet(gParams, {{"KEEP", "1"}});
    link->params = ThreeParams();
    link->dumpStopAfter = 1;
    link->onSend = [&](const QString& p) {
        link->answer(p);
        Post([&] {
            time.advance(29999);
            EXPECT_EQ(gLinkState, LinkCollecting);
            time.advance(1);
        });
    };
    EXPECT_TRUE(RetrieveAllFromScanner());
    // The cut-off retrieve leaves the working set alone, so KEEP, filled in beforehand, is still
    // entry 1.
    EXPECT_EQ(gParams.Names[1], QStringLiteral("KEEP"));
    EXPECT_EQ(gLinkState, LinkIdle);
    // The retrieve itself says nothing; the next clock tick reports.
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // One further 500 ms tick delivers the single dump report together with its box.
    time.advance(500);
    QCoreApplication::processEvents();
    EXPECT_EQ(services->dumpReports, 1);
    EXPECT_EQ(dialogs.shown().size(), 1);
}

// After one answered entry, the posted event drops the connection. The retrieve then fails, the
// link returns to idle, and the working set stays empty.
TEST_F(ConnectionTest, RetrieveEndsWhenTheConnectionDrops)
{
    link->params = ThreeParams();
    link->dumpStopAfter = 1;
    link->onSend = [&](const QString& p) {
        link->answer(p);
        Post([] { gConnected = ConnNone; });
    };
    EXPECT_FALSE(RetrieveAllFromScanner());
    EXPECT_EQ(gLinkState, LinkIdle);
    EXPECT_FALSE(services->busy);
    EXPECT_EQ(gParams.Count, 0);
}

// Each case pairs the parameters with the expected offending point. That point is the IO point
// whose IOnHEIGHTEYE lies outside TRACKSCANNEAR..TRACKSCANFAR (20..60 in the base), or 0 when none
// does. A point whose IOnCFG is 2 is not checked. When IO1 and IO3 both offend, point 1 is
// reported. The last three cases pin how fractional limits are handled: 60.4 under a far limit of
// 60.5 offends, 62 under 61.5 does not, and 20.4 under a near limit of 20.5 offends.
TEST_F(ConnectionTest, PhotoEyeRule)
{
    struct Case {
        QList<QPair<QString, QString>> p;
        int offending;
    };
    const QList<QPair<QString, QString>> base = {{"TRACKSCANNEAR", "20"}, {"TRACKSCANFAR", "60"}};
    auto with = [&](QList<QPair<QString, QString>> extra) { return base + extra; };
    const QList<Case> cases = {
        {with({{"IO2CFG", "1"}, {"IO2INPUT", "2"}, {"IO2HEIGHTEYE", "60"}}), 0},
        {with({{"IO2CFG", "1"}, {"IO2INPUT", "2"}, {"IO2HEIGHTEYE", "61"}}), 2},
        {with({{"IO2CFG", "1"}, {"IO2INPUT", "2"}, {"IO2HEIGHTEYE", "19"}}), 2},
        {with({{"IO1CFG", "2"}, {"IO1INPUT", "2"}, {"IO1HEIGHTEYE", "99"}}), 0},
        {with({{"IO1CFG", "1"}, {"IO1INPUT", "2"}, {"IO1HEIGHTEYE", "99"}, {"IO3CFG", "1"}, {"IO3INPUT", "2"},
               {"IO3HEIGHTEYE", "1"}}),
         1},
        {{{"TRACKSCANNEAR", "20"}, {"TRACKSCANFAR", "60.5"}, {"IO4CFG", "1"}, {"IO4INPUT", "2"}, {"IO4HEIGHTEYE", "60.4"}}, 4},
        {{{"TRACKSCANNEAR", "20"}, {"TRACKSCANFAR", "61.5"}, {"IO4CFG", "1"}, {"IO4INPUT", "2"}, {"IO4HEIGHTEYE", "62"}}, 0},
        {{{"TRACKSCANNEAR", "20.5"}, {"TRACKSCANFAR", "60"}, {"IO4CFG", "1"}, {"IO4INPUT", "2"}, {"IO4HEIGHTEYE", "20.4"}}, 4},
    };
    for (const Case& c : cases) {
        ParamSet s;
        FillSet(s, c.p);
        EXPECT_EQ(PhotoEyeOffendingPoint(s), c.offending);
    }
    // The retrieve warns once, with its own title.
    link->params = cases[4].p;
    // With the parameters of cases[4] stored on the scanner, the retrieve still succeeds and shows
    // exactly one warning.
    EXPECT_TRUE(RetrieveAllFromScanner());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Retrieve Parameters from Ovrin"));
    EXPECT_EQ(dialogs.shown()[0].text, PhotoEyeMessage(false));
    // The message separates its lines with a bare carriage return.
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("settings\rare not correct")));
}

TEST_F(ConnectionTest, SaveSendsEveryEntryThenSaveheadAndTakesEchoes)
{
    // MSG0FORMAT is sent with an empty value, and the tab inside SCANNAME is dropped on the wire.
    FillSet(gParams, {{"SCANARMREV", "42"}, {"MSG0FORMAT", ""}, {"SCANNAME", "a\tb"}});
    const ParamSet before = gParams;
    link->params = ThreeParams();
    SaveParamsToScanner(gParams);
    // Entries go out in working-set order without the header, and SAVEHEAD follows the last one.
    EXPECT_EQ(link->sent, (QStringList{"SCANARMREV=42", "MSG0FORMAT=", "SCANNAME=ab", "SAVEHEAD"}));
    // The working set never changes, not even by the character filter.
    EXPECT_EQ(gParams.Values[3], QStringLiteral("a\tb"));
    EXPECT_EQ(gParams.Count, before.Count);
    // The reference copy is rebuilt from the echoes: a DUMPALL header counting 3 entries, then
    // each echoed value. That is why it holds the filtered "ab".
    EXPECT_EQ(gScannerParams.Count, 4);
    EXPECT_EQ(gScannerParams.Names[0], QStringLiteral("DUMPALL"));
    EXPECT_EQ(gScannerParams.Values[0], QStringLiteral("3"));
    EXPECT_EQ(gScannerParams.Values[3], QStringLiteral("ab"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(gSaveInProgress);
    EXPECT_FALSE(gCollectEchoes);
    EXPECT_FALSE(services->busy);
    // Progress ends at 0 and the status text is cleared.
    EXPECT_EQ(services->progress.last(), 0);
    EXPECT_EQ(services->statusTexts.last(), QString());
}

TEST_F(ConnectionTest, SaveListsEchoesThatDiffer)
{
    FillSet(gParams, {{"SCANARMREV", "42"}, {"MSG0FORMAT", ""}, {"SCANNAME", "x"}});
    // The scanner echoes 0 for MSG0FORMAT although an empty value was sent, so that entry alone
    // lands on the failed list.
    link->echoOverride["MSG0FORMAT"] = QStringLiteral("0");
    FailedListWatcher watch;
    SaveParamsToScanner(gParams);
    EXPECT_EQ(watch.shown, 1);
    // The row gives the index, the name, the echoed value and the sent value, which is empty here.
    EXPECT_EQ(watch.rows, (QList<QStringList>{{"1", "MSG0FORMAT", "0", ""}}));
    EXPECT_EQ(watch.caption, QStringLiteral("These parameters failed to save to the Ovrin"));
    EXPECT_EQ(watch.headers, (QStringList{"Index", "Parameter Name", "Retrieved Value", "Screen Value", ""}));
    EXPECT_TRUE(watch.compareHidden);
    // The watcher's Cancel leaves the list hidden, and SAVEHEAD is still sent after a mismatch.
    EXPECT_FALSE(frmParamCompare::instance()->isVisible());
    EXPECT_EQ(link->sent.last(), QStringLiteral("SAVEHEAD"));
    // The echo, not the sent value, becomes the reference copy. The working set's empty value
    // therefore now counts as a change.
    EXPECT_EQ(gScannerParams.Values[2], QStringLiteral("0"));
    EXPECT_TRUE(IsAnyChangeOfParam());

    // The list written to a result file: name, echoed value, sent value and
    // the empty fifth column, in print zones of 14.
    // Print zones of 14: after each text but the last, spaces up to the next multiple of 14 characters (at least one).
    QTemporaryDir dir;
    const QString out = dir.filePath("failed.txt");
    ASSERT_TRUE(frmParamCompare::instance()->WriteCompareResult(out));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Worked example: MSG0FORMAT has 10 characters and is padded to 14. "0" ends at 15 and gets 13
    // spaces up to 28. The empty sent value gets 14 spaces up to 42. The empty fifth column adds
    // nothing, which gives 27 spaces before the CRLF.
    EXPECT_EQ(f.readAll(), QByteArray("MSG0FORMAT    0") + QByteArray(27, ' ') + "\r\n");
}

TEST_F(ConnectionTest, SaveheadRebootAndFailure)
{
    FillSet(gParams, ThreeParams());
    // A REBOOT reply to SAVEHEAD closes the connection. CloseConnection is stubbed for this call
    // and cleared right after it.
    link->saveHeadReply = QStringLiteral("REBOOT");
    gCommLib.CloseConnection = [] {};
    SaveParamsToScanner(gParams);
    gCommLib.CloseConnection = nullptr;
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Reconnect"));
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Information);
    // The reboot path asks the user to reconnect and sets the state to ConnNone. It keeps the
    // reference copy of four echoed entries.
    EXPECT_EQ(gConnected, ConnNone);
    EXPECT_EQ(gScannerParams.Count, 4);

    // The connection is restored by hand so the second save gets past the connection check. A NO
    // reply then gives the single failure box.
    gConnected = ConnNetwork;
    dialogs.clear();
    link->saveHeadReply = QStringLiteral("NO");
    SaveParamsToScanner(gParams);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Failure in saving new parameters to the Ovrin.")});
}

TEST_F(ConnectionTest, SaveStopsAtTheThirdFailureOfOneEntry)
{
    FillSet(gParams, {{"SCANARMREV", "42"}, {"MSG0FORMAT", "1"}, {"SCANNAME", "x"}});
    // MSG0FORMAT is never echoed. Each time it is sent, the doubly posted event advances the clock
    // by 15000 ms, so the wait for its echo times out.
    link->unanswered.insert("MSG0FORMAT");
    link->onSend = [&](const QString& p) {
        link->answer(p);
        if (p.startsWith("MSG0FORMAT"))
            Post([&] { Post([&] { time.advance(15000); }); });
    };
    SaveParamsToScanner(gParams);
    // The entry is sent three times in all and then the save stops. SCANNAME and SAVEHEAD are
    // never sent.
    EXPECT_EQ(link->sent, (QStringList{"SCANARMREV=42", "MSG0FORMAT=1", "MSG0FORMAT=1", "MSG0FORMAT=1"}));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith(QStringLiteral("No response from Ovrin for parameter MSG0FORMAT.  If")));
    EXPECT_EQ(gScannerParams.Count, 2); // header (3 requested) + the one echo
    EXPECT_EQ(gScannerParams.Values[0], QStringLiteral("3"));
}

TEST_F(ConnectionTest, SaveBelowRevision42SkipsStatisticsParameters)
{
    gFwRev42 = false;
    FillSet(gParams, {{"SYSKMTUNNEL", "1"}, {"SCANNAME", "x"}});
    link->unanswered.insert("SYSKMTUNNEL");
    link->onSend = [&](const QString& p) {
        link->answer(p);
        if (p.startsWith("SYSKM"))
            Post([&] { Post([&] { time.advance(15000); }); });
    };
    SaveParamsToScanner(gParams);
    // Below revision 42, SYSKMTUNNEL gets no retry and no box when its echo never arrives, and it
    // is left out of the reference copy. The save goes on with SCANNAME and SAVEHEAD.
    EXPECT_EQ(link->sent, (QStringList{"SYSKMTUNNEL=1", "SCANNAME=x", "SAVEHEAD"}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(gScannerParams.Count, 2);
    EXPECT_EQ(gScannerParams.Names[1], QStringLiteral("SCANNAME"));
}

TEST_F(ConnectionTest, SaveProgressAndGuards)
{
    QList<QPair<QString, QString>> many;
    for (int i = 1; i <= 200; ++i)
        many.append({QStringLiteral("P%1").arg(i), QString::number(i)});
    FillSet(gParams, many);
    SaveParamsToScanner(gParams);
    // Count 201: after entry 100 -> 50, after entry 200 -> 0.
    EXPECT_EQ(services->progress[99], 50);
    // Progress is recorded once per entry, so index 199 is the report after the last entry, when
    // the bar is back at 0.
    EXPECT_EQ(services->progress[199], 0);

    ParamSet empty;
    link->sent.clear();
    // An empty set sends nothing and shows no box.
    SaveParamsToScanner(empty);
    EXPECT_TRUE(link->sent.isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());

    // Without a connection, the save refuses before it touches the reference copy.
    gConnected = ConnNone;
    const ParamSet ref = gScannerParams;
    SaveParamsToScanner(gParams);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Not connected to Ovrin.")});
    EXPECT_EQ(gScannerParams.Count, ref.Count);
}

TEST_F(ConnectionTest, ScanCmdClassifiesTheReply)
{
    struct Case {
        QString reply;
        int16_t status;
    };
    // A reply counts as OK only when, after trimming spaces, it is exactly the uppercase word.
    // REBOOT gives 2, and every other reply, the empty one included, gives 1. The command itself
    // is sent unchanged each time.
    for (const Case& c : QList<Case>{{"OK", 0}, {"  OK ", 0}, {"ok", 1}, {"REBOOT", 2}, {"", 1}, {"FAIL", 1}}) {
        link->wordReplies["SAVEBASE"] = c.reply;
        int16_t status = -1;
        ScanCmd(QStringLiteral("SAVEBASE"), status);
        EXPECT_EQ(status, c.status) << c.reply.toStdString();
        EXPECT_EQ(link->sent.last(), QStringLiteral("SAVEBASE"));
    }
    // When not connected, the status is 1 and the not-connected box is shown.
    gConnected = ConnNone;
    int16_t status = -1;
    ScanCmd(QStringLiteral("SAVEBASE"), status);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Not connected to Ovrin.")});
}

TEST_F(ConnectionTest, IsAnyChangeOfParamComparesByPositionAndExactText)
{
    struct Case {
        const char* what;
        QList<QPair<QString, QString>> work, ref;
        bool refEmpty;
        bool changed;
    };
    const QList<QPair<QString, QString>> base = {{"SCANNAME", "abc"}, {"MSG0FORMAT", "1"}};
    // Names and values are compared case-sensitively and position by position, so equal entries in
    // another order count as different. When refEmpty is set, the reference FillSet call gets
    // false as its third argument, and the working set is then never reported as changed.
    const QList<Case> cases = {
        {"equal", base, base, false, false},
        {"value case differs", {{"SCANNAME", "ABC"}, {"MSG0FORMAT", "1"}}, base, false, true},
        {"name case differs", {{"scanname", "abc"}, {"MSG0FORMAT", "1"}}, base, false, true},
        {"same entries, other order", {{"MSG0FORMAT", "1"}, {"SCANNAME", "abc"}}, base, false, true},
        {"extra entries of the working set are changes", base + QList<QPair<QString, QString>>{{"X", "1"}},
         base, false, true},
        {"reference copy empty", {{"SCANNAME", "x"}}, {}, true, false},
    };
    for (const Case& c : cases) {
        FillSet(gParams, c.work);
        FillSet(gScannerParams, c.ref, !c.refEmpty);
        const int saves = services->savePageCount;
        EXPECT_EQ(IsAnyChangeOfParam(), c.changed) << c.what;
        EXPECT_EQ(services->savePageCount, saves + 1) << c.what; // the page's edits come first
    }
    // An entry beyond the reference copy's Count is a change, even under equal headers.
    FillSet(gParams, base + QList<QPair<QString, QString>>{{"X", "1"}}, false);
    FillSet(gScannerParams, base, false);
    EXPECT_TRUE(IsAnyChangeOfParam());
}

TEST_F(ConnectionTest, CompareResultLinesUsePrintZones)
{
    // Print zones worked through: "A" is padded to 14, "1" to 28 and "A" to 42, and the last text
    // stays unpadded.
    EXPECT_EQ(CompareResultLine("A", "1", "A", "2"), QStringLiteral("A             1             A             2"));
    // Empty texts still take a zone each, so "B" starts at 28.
    EXPECT_EQ(CompareResultLine("", "", "B", "2"), QString(28, QLatin1Char(' ')) + "B             2");
    // A 14-character text already ends on a zone edge but still gets at least one space, so "v"
    // moves to 28. A 15-character text also lands at 28.
    EXPECT_EQ(CompareResultLine("ABCDEFGHIJKLMN", "v", "", "").indexOf('v'), 28); // column 29
    EXPECT_EQ(CompareResultLine("ABCDEFGHIJKLMNO", "v", "", "").indexOf('v'), 28);
}

} // namespace
