// The simulated scanner itself, seen by a raw TCP client: its replies and
// every fault it can inject, since the other tests rely on them.
#include "scanner_sim.h"
#include "tessway_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

using namespace tt;

namespace {

const QByteArray kAck(1, '\x06'), kNak(1, '\x15'), kEtx(1, '\x03');

// A frame as the library writes it (lower-case digits).
QByteArray clientFrame(const QByteArray& payload)
{
    QByteArray f = "\x02" + QByteArray::number(payload.size(), 16).rightJustified(2, '0') + "00" + payload;
    uint8_t x = 0;
    for (qsizetype i = 1; i < f.size(); ++i)
        x ^= uint8_t(f[i]);
    return f + QByteArray::number(x, 16).rightJustified(2, '0') + kEtx;
}

class SimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim.setParams({{"SCANARMREV", "42"}, {"SCANNAME", "Line 4"}, {"EMPTY", ""}});
        ASSERT_TRUE(sim.listenTcp(QHostAddress::LocalHost, 0));
        connectClient();
    }
    void connectClient()
    {
        client.abort();
        client.connectToHost(QHostAddress::LocalHost, sim.tcpPort());
        ASSERT_TRUE(WaitUntil(
            [&] { return client.state() == QAbstractSocket::ConnectedState && sim.tcpClientConnected(); }, 5000));
    }
    // Sends one frame and collects what comes back until `frames` ETX bytes
    // (and the ACK or NAK when `ackExpected`) have arrived, or `ms` passed.
    QByteArray ask(const QByteArray& payload, int frames, int ms = 3000)
    {
        QByteArray got;
        auto conn = QObject::connect(&client, &QTcpSocket::readyRead, [&] { got += client.readAll(); });
        client.write(clientFrame(payload));
        WaitUntil([&] { return got.count('\x03') >= frames && !got.isEmpty(); }, ms);
        pumpFor(10);
        got += client.readAll();
        QObject::disconnect(conn);
        return got;
    }
    static QByteArray frames(std::initializer_list<QByteArray> payloads)
    {
        QByteArray out;
        for (const QByteArray& p : payloads)
            out += ScannerSim::frame(p);
        return out;
    }

    ScannerSim sim;
    QTcpSocket client;
};

TEST_F(SimTest, Replies)
{
    const struct {
        QByteArray sent;
        QByteArray reply;
    } rows[] = {
        {"SCANARMREV=", frames({"SCANARMREV=42"})},
        {"scanarmrev", frames({"SCANARMREV=42"})},
        {"SCANNAME=Line 9", frames({"SCANNAME=Line 9"})},
        {"SCANNAME", frames({"SCANNAME=Line 9"})},
        {"EMPTY=", frames({"EMPTY="})},
        {"DIAGENABLE=00", frames({"DIAGENABLE=00"})},
        {"DIAGENABLE", frames({"DIAGENABLE=00"})},
        {"NOSUCHWORD", frames({"NOSUCHWORD=ERROR"})},
        {"SAVEHEAD", frames({"SAVEHEAD=OK"})},
        {"SAVEBASE", frames({"SAVEBASE=OK"})},
        {"DUMPALL=", frames({"DUMPALL=3", "SCANARMREV=42", "SCANNAME=Line 9", "EMPTY="})},
    };
    for (const auto& row : rows) {
        const int n = int(row.reply.count('\x03'));
        EXPECT_EQ(ask(row.sent, n), kAck + row.reply) << row.sent.constData();
    }
    EXPECT_EQ(sim.param("SCANNAME"), "Line 9");
    EXPECT_EQ(sim.extraValue("DIAGENABLE"), "00");
    EXPECT_EQ(sim.wireLog().size(), int(std::size(rows)));
    EXPECT_EQ(sim.wireLog().first(), "SCANARMREV=");

    sim.setCommandReply("SAVEHEAD", "REBOOT");
    sim.setEchoOverride("SCANNAME", "other");
    sim.setMultiLineReply("DISPREADRATE", {"RATE=98", "GOOD=12"});
    EXPECT_EQ(ask("SAVEHEAD", 1), kAck + frames({"SAVEHEAD=REBOOT"}));
    EXPECT_EQ(ask("SCANNAME=x", 1), kAck + frames({"SCANNAME=other"}));
    EXPECT_EQ(sim.param("SCANNAME"), "x");
    EXPECT_EQ(ask("DISPREADRATE", 3), kAck + frames({"DISPREADRATE=2", "RATE=98", "GOOD=12"}));

    // Factory defaults, base unit backup and restore.
    EXPECT_EQ(ask("SAVEBASE", 1), kAck + frames({"SAVEBASE=OK"}));
    ask("SCANARMREV=50", 1);
    EXPECT_EQ(ask("GETBASE", 1), kAck + frames({"GETBASE=OK"}));
    EXPECT_EQ(sim.param("SCANARMREV"), "42");
    ask("SCANARMREV=51", 1);
    ask("DEFAULT", 1);
    EXPECT_EQ(sim.param("SCANNAME"), "Line 4");

    // A frame with a bad checksum is refused with NAK.
    QByteArray bad = clientFrame("SCANNAME=");
    bad[bad.size() - 2] = bad[bad.size() - 2] == '0' ? '1' : '0';
    QByteArray got;
    auto conn = QObject::connect(&client, &QTcpSocket::readyRead, [&] { got += client.readAll(); });
    client.write(bad);
    ASSERT_TRUE(WaitUntil([&] { return !got.isEmpty(); }, 5000));
    QObject::disconnect(conn);
    EXPECT_EQ(got, kNak);
    EXPECT_EQ(sim.badFramesReceived(), 1);
}

