// The command exchange and the receive state machine, against an in-process
// scanner, with the exchange's own timers on manual time.
#include "connection/commlink.h"
#include "connection_fixture.h"
#include "connection/exchange.h"
#include "connection/exchangeclock.h"
#include "connection/rxstate.h"

#include <QCoreApplication>

namespace {

// The box text the exchange shows when a command gets no acknowledgement; the tests compare the
// shown texts against it and expect it to be the only one.
const QString kNoReply = QStringLiteral("No reply received from the Ovrin.");

// A value that is not empty always goes out as "NAME=value", whatever sendEquals says; with an
// empty value, sendEquals alone decides between the bare name and "NAME=". Each case must also end
// with the link idle.
TEST_F(ConnectionTest, SendCommandPayloadForms)
{
    struct Case {
        QString cmd, value;
        bool sendEquals;
        QString payload;
    };
    const QList<Case> cases = {
        {"SAVEHEAD", "", false, "SAVEHEAD"},
        {"DIAGENABLE", "00", true, "DIAGENABLE=00"},
        {"DIAGENABLE", "00", false, "DIAGENABLE=00"},
        {"SCANNAME", "", true, "SCANNAME="},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the expected list holds exactly the one payload that this case
        // sent.
        link->sent.clear();
        EXPECT_TRUE(SendCommand(c.cmd, c.value, c.sendEquals)) << c.payload.toStdString();
        EXPECT_EQ(link->sent, QStringList{c.payload});
        EXPECT_EQ(gLinkState, LinkIdle);
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(services->busy);
    // A successful reply stops the 15000 ms reply timer, so it is still set to that interval but
    // is no longer running.
    EXPECT_EQ(exchange->OneParmRevTimer->interval(), 15000); // the reply's wait came last
    EXPECT_FALSE(exchange->OneParmRevTimer->isActive());
}

TEST_F(ConnectionTest, SendCommandFiltersCallersTextInPlace)
{
    QString cmd = QStringLiteral("SCAN\tNAME");
    QString value = QStringLiteral("ab\tc\u00e9d\u20ac");
    EXPECT_TRUE(SendCommand(cmd, value, true));
    EXPECT_EQ(link->sent.last(), QStringLiteral("SCANNAME=abcd"));
    EXPECT_EQ(cmd, QStringLiteral("SCANNAME"));
    EXPECT_EQ(value, QStringLiteral("abcd"));

    // Texts the caller passes as constants are left alone.
    const QString kept = QStringLiteral("x\ty");
    // A const argument goes through the same filter, but the caller's string must stay as it was.
    EXPECT_TRUE(SendCommand(QStringLiteral("SCANNAME"), kept, true));
    EXPECT_EQ(kept, QStringLiteral("x\ty"));
}

// The first send is answered with a NAK. The exchange sends the same payload again, the ACK then
// leads on to the reply, and the command succeeds without a box.
TEST_F(ConnectionTest, NakThenAckGoesOnToTheReply)
{
    link->nakFirst = 1;
    EXPECT_TRUE(SendCommand(QStringLiteral("SCANMODEL"), QString(), true));
    EXPECT_EQ(link->sent, (QStringList{"SCANMODEL=", "SCANMODEL="}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ConnectionTest, NoAckAtAllSendsTwiceThenReports)
{
    link->noAck = true;
    // Each send waits 3000 ms of the exchange's timer; nothing before that.
    bool earlyTimeout = false;
    // The clock advance is posted rather than run inside the send, so it happens while SendCommand
    // waits for the acknowledgement. The flag is read at 2999 ms to show that the wait does not
    // end early.
    link->onSend = [&](const QString&) {
        Post([&] {
            time.advance(2999);
            earlyTimeout = earlyTimeout || gReplyTimedOut;
            time.advance(1);
        });
    };
    EXPECT_FALSE(SendCommand(QStringLiteral("SCANMODEL"), QString(), true));
    EXPECT_FALSE(earlyTimeout);
    // Exactly two sends: one retry after the first 3000 ms wait, then the failure is reported.
    EXPECT_EQ(link->sent.size(), 2);
    EXPECT_EQ(dialogs.texts(), QStringList{kNoReply});
    EXPECT_EQ(dialogs.shown().first().title, QStringLiteral("Error"));
    EXPECT_EQ(gLinkState, LinkIdle);
    EXPECT_FALSE(services->busy);
}

// Neither a library timeout nor a byte other than ACK or NAK ends the command. Each one counts as
// a missing acknowledgement, so the retry and the final "no reply" box follow just as they do in
// the no-ACK case.
TEST_F(ConnectionTest, LibraryTimeoutAndOtherByteCountAsUnacknowledged)
{
    int n = 0;
    link->onSend = [&](const QString&) {
        ++n;
        if (n == 1)
            Post([] { CommCallback(0); }); // the library's 2-s reply timer
        else
            Post([] { DeliverByte(0x03); }); // any other byte
    };
    EXPECT_FALSE(SendCommand(QStringLiteral("SCANMODEL"), QString(), false));
    // Two sends and no third one, so the retry limit also holds when the failures are of mixed
    // kinds.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(dialogs.texts(), QStringList{kNoReply});
}

// The lower-case "headtype=7" still gets the 35000 ms wait, so the check for that command ignores
// case. Its reply frame "headtype=7=1" names "headtype", which is not the whole command, so
// SendCommand returns false even though the reply came in time.
TEST_F(ConnectionTest, ReplyWaitEndsExactlyAtItsTimeout)
{
    // A typed "HEADTYPE=" command gets 35 s; its reply name never equals the
    // whole command, so only the timing is looked at there.
    for (const QString& cmd : {QStringLiteral("SCANMODEL"), QStringLiteral("headtype=7")}) {
        const bool plain = cmd == QLatin1String("SCANMODEL");
        const int limit = plain ? 15000 : 35000;
        bool timedOutEarly = true;
        link->onSend = [&](const QString&) {
            Post([&] {
                // The ACK comes first, so the exchange moves on to the reply wait. The nested Post
                // makes the clock advance only after that ACK has been handled and the reply timer
                // is running.
                DeliverByte(0x06);
                Post([&] {
                    time.advance(limit - 1);
                    // Read one millisecond before the limit: at that point the reply must not have
                    // timed out yet.
                    timedOutEarly = gReplyTimedOut;
                    DeliverFrame(BuildFrame(cmd.toLatin1() + "=1"));
                });
            });
        };
        EXPECT_EQ(SendCommand(cmd, QString(), false), plain) << cmd.toStdString();
        EXPECT_FALSE(timedOutEarly);
        EXPECT_EQ(exchange->OneParmRevTimer->interval(), limit);

        // No reply: false without a message exactly at the limit.
        link->onSend = [&](const QString&) {
            Post([&] {
                DeliverByte(0x06);
                // Advancing exactly to the limit ends the wait. Unlike a missing ACK, a missing
                // reply fails with no box at all.
                Post([&] { time.advance(limit); });
            });
        };
        EXPECT_FALSE(SendCommand(cmd, QString(), false));
        EXPECT_TRUE(dialogs.shown().isEmpty());
        EXPECT_EQ(gLinkState, LinkIdle);
    }
}

TEST_F(ConnectionTest, ReplyOfAnotherNameFailsSilently)
{
    // The simulated scanner answers with a reply of a different name. That fails the command
    // without a box and leaves the link idle.
    link->replyNameOverride = QStringLiteral("SCANNAME");
    EXPECT_FALSE(SendCommand(QStringLiteral("SCANMODEL"), QString(), true));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(gLinkState, LinkIdle);
}

TEST_F(ConnectionTest, StaleReplyInEntryZeroNeverCounts)
{
    // An earlier reply of the same name is still in entry 0; this time the
    // link is abandoned by a frame holding a NUL, no reply comes.
    gRxSet.Names[0] = QStringLiteral("SCANMODEL");
    // Entry 0 already names SCANMODEL before the send. The command still fails, so success depends
    // on a reply received during this exchange and not on what entry 0 held before.
    link->onSend = [](const QString&) {
        Post([] {
            DeliverByte(0x06);
            DeliverFrame(QByteArray("\x02" "0900SCAN\0MODEL", 15) + "00\x03");
        });
    };
    EXPECT_FALSE(SendCommand(QStringLiteral("SCANMODEL"), QString(), false));
    EXPECT_EQ(gLinkState, LinkIdle);
}

TEST_F(ConnectionTest, OverlongPayloadNeverReachesTheLibrary)
{
    const QString name = QStringLiteral("MSG0TEXT");
    link->echoOverride[name] = QStringLiteral("x"); // a reply frame cannot carry it back
    // Worked example: "MSG0TEXT=" is 9 characters, and 9 + 239 'a' gives a payload of 248.
    EXPECT_TRUE(SendCommand(name, QString(248 - 9, QLatin1Char('a')), true)); // 248 exactly
    EXPECT_EQ(link->sent.last().size(), 248);
    link->sent.clear();
    // 249 and a length that an 8-bit count would wrap to a short one (300 -> 44).
    for (int len : {249, 300}) {
        dialogs.clear();
        // Subtracting 9 makes the whole payload exactly len long. It is refused before anything is
        // sent, yet it is still reported with the "no reply" box.
        EXPECT_FALSE(SendCommand(name, QString(len - 9, QLatin1Char('a')), true));
        EXPECT_TRUE(link->sent.isEmpty());
        EXPECT_EQ(dialogs.texts(), QStringList{kNoReply});
        EXPECT_EQ(gLinkState, LinkIdle);
    }
}

TEST_F(ConnectionTest, GuardsNotConnectedBusyTooLong)
{
    // With no connection, SendCommand refuses with its own message. CheckPassword instead returns
    // true, so a login is not blocked by a missing link.
    gConnected = ConnNone;
    EXPECT_FALSE(SendCommand(QStringLiteral("SCANMODEL"), QString(), true));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Not connected to Ovrin.")});
    EXPECT_TRUE(CheckPassword(QStringLiteral("X=1")));
    gConnected = ConnSerial;
    dialogs.clear();

    // While a multi-line reply is being collected, both kinds of request are refused and the
    // collecting state is left as it was.
    gLinkState = LinkCollecting;
    EXPECT_FALSE(SendCommand(QStringLiteral("SCANMODEL"), QString(), true));
    EXPECT_FALSE(RequestMulti(QStringLiteral("DUMPALL")));
    EXPECT_EQ(gLinkState, LinkCollecting);
    gLinkState = LinkIdle;

    // Worked example: 32758 'A' plus "=1" makes a 32760-character payload. A payload this large is
    // refused silently, with nothing sent, no box and the busy flag down, unlike the 249-character
    // payload above.
    EXPECT_FALSE(SendCommand(QString(32758, QLatin1Char('A')), QStringLiteral("1"), true));
    EXPECT_TRUE(link->sent.isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(services->busy);
}

TEST_F(ConnectionTest, CheckPasswordReplies)
{
    struct Case {
        QString reply;
        bool result;
    };
    // The reply name is compared without regard to case. Only REQPASSWORD makes the result false;
    // CONFIRMPASS and any other name let the login go on.
    for (const Case& c : QList<Case>{{"reqpassword", false}, {"REQPASSWORD", false}, {"CONFIRMPASS", true},
                                     {"ConfirmPass", true}, {"SCANNAME", true}}) {
        link->replyNameOverride = c.reply;
        EXPECT_EQ(CheckPassword(QStringLiteral("SCANNAME=")), c.result) << c.reply.toStdString();
        EXPECT_EQ(gLinkState, LinkIdle);
    }
    // A password check waits 8000 ms for its reply, not the 15000 ms a plain command gets.
    EXPECT_EQ(exchange->OneParmRevTimer->interval(), 8000);
}

TEST_F(ConnectionTest, CheckPasswordFailuresAllowTheLogin)
{
    // Only "REQPASSWORD" refuses; every failure of the exchange lets the
    // login go on (true), with the exchange's own message where it has one.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QStringList texts;
    };
    const QList<Case> cases = {
        {"busy", [] { gLinkState = LinkCollecting; }, {}},
        {"too long", [] {}, {}},
        {"no ack", [this] { link->noAck = true; link->onSend = [this](const QString&) {
             Post([this] { time.advance(3000); }); }; },
         {kNoReply}},
        {"no reply", [this] { link->onSend = [this](const QString&) {
             Post([this] { DeliverByte(0x06); Post([this] { time.advance(8000); }); }); }; },
         {}},
    };
    for (const Case& c : cases) {
        // The globals are reset for each case, because the "busy" case leaves the link collecting
        // and that would refuse every case after it.
        ResetLinkGlobals();
        gConnected = ConnNetwork;
        link->noAck = false;
        link->onSend = nullptr;
        dialogs.clear();
        c.arrange();
        // The "too long" case differs only in its payload: 32759 characters, which CheckPassword
        // refuses before sending.
        const QString payload = QString::fromLatin1(c.what) == QLatin1String("too long")
                                    ? QString(32759, QLatin1Char('p'))
                                    : QStringLiteral("SCANNAME=");
        EXPECT_TRUE(CheckPassword(payload)) << c.what;
        EXPECT_EQ(dialogs.texts(), c.texts) << c.what;
        EXPECT_FALSE(services->busy) << c.what;
    }
    // A reply that is late by a millisecond less than the login wait counts.
    ResetLinkGlobals();
    gConnected = ConnNetwork;
    link->onSend = [this](const QString&) {
        Post([this] {
            DeliverByte(0x06);
            Post([this] {
                // The REQPASSWORD reply arrives at 7999 ms, still inside the 8000 ms wait, so it
                // counts and the check returns false.
                time.advance(7999);
                DeliverFrame(BuildFrame("REQPASSWORD"));
            });
        });
    };
    EXPECT_FALSE(CheckPassword(QStringLiteral("SCANNAME=")));
}

TEST_F(ConnectionTest, RequestMultiLowerCaseHeaderLeavesLinkCollecting)
{
    // The header comes back in lower case but still matches DUMPALL. The link then stays
    // collecting, keeps the pending command, and has the 30000 ms dump timer running.
    link->onSend = [](const QString&) {
        Post([] {
            DeliverByte(0x06);
            DeliverFrame(BuildFrame("dumpall=5"));
        });
    };
    EXPECT_TRUE(RequestMulti(QStringLiteral("DUMPALL")));
    EXPECT_EQ(link->sent, QStringList{"DUMPALL="});
    EXPECT_EQ(gLinkState, LinkCollecting);
    EXPECT_EQ(gPendingMultiCmd, QStringLiteral("DUMPALL"));
    EXPECT_TRUE(exchange->DumpTimer->isActive());
    EXPECT_EQ(exchange->DumpTimer->interval(), 30000);
}

TEST_F(ConnectionTest, LowerCaseChecksumDigitsAreRejected)
{
    // A payload whose checksum has a letter digit.
    QByteArray payload;
    // BuildFrame puts two checksum characters straight after STX, the four header bytes and the
    // payload. The loop looks for a value of k whose checksum holds a letter, so that a lower-case
    // form differs from the upper-case one.
    for (int k = 0; k < 100; ++k) {
        payload = "SCANMODEL=" + QByteArray::number(k);
        const QByteArray digits = BuildFrame(payload).mid(5 + payload.size(), 2);
        if (digits.toLower() != digits)
            break;
    }
    gLinkState = LinkAwaitingReply;
    // The same frame with lower-case checksum letters is ignored and the reply wait goes on. Only
    // the upper-case frame completes it and fills entry 0.
    DeliverFrame(BuildFrame(payload, true));
    EXPECT_EQ(gLinkState, LinkAwaitingReply);
    DeliverFrame(BuildFrame(payload));
    EXPECT_EQ(gLinkState, LinkIdle);
    EXPECT_EQ(gRxSet.Names[0], QStringLiteral("SCANMODEL"));
}

TEST_F(ConnectionTest, OverlongAndGarbledFramesAreDropped)
{
    gLinkState = LinkAwaitingReply;
    // Worked example: 1 STX + 4 header bytes + 259 payload bytes + 2 checksum bytes + 1 ETX gives
    // 267.
    QByteArray longPayload = "SCANNAME=" + QByteArray(250, 'x'); // a 267-byte frame
    DeliverFrame(BuildFrame(longPayload));
    DeliverFrame(QByteArray("\x02zz\x03", 4));
    DeliverFrame(QByteArray("no stx at all\x03"));
    // The overlong frame, the two-character body and the frame with no STX are all dropped without
    // ending the wait or touching entry 0.
    EXPECT_EQ(gLinkState, LinkAwaitingReply);
    EXPECT_TRUE(gRxSet.Names[0].isEmpty());
    DeliverFrame(BuildFrame("SCANNAME=ok"));
    EXPECT_EQ(gLinkState, LinkIdle);
    EXPECT_EQ(gRxSet.Values[0], QStringLiteral("ok"));
}

TEST_F(ConnectionTest, FailedRequestMultiForgetsThePendingCommand)
{
    // The reply has the wrong name, so RequestMulti fails. It must also forget the pending
    // command, so that later frames are not treated as part of a dump.
    link->replyNameOverride = QStringLiteral("SCANNAME");
    EXPECT_FALSE(RequestMulti(QStringLiteral("DUMPALL")));
    EXPECT_TRUE(gPendingMultiCmd.isEmpty());
    EXPECT_EQ(gLinkState, LinkIdle);
}

TEST_F(ConnectionTest, WaitWhileBusyEndsAtTheTickAboveTheLimit)
{
    gLinkState = LinkAwaitingReply;
    qint64 endedAt = -1;
    // Drive the clock tick by tick; the wait must end at the third tick (1500 ms).
    std::function<void()> tick = [&] {
        time.advance(500);
        if (gLinkState != LinkIdle)
            Post(tick);
    };
    Post(tick);
    WaitWhileBusy(1000);
    endedAt = time.nowMs();
    EXPECT_EQ(endedAt, 1500);
    EXPECT_EQ(gLinkState, LinkIdle);

    // Idle already: returns at once.
    QCoreApplication::processEvents();
    const qint64 before = time.nowMs();
    WaitWhileBusy(5000);
    EXPECT_EQ(time.nowMs(), before);
}

TEST_F(ConnectionTest, WaitTicksWrapAfterSixtySeconds)
{
    // Worked example: 120 ticks of 500 ms bring the counter to 60000. The next tick would make it
    // 60500, and the counter goes back to 0 instead.
    gWaitTicks = 0;
    time.advance(120 * 500);
    EXPECT_EQ(gWaitTicks, 60000);
    time.advance(500);
    EXPECT_EQ(gWaitTicks, 0);
}

TEST_F(ConnectionTest, ReplyTimerFiresAtItsInterval)
{
    // The timer fires at exactly its interval and does not restart itself. Starting it again while
    // it runs restarts the count: 2000 + 2999 ms pass without a timeout, and it fires 3000 ms
    // after the restart.
    StartOneParmRevTimer(15000);
    time.advance(14999);
    EXPECT_FALSE(gReplyTimedOut);
    time.advance(1);
    EXPECT_TRUE(gReplyTimedOut);
    EXPECT_FALSE(exchange->OneParmRevTimer->isActive());
    // Stop after firing clears the flag; a restart counts the full interval again.
    StopOneParmRevTimer();
    EXPECT_FALSE(gReplyTimedOut);
    StartOneParmRevTimer(3000);
    time.advance(2000);
    StartOneParmRevTimer(3000);
    time.advance(2999);
    EXPECT_FALSE(gReplyTimedOut);
    time.advance(1);
    EXPECT_TRUE(gReplyTimedOut);
}

// --- receive state machine ------------------------------------------------

TEST_F(ConnectionTest, DumpallHeaderAndLinesBecomeBothSets)
{
    gLinkState = LinkAwaitingReply;
    gPendingMultiCmd = QStringLiteral("DUMPALL");
    // The DUMPALL header sits in entry 0 and announces 3 lines. The header plus three lines gives
    // 4 entries, which are copied into both gParams and gScannerParams with a single refresh,
    // after which the dump state is cleared.
    DispatchRxFrame("DUMPALL", "3");
    DispatchRxFrame("A", "1");
    DispatchRxFrame("B", "2");
    EXPECT_EQ(services->progress.last(), 0); // 3 / 3 * 100 = 100, modulo 100
    DispatchRxFrame("C", "3");
    EXPECT_EQ(gRxSet.Count, 4);
    EXPECT_EQ(gParams.Count, 4);
    EXPECT_EQ(gParams.Names[0], QStringLiteral("DUMPALL"));
    EXPECT_EQ(gParams.Values[3], QStringLiteral("3"));
    EXPECT_EQ(gScannerParams.Names[2], QStringLiteral("B"));
    EXPECT_EQ(services->refreshAllCount, 1);
    EXPECT_EQ(gLinkState, LinkIdle);
    EXPECT_TRUE(gPendingMultiCmd.isEmpty());
    EXPECT_FALSE(exchange->DumpTimer->isActive());
}

TEST_F(ConnectionTest, MultiLineHeaderCases)
{
    // Each case gives the header's name and value, whether a DUMPALL is pending, how many lines
    // follow, and the results expected. Only a dump header with a dump pending copies the lines
    // into gParams. DISPLOG never does.
    struct Case {
        QString name, value;
        bool pendingDump;
        int lines;           // lines delivered
        int expectedCount;   // gExpectedCount after the header
        int rxCount;         // gRxSet.Count afterwards
        bool copied;
    };
    const QList<Case> cases = {
        {"DISPLOG", "3", false, 3, 3, 4, false},
        {"dumpall", "2", true, 2, 2, 3, true},
        // A count below 1 ends the reply at its header: the next frame arrives
        // while idle and fills nothing.
        {"DUMPALL", "0", true, 1, 0, 0, false},
        {"DUMPALL", "-4", true, 1, -4, 0, false},
        {"DISPLOG", "0", false, 1, 0, 0, false},
        {"DUMPALL", "5000", true, 999, 999, 1000, true},
        {"DUMPALL", "2.5", true, 2, 2, 3, true},   // halves to even
    };
    for (const Case& c : cases) {
        ResetLinkGlobals();
        gLinkState = LinkAwaitingReply;
        gPendingMultiCmd = c.pendingDump ? QStringLiteral("DUMPALL") : QString();
        DispatchRxFrame(c.name, c.value);
        EXPECT_EQ(gExpectedCount, c.expectedCount) << c.value.toStdString();
        for (int i = 0; i < c.lines; ++i)
            DispatchRxFrame(QStringLiteral("P%1").arg(i), QString::number(i));
        EXPECT_EQ(gLinkState, LinkIdle) << c.name.toStdString() << c.value.toStdString();
        EXPECT_EQ(gRxSet.Count, c.rxCount);
        // When the dump is copied, gParams gets as many entries as gRxSet, the header included.
        EXPECT_EQ(gParams.Count, c.copied ? c.rxCount : 0);
        EXPECT_TRUE(gPendingMultiCmd.isEmpty());
        // A line beyond the count arrives while idle: dropped.
        DispatchRxFrame("EXTRA", "1");
        EXPECT_EQ(gRxSet.Count, c.rxCount);
        dialogs.clear();
        QCoreApplication::processEvents(); // a header below 1 posted its box
        // A header below 1 posts exactly one box, shown once the event loop runs; no other case
        // posts one.
        EXPECT_EQ(dialogs.shown().size(), c.expectedCount < 1 ? 1 : 0) << c.value.toStdString();
    }
}

TEST_F(ConnectionTest, ProgressWhileCollecting)
{
    gLinkState = LinkAwaitingReply;
    // Worked example: progress is the entry count over the expected count, times 100, with the
    // header counted as an entry. Header plus two lines is 3 of 4, which gives 75. The LED and
    // look values are the ones set while collecting.
    DispatchRxFrame("DISPX", "4");
    DispatchRxFrame("L1", "");
    DispatchRxFrame("L2", "");
    EXPECT_EQ(services->progress.last(), 75);
    EXPECT_EQ(services->led, 2);
    EXPECT_EQ(services->progressLook, 1);
}

TEST_F(ConnectionTest, IdleFramesGoToTheScanMonitorOnly)
{
    // With the scan monitor hidden, an idle frame leaves no trace at all and does not overwrite
    // entry 0 of gRxSet.
    gLinkState = LinkIdle;
    gRxSet.Names[0] = QStringLiteral("OLD");
    DispatchRxFrame("DIAGLED", "1");
    EXPECT_TRUE(services->monitor.isEmpty());
    EXPECT_TRUE(services->statusTexts.isEmpty());
    EXPECT_EQ(gRxSet.Names[0], QStringLiteral("OLD"));

    // With the monitor shown, the frame appears there as "NAME=value" along with a status text.
    // Echo collection is also switched off and the echo set emptied.
    services->scanMonitorShown = true;
    gCollectEchoes = true;
    gEchoSet.Count = 3;
    DispatchRxFrame("DIAGLED", "1");
    EXPECT_EQ(services->monitor, QStringList{"DIAGLED=1"});
    EXPECT_EQ(services->statusTexts.last(), QStringLiteral("Receiving diagnostic message"));
    EXPECT_FALSE(gCollectEchoes);
    EXPECT_EQ(gEchoSet.Count, 0);
}

TEST_F(ConnectionTest, NonNumericHeaderReportsAndLeavesLinkIdle)
{
    // "abc", "40000" and an empty value are all rejected as counts; unlike 5000, 40000 is not
    // capped but reported. Each one leaves DUMPALL in entry 0, the link idle and no dump timer
    // running, and gives a box with no icon titled "Quorin" that reports both counts as 0.
    for (const QString& v : {QStringLiteral("abc"), QStringLiteral("40000"), QString()}) {
        dialogs.clear();
        ResetLinkGlobals();
        gLinkState = LinkAwaitingReply;
        DispatchRxFrame("DUMPALL", v);
        EXPECT_EQ(gLinkState, LinkIdle);
        EXPECT_EQ(gRxSet.Names[0], QStringLiteral("DUMPALL"));
        EXPECT_FALSE(exchange->DumpTimer->isActive());
        // The box is posted, not shown from inside the frame's notification.
        EXPECT_TRUE(dialogs.shown().isEmpty());
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("CurCnt = 0ExpCnt = 0")});
        EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::None);
        EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Quorin"));
    }
}

TEST_F(ConnectionTest, AHeaderCountBelowOneEndsTheReplyWithTheBox)
{
    for (const QString& v : {QStringLiteral("0"), QStringLiteral("-7")}) {
        dialogs.clear();
        ResetLinkGlobals();
        FillSet(gParams, {{"KEEP", "1"}});
        gLinkState = LinkAwaitingReply;
        gPendingMultiCmd = QStringLiteral("DUMPALL");
        DispatchRxFrame("DUMPALL", v);
        EXPECT_EQ(gLinkState, LinkIdle);
        EXPECT_TRUE(gPendingMultiCmd.isEmpty());
        EXPECT_FALSE(exchange->DumpTimer->isActive());
        QCoreApplication::processEvents();
        // The box reports the count exactly as the header sent it, so a negative value shows its
        // sign.
        EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("CurCnt = 0ExpCnt = ") + v});
        // An unrelated frame after it never becomes the working set.
        DispatchRxFrame("DIAGLED", "1");
        // gParams keeps its earlier content, KEEP included; an idle frame that arrives afterwards
        // is not copied into it.
        EXPECT_EQ(gParams.Count, 2);
        EXPECT_EQ(gParams.Names[1], QStringLiteral("KEEP"));
    }
}