TEST_F(SimTest, Faults)
{
    // A value whose reply checksum has letter digits shows the case.
    QByteArray p;
    for (int v = 0; v < 100; ++v) {
        p = "SCANNAME=" + QByteArray::number(v);
        if (ScannerSim::frame(p) != ScannerSim::frame(p, true))
            break;
    }
    ask(p, 1);
    struct Row {
        const char* what;
        std::function<void(SimFaults&)> set;
        QByteArray sent;
        QByteArray expected;
        int frames;
    };
    const QByteArray reply = ScannerSim::frame(p);
    const Row rows[] = {
        {"no ACK", [](SimFaults& f) { f.noAck = 1; }, p, {}, 1},
        {"NAK first", [](SimFaults& f) { f.nakFirst = 1; }, p, kNak, 1},
        {"garbage", [](SimFaults& f) { f.garbageBeforeStx = 1; }, p, kAck + "zq#~ 9" + reply, 1},
        {"lower case", [](SimFaults& f) { f.lowerCaseChecksum = 1; }, p, kAck + ScannerSim::frame(p, true), 1},
        {"bad checksum", [](SimFaults& f) { f.badChecksum = 1; }, p, kAck + ScannerSim::frame(p, false, true), 1},
        {"ETX after", [](SimFaults& f) { f.etxAfterFrame = 1; }, p, kAck + reply + kEtx, 2},
        {"unanswered", [](SimFaults& f) { f.unanswered = {"SCANNAME"}; }, p, kAck, 1},
        {"other name", [](SimFaults& f) { f.replyName = {{"SCANNAME", "SCANMODEL"}}; }, p,
         kAck + ScannerSim::frame("SCANMODEL" + p.mid(8)), 1},
        {"dump cut", [](SimFaults& f) { f.dumpCutAfter = 1; }, "DUMPALL=",
         kAck + frames({"DUMPALL=3", "SCANARMREV=42"}), 3},
        {"bad header", [](SimFaults& f) { f.nonNumericHeader = true; }, "DUMPALL=", kAck + frames({"DUMPALL=abc"}), 1},
    };
    for (const Row& row : rows) {
        sim.faults() = SimFaults();
        row.set(sim.faults());
        EXPECT_EQ(ask(row.sent, row.frames, 300), row.expected) << row.what;
        sim.faults() = SimFaults();
        // Counted faults end by themselves: the next exchange is normal again
        // (the dump's lines left behind are skipped).
        if (row.sent == p) {
            EXPECT_EQ(ask(p, 1), kAck + reply) << row.what;
        }
    }
}