TEST_F(ConnectionTest, ABadDumpHeaderForgetsTheDumpSoALaterListingStaysOutOfTheWorkingSet)
{
    FillSet(gParams, {{"KEEP", "1"}});
    gLinkState = LinkAwaitingReply;
    gPendingMultiCmd = QStringLiteral("DUMPALL");
    // The rejected header clears the pending DUMPALL. The later DISPLOG listing therefore fills
    // gRxSet (header plus two lines, 3 entries) while gParams and gScannerParams stay unchanged.
    DispatchRxFrame("DUMPALL", "abc");
    QCoreApplication::processEvents();
    EXPECT_TRUE(gPendingMultiCmd.isEmpty());
    // The log viewer's listing that follows fills gRxSet only.
    gLinkState = LinkAwaitingReply;
    DispatchRxFrame("DISPLOG", "2");
    DispatchRxFrame("LINE1", "x");
    DispatchRxFrame("LINE2", "y");
    EXPECT_EQ(gRxSet.Count, 3);
    EXPECT_EQ(gParams.Names[1], QStringLiteral("KEEP"));
    EXPECT_EQ(gScannerParams.Count, 0);
}

TEST_F(ConnectionTest, OnlyADumpBecomesTheWorkingSetEvenWithDumpallPending)
{
    FillSet(gParams, {{"KEEP", "1"}});
    gLinkState = LinkAwaitingReply;
    gPendingMultiCmd = QStringLiteral("DUMPALL"); // left over from an abandoned dump
    // The copy depends on the header's name as well as the pending command: with DUMPALL pending,
    // a DISPLOG header's listing still stays out of gParams.
    DispatchRxFrame("DISPLOG", "1");
    DispatchRxFrame("LINE1", "x");
    EXPECT_EQ(gRxSet.Count, 2);
    EXPECT_EQ(gParams.Names[1], QStringLiteral("KEEP"));
}