TEST_F(SimTest, DelayDropAndLogin)
{
    sim.faults().replyDelayMs = 300;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(ask("SCANNAME", 1), kAck + frames({"SCANNAME=Line 4"}));
    EXPECT_GE(t.elapsed(), 299);
    sim.faults() = SimFaults();

    sim.faults().dumpDropAfter = 2;
    EXPECT_EQ(ask("DUMPALL=", 3), kAck + frames({"DUMPALL=3", "SCANARMREV=42", "SCANNAME=Line 4"}));
    ASSERT_TRUE(WaitUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 5000));
    sim.faults() = SimFaults();
    connectClient();

    sim.faults().dropOn = {"REBOOT"};
    EXPECT_EQ(ask("REBOOT", 1, 500), kAck);
    ASSERT_TRUE(WaitUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 5000));
    sim.faults() = SimFaults();
    connectClient();

    sim.setPassword("s3cret");
    EXPECT_EQ(ask("SCANARMNAME=kfcjzhpcqhhimqwrsd", 1), kAck + frames({"REQPASSWORD"}));
    EXPECT_EQ(ask("wrong", 1), kAck + frames({"REQPASSWORD"}));
    EXPECT_EQ(ask("s3cret", 1), kAck + frames({"CONFIRMPASS"}));
    EXPECT_EQ(ask("SCANNAME", 1), kAck + frames({"SCANNAME=Line 4"}));
    // A new connection must log in again.
    connectClient();
    EXPECT_EQ(ask("SCANNAME", 1), kAck + frames({"REQPASSWORD"}));

    // Without a password the probe is a write of the software name, which
    // the scanner keeps as it is and echoes.
    sim.setPassword(QString());
    sim.setParam("SCANARMNAME", "ARM-7");
    EXPECT_EQ(ask("SCANARMNAME=kfcjzhpcqhhimqwrsd", 1), kAck + frames({"SCANARMNAME=ARM-7"}));
    EXPECT_EQ(sim.param("SCANARMNAME"), "ARM-7");

    // Unsolicited frames and the link dropped by the test.
    QByteArray got;
    auto conn = QObject::connect(&client, &QTcpSocket::readyRead, [&] { got += client.readAll(); });
    sim.sendUnsolicited("DIAGLED=1");
    ASSERT_TRUE(WaitUntil([&] { return got.endsWith(kEtx); }, 5000));
    QObject::disconnect(conn);
    EXPECT_EQ(got, frames({"DIAGLED=1"}));
    sim.dropLink();
    EXPECT_TRUE(WaitUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 5000));
}