TEST_F(ConnectionTest, DumpTimerEndsCollectionAtThirtySeconds)
{
    gLinkState = LinkAwaitingReply;
    gPendingMultiCmd = QStringLiteral("DUMPALL");
    FillSet(gParams, {{"KEEP", "1"}});
    DispatchRxFrame("DUMPALL", "3");
    DispatchRxFrame("A", "1");
    // Collection holds at 29999 ms and ends at exactly 30000 ms, with the pending command cleared.
    time.advance(29999);
    EXPECT_EQ(gLinkState, LinkCollecting);
    time.advance(1);
    EXPECT_EQ(gLinkState, LinkIdle);
    EXPECT_TRUE(gPendingMultiCmd.isEmpty());
    // Late lines are idle frames: the working set keeps its content.
    DispatchRxFrame("B", "2");
    DispatchRxFrame("C", "3");
    EXPECT_EQ(gParams.Names[1], QStringLiteral("KEEP"));
    // Reported once by the next clock tick.
    time.advance(1000);
    QCoreApplication::processEvents();
    EXPECT_EQ(services->dumpReports, 1);
    EXPECT_EQ(dialogs.texts().count(QStringLiteral(
                  "Found error(s) while receiving parameters (Bad format/checksum/invalid length and etc.).")),
              1);
}

} // namespace