// "drop" takes away a link that is open and nothing else: a pty that no
// port holds open stays for the next "Open Port"; one held open goes away,
// as a pulled-out adapter. The TCP listener stays either way.
TEST_F(SimTest, DropClosesOnlyALinkThatIsOpen)
{
    ASSERT_TRUE(sim.openPty());
    const QString path = sim.ptyPath();
    ASSERT_FALSE(path.isEmpty());
    sim.dropLink(); // the TCP client goes; the pty nobody holds stays
    EXPECT_TRUE(WaitUntil([&] { return client.state() == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_EQ(sim.ptyPath(), path);
    sim.dropLink(); // nothing open at all: nothing changes
    EXPECT_EQ(sim.ptyPath(), path);
    connectClient(); // the listener still takes a client

    const int port = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(port, 0) << path.toStdString();
    sim.dropLink();
    EXPECT_TRUE(sim.ptyPath().isEmpty());
    ::close(port);
}

// The pty's link is a name that stays: it names the pty a serial port talks
// to, goes away with the pty when the link is dropped (so that the name never
// opens a pty another program took meanwhile), and names the new pty once the
// serial side is plugged back in. Plugging in while a pty is there changes
// nothing. The link goes when the simulator ends; one taken over by another
// simulator stays.
TEST_F(SimTest, PtyLinkNamesTheCurrentPtyAcrossADropAndAPlug)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString link = dir.filePath("COM1");
    const auto target = [](const QString& path) { return QFileInfo(path).symLinkTarget(); };
    // Asks for the scanner's name through a serial port opened by the link.
    const auto askThroughTheLink = [&] {
        QSerialPort port(link);
        if (!port.open(QIODevice::ReadWrite))
            return QByteArray("cannot open: ") + port.errorString().toLocal8Bit();
        QByteArray got;
        QObject::connect(&port, &QSerialPort::readyRead, [&] { got += port.readAll(); });
        port.write(clientFrame("SCANNAME"));
        WaitUntil([&] { return got.endsWith(kEtx); }, 5000);
        return got;
    };
    const QByteArray named = kAck + frames({"SCANNAME=Line 4"});

    // A stale link of an earlier run is taken over.
    ASSERT_TRUE(QFile::link(dir.filePath("gone"), link));
    ASSERT_TRUE(sim.setPtyLink(link));
    ASSERT_TRUE(sim.openPty());
    const QString first = sim.ptyPath();
    EXPECT_EQ(target(link), first);
    EXPECT_EQ(askThroughTheLink(), named);
    ASSERT_TRUE(sim.openPty()); // plugged in already
    EXPECT_EQ(sim.ptyPath(), first);
    EXPECT_EQ(target(link), first);

    // Dropped while a port holds it: the pty and its name go.
    {
        QSerialPort port(link);
        ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
        sim.dropLink();
        EXPECT_TRUE(sim.ptyPath().isEmpty());
        EXPECT_FALSE(QFileInfo(link).isSymLink());
    }
    // Plugged back in: the same name, a new pty.
    ASSERT_TRUE(sim.openPty());
    EXPECT_FALSE(sim.ptyPath().isEmpty());
    EXPECT_EQ(target(link), sim.ptyPath());
    EXPECT_EQ(askThroughTheLink(), named);

    // The simulator's end removes its link, and only its own.
    {
        ScannerSim other;
        const QString otherLink = dir.filePath("COM2");
        ASSERT_TRUE(other.setPtyLink(otherLink));
        ASSERT_TRUE(other.openPty());
        ASSERT_TRUE(QFileInfo(otherLink).isSymLink());
        ScannerSim taker;
        ASSERT_TRUE(taker.openPty());
        ASSERT_TRUE(taker.setPtyLink(link)); // the name now names the taker's pty
        EXPECT_EQ(target(link), taker.ptyPath());
        ASSERT_TRUE(taker.setPtyLink(QString()));
        EXPECT_FALSE(QFileInfo(link).isSymLink()) << "a link given up goes";
        ASSERT_TRUE(QFile::link(other.ptyPath(), link)); // someone else's link at the name
    }
    EXPECT_FALSE(QFileInfo(dir.filePath("COM2")).isSymLink());
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link of another stays";
}

// A name held by anything but a symbolic link is never replaced, and a link
// that cannot be made fails the pty it was to name.
TEST_F(SimTest, PtyLinkNeverReplacesAFileOrFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("settings.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[kept]\n");
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    for (const QString& name : {QStringLiteral("settings.ini"), QStringLiteral("folder")}) {
        QString error;
        EXPECT_FALSE(sim.setPtyLink(dir.filePath(name), &error)) << name.toStdString();
        EXPECT_TRUE(error.contains("not a symbolic link")) << error.toStdString();
    }
    ASSERT_TRUE(sim.openPty());
    EXPECT_FALSE(sim.setPtyLink(dir.filePath("settings.ini"))); // with a pty open as well
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[kept]\n");
    EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());
    EXPECT_TRUE(sim.ptyLink().isEmpty());

    ScannerSim other;
    ASSERT_TRUE(other.setPtyLink(dir.filePath("no-such-folder/COM1")));
    QString error;
    EXPECT_FALSE(other.openPty(&error));
    EXPECT_TRUE(error.contains("no-such-folder")) << error.toStdString();
    EXPECT_TRUE(other.ptyPath().isEmpty());
}

TEST_F(SimTest, PacedOutput)
{
    sim.setBaud(9600);
    ParamList many;
    for (int i = 0; i < 20; ++i)
        many.append({QStringLiteral("P%1").arg(i), QStringLiteral("value")});
    sim.setParams(many);
    qsizetype bytes = 0;
    QElapsedTimer t;
    t.start();
    const QByteArray got = ask("DUMPALL=", 21, 5000);
    bytes = got.size();
    EXPECT_EQ(got.count('\x03'), 21);
    EXPECT_GE(t.elapsed(), bytes * 10 * 1000 / 9600 - 15); // 10 bits per byte
}

// The modelled line takes wire time both ways: the command reaches the
// simulator only once all its bytes are over, and the reply arrives no
// sooner than its own wire time after that. Every byte written is counted.
TEST_F(SimTest, LineTakesWireTimeBothWays)
{
    constexpr int kBaud = 9600;
    const double byteMs = 10.0 * 1000.0 / kBaud;
    sim.setBaud(kBaud);
    sim.clearLog();
    const QByteArray command = clientFrame("SCANARMREV");
    QElapsedTimer t;
    double seenAtMs = -1;
    auto seen = QObject::connect(&sim, &ScannerSim::payloadReceived, [&] { seenAtMs = t.nsecsElapsed() / 1e6; });
    QByteArray got;
    double doneAtMs = -1;
    auto conn = QObject::connect(&client, &QTcpSocket::readyRead, [&] {
        got += client.readAll();
        if (got.endsWith(kEtx))
            doneAtMs = t.nsecsElapsed() / 1e6;
    });
    t.start();
    client.write(command);
    client.flush();
    ASSERT_TRUE(WaitUntil([&] { return doneAtMs >= 0; }, 5000));
    QObject::disconnect(seen);
    QObject::disconnect(conn);
    EXPECT_EQ(got, kAck + frames({"SCANARMREV=42"}));
    EXPECT_GE(seenAtMs, command.size() * byteMs - 0.01);
    EXPECT_GE(doneAtMs, seenAtMs + got.size() * byteMs - 0.01);
    EXPECT_EQ(sim.rawReceived(), command);
    EXPECT_EQ(sim.bytesSent(), got.size());
}

TEST_F(SimTest, PamFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("set.pam");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("DUMPALL=3\r\nA=1\r\nB=x=y\r\nC=\r\n");
    f.close();
    ASSERT_TRUE(sim.loadParams(path));
    EXPECT_EQ(sim.params(), (ParamList{{"A", "1"}, {"B", "x=y"}, {"C", ""}}));
    EXPECT_FALSE(sim.loadParams(dir.filePath("missing.pam")));
    EXPECT_EQ(sim.params().size(), 3);
}

} // namespace
