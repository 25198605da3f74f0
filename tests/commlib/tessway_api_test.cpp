// The exports' guards and results: what is refused, what the close calls
// leave behind, the COM port probe, connecting.
#include "tessway_fixture.h"

#include <QApplication>
#include <QMessageBox>
#include <QSerialPort>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

#include <arpa/inet.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tt;

namespace {

class ApiTest : public LinkFixture {};

// A pty pair of the test's own: bytes written to the master wait in the
// device until the library reads them, and the test can see whether they
// have been read.
struct OwnPty {
    int master = -1, slave = -1;
    char name[256] = {};
    bool open(int comNumber)
    {
        if (openpty(&master, &slave, name, nullptr, nullptr) != 0)
            return false;
        termios tio {};
        tcgetattr(slave, &tio);
        cfmakeraw(&tio);
        tcsetattr(slave, TCSANOW, &tio);
        qputenv(("OVRIN_COM" + QByteArray::number(comNumber)).constData(), name);
        return true;
    }
    ~OwnPty()
    {
        if (slave >= 0)
            ::close(slave);
        if (master >= 0)
            ::close(master);
    }
    bool feed(const QByteArray& bytes) { return ::write(master, bytes.constData(), size_t(bytes.size())) == bytes.size(); }
    int queued() const
    {
        int n = -1;
        ioctl(slave, FIONREAD, &n);
        return n;
    }
    // Waits (without running the event loop) until fed bytes are readable.
    bool readable()
    {
        pollfd p {slave, POLLIN, 0};
        return ::poll(&p, 1, 5000) == 1;
    }
};


TEST_F(ApiTest, InitChecksItsArguments)
{
    qputenv("TESSWAY_REPLY_TIMEOUT_MS", "2000");
    EXPECT_EQ(Dll_InitDllObjs(recordCallback, gBuffer, 256), 0) << "a size below 257 overflows the transmit buffer";
    EXPECT_EQ(Dll_InitDllObjs(recordCallback, gBuffer, 0), 0);
    EXPECT_EQ(Dll_InitDllObjs(recordCallback, nullptr, kSize), 0);
    EXPECT_EQ(Dll_InitDllObjs(nullptr, gBuffer, kSize), 0) << "a null callback reports failure";
    EXPECT_NE(Dll_InitDllObjs(recordCallback, gBuffer, 257), 0);
    EXPECT_NE(Dll_InitDllObjs(recordCallback, gBuffer, kSize), 0);
}

// The size is the wrap bound of the receive index; a large one costs no
// memory of the library's own (the transmit buffer never holds more than the
// longest frame), and the link works as usual.
TEST_F(ApiTest, LargeSize)
{
    qputenv("TESSWAY_REPLY_TIMEOUT_MS", "2000");
    ASSERT_NE(Dll_InitDllObjs(recordCallback, gBuffer, 0x7FFFFFFE), 0);
    for (Transport t : {Transport::Tcp, Transport::Pty}) {
        SCOPED_TRACE(transportName(t));
        gRec.reset();
        sim = std::make_unique<ScannerSim>();
        ASSERT_TRUE(open(t));
        sim->setParam("SCANARMREV", "42");
        ASSERT_EQ(send(QByteArray(248, 'A')), 1);
        ASSERT_EQ(send("SCANARMREV="), 1);
        ASSERT_TRUE(
            WaitUntil([] { return gRec.count(int32_t(ScannerSim::frame("SCANARMREV=42").size())) == 1; }, 5000));
        EXPECT_EQ(sim->rawReceived().size(), 256 + 19);
        Dll_CloseComPort();
        Dll_CloseConnection();
    }
}

// Sends are refused (0, nothing written, no timer) while no transport is open.
TEST_F(ApiTest, RefusedSends)
{
    initLibrary(200);
    EXPECT_EQ(send("SCANARMREV="), 0) << "before any transport";
    EXPECT_EQ(Dll_SendString(reinterpret_cast<const uint8_t*>("ab"), 2), 0);

    ASSERT_TRUE(openTcp());
    Dll_CloseConnection();
    EXPECT_EQ(send("SCANARMREV="), 0) << "after Dll_CloseConnection";

    ASSERT_TRUE(openPty());
    EXPECT_EQ(Dll_CloseComPort(), 1);
    EXPECT_EQ(Dll_CloseComPort(), 0) << "no port open any more";
    EXPECT_EQ(send("SCANARMREV="), 0) << "after Dll_CloseComPort";

    pumpFor(600);
    EXPECT_TRUE(gRec.calls.empty()) << "a refused send starts no reply timer";
    EXPECT_TRUE(sim->wireLog().isEmpty());
}

// Indices outside their tables are refused before anything is opened.
TEST_F(ApiTest, OpenComPortIndexChecks)
{
    initLibrary();
    ASSERT_TRUE(sim->openPty());
    for (int n = 1; n <= 16; ++n)
        qputenv(("OVRIN_COM" + QByteArray::number(n)).constData(), sim->ptyPath().toLocal8Bit());
    const struct {
        uint8_t port, baud, parity, dataBits, stop;
    } bad[] = {{16, 3, 0, 8, 0}, {255, 3, 0, 8, 0}, {0, 5, 0, 8, 0}, {0, 3, 3, 8, 0},
               {0, 3, 0, 8, 2}};
    for (const auto& b : bad)
        EXPECT_EQ(Dll_OpenComPort(b.port, b.baud, b.parity, b.dataBits, b.stop), 0)
            << int(b.port) << " " << int(b.baud) << " " << int(b.parity) << " " << int(b.dataBits) << " "
            << int(b.stop);
    EXPECT_EQ(Dll_CloseComPort(), 0) << "nothing was opened";
    // The edges of the tables are accepted.
    EXPECT_EQ(Dll_OpenComPort(15, 4, 2, 8, 1), 1); // (a pty refuses 7 data bits)
    EXPECT_EQ(Dll_OpenComPort(0, 0, 1, 8, 0), 1) << "reopening closes the old port first";
    EXPECT_EQ(Dll_CloseComPort(), 1);

    qputenv("OVRIN_COM3", "/nonexistent/ttyQ");
    EXPECT_EQ(Dll_OpenComPort(2, 3, 0, 8, 0), 0);
}

// The baud and stop-bit tables reach the device, 8 data bits, no flow
// control. (A pty cannot carry parity: it clears the parity bits.)
TEST_F(ApiTest, LineSettings)
{
    const struct {
        uint8_t baud, parity, stop;
        speed_t speed;
        bool parenb, parodd, cstopb;
    } rows[] = {
        {0, 0, 0, B9600, false, false, false},  {1, 0, 1, B19200, false, false, true},
        {2, 0, 0, B38400, false, false, false}, {3, 0, 0, B57600, false, false, false},
        {4, 0, 1, B115200, false, false, true},
    };
    initLibrary();
    OwnPty pty;
    ASSERT_TRUE(pty.open(12));
    QString boxText; // a refused setting would show its error box
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxText += box->text();
            box->accept();
        }
    });
    answer.start();
    for (const auto& r : rows) {
        SCOPED_TRACE(int(r.baud));
        ASSERT_EQ(Dll_OpenComPort(11, r.baud, r.parity, 8, r.stop), 1);
        EXPECT_TRUE(boxText.isEmpty()) << boxText.toStdString();
        boxText.clear();
        termios tio {};
        ASSERT_EQ(tcgetattr(pty.slave, &tio), 0);
        EXPECT_EQ(cfgetospeed(&tio), r.speed);
        EXPECT_EQ(cfgetispeed(&tio), r.speed);
        EXPECT_EQ(tio.c_cflag & CSIZE, tcflag_t(CS8));
        EXPECT_EQ(bool(tio.c_cflag & PARENB), r.parenb);
        if (r.parenb) {
            EXPECT_EQ(bool(tio.c_cflag & PARODD), r.parodd);
        }
        EXPECT_EQ(bool(tio.c_cflag & CSTOPB), r.cstopb);
        EXPECT_FALSE(tio.c_cflag & CRTSCTS);
        EXPECT_FALSE(tio.c_iflag & (IXON | IXOFF));
        EXPECT_EQ(Dll_CloseComPort(), 1);
    }
}

// Data bits are no index: a count the line cannot take shows the error box
// of the refused line settings, and the open goes on.
TEST_F(ApiTest, DataBitsTheLineCannotTake)
{
    initLibrary();
    ASSERT_TRUE(sim->openPty());
    qputenv("OVRIN_COM11", sim->ptyPath().toLocal8Bit());
    for (uint8_t bits : {uint8_t(9), uint8_t(4), uint8_t(0)}) {
        SCOPED_TRACE(int(bits));
        QString title, text;
        int icon = -1, buttons = -1;
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                icon = box->icon();
                buttons = int(box->standardButtons());
                box->accept();
            }
        });
        answer.start();
        EXPECT_EQ(Dll_OpenComPort(10, 3, 0, bits, 0), 1);
        answer.stop();
        EXPECT_EQ(title, "Application Error");
        EXPECT_TRUE(text.startsWith("WARNING:  SetCommState() Failed with the following error: \n")) << text.toStdString();
        EXPECT_TRUE(text.endsWith("\n\n"));
        EXPECT_LE(text.size(), 199);
        EXPECT_EQ(icon, QMessageBox::Critical);
        EXPECT_EQ(buttons, int(QMessageBox::Ok));
        sim->clearLog();
        ASSERT_EQ(send("SCANARMREV="), 1);
        ASSERT_TRUE(WaitUntil([&] { return sim->wireLog().size() == 1; }, 5000));
        EXPECT_EQ(Dll_CloseComPort(), 1);
    }
}

// Closing the COM port leaves a TCP connection opened after it working, and
// closing the connection leaves a COM port opened after it working.
TEST_F(ApiTest, ClosingOneTransportKeepsTheOther)
{
    initLibrary();
    ScannerSim tcpSim;
    ASSERT_TRUE(openPty());
    ASSERT_TRUE(tcpSim.listenTcp(QHostAddress::LocalHost, 0));
    ASSERT_EQ(Dll_OpenConnection("127.0.0.1", tcpSim.tcpPort(), 1000), 1);
    EXPECT_EQ(Dll_CloseComPort(), 1);
    ASSERT_EQ(send("SCANARMREV="), 1);
    ASSERT_TRUE(WaitUntil([&] { return tcpSim.wireLog().size() == 1; }, 5000));
    ASSERT_TRUE(WaitUntil([] { return gRec.calls.size() >= 2; }, 5000));

    ASSERT_TRUE(openPty());
    Dll_CloseConnection();
    ASSERT_EQ(send("SCANNAME="), 1);
    ASSERT_TRUE(WaitUntil([&] { return sim->wireLog() == QList<QByteArray>{"SCANNAME="}; }, 5000));
    // A failed connect leaves the serial link as it was.
    EXPECT_EQ(Dll_OpenConnection("", 2001, 1000), 0);
    EXPECT_EQ(send("SCANMODEL="), 1);
}

// A port that another program holds cannot be opened; the failure leaves the
// serial link closed and a TCP connection as it was.
TEST_F(ApiTest, PortHeldElsewhere)
{
    initLibrary();
    ASSERT_TRUE(openPty(4));
    QSerialPort other;
    ScannerSim otherSim;
    ASSERT_TRUE(otherSim.openPty());
    other.setPortName(otherSim.ptyPath());
    ASSERT_TRUE(other.open(QIODevice::ReadWrite));
    qputenv("OVRIN_COM6", otherSim.ptyPath().toLocal8Bit());
    EXPECT_EQ(Dll_OpenComPort(5, 3, 0, 8, 0), 0);
    EXPECT_EQ(send("SCANARMREV="), 0) << "the failed open closed the serial link";

    ASSERT_TRUE(openTcp());
    EXPECT_EQ(Dll_OpenComPort(5, 3, 0, 8, 0), 0);
    EXPECT_EQ(send("SCANARMREV="), 1) << "the failed open left the TCP link alone";
    ASSERT_TRUE(WaitUntil([&] { return sim->wireLog().size() == 1; }, 5000));
}

// The COM port probe: counts 0 and 20.
TEST_F(ApiTest, ChkAvailbleCom)
{
    initLibrary();
    ScannerSim other;
    ASSERT_TRUE(other.openPty());
    ASSERT_TRUE(sim->openPty());
    for (int n = 1; n <= 20; ++n)
        qputenv(("OVRIN_COM" + QByteArray::number(n)).constData(), "/nonexistent/ttyQ" + QByteArray::number(n));
    qputenv("OVRIN_COM1", other.ptyPath().toLocal8Bit()); // free
    qputenv("OVRIN_COM2", sim->ptyPath().toLocal8Bit());  // held by the library
    qputenv("OVRIN_COM17", other.ptyPath().toLocal8Bit()); // beyond COM16: never probed
    ASSERT_EQ(Dll_OpenComPort(1, 3, 0, 8, 0), 1);

    uint8_t flags[24];
    memset(flags, 0xAA, sizeof flags);
    Dll_ChkAvailbleCom(flags, 0);
    for (uint8_t f : flags)
        EXPECT_EQ(f, 0xAA) << "count 0 touches nothing";

    Dll_ChkAvailbleCom(flags, 20);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(flags[1], 0) << "the port this library holds open";
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ(flags[i], 0) << i;
    for (int i = 16; i < 24; ++i)
        EXPECT_EQ(flags[i], 0xAA) << "only COM1 to COM16 are probed";

    // The probe left the open port working.
    ASSERT_EQ(send("SCANARMREV="), 1);
    ASSERT_TRUE(WaitUntil([&] { return sim->wireLog().size() == 1; }, 5000));
}

TEST_F(ApiTest, ConnectRefusedFailsAtOnce)
{
    initLibrary();
    quint16 port = 0;
    {
        ScannerSim gone;
        ASSERT_TRUE(gone.listenTcp(QHostAddress::LocalHost, 0));
        port = gone.tcpPort();
    }
    // Refused: it ends long before its time-out (which it would need only
    // for a peer that never answers).
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(Dll_OpenConnection("127.0.0.1", port, 60000), 0);
    EXPECT_LT(t.elapsed(), 60000 - 5);
    EXPECT_EQ(send("SCANARMREV="), 0);
    EXPECT_EQ(Dll_OpenConnection(nullptr, port, 1000), 0);
    EXPECT_EQ(Dll_OpenConnection("127.0.0.1", 70000, 1000), 0);
}

// A host name is resolved; the connection then works like one by address.
TEST_F(ApiTest, ConnectByName)
{
    initLibrary();
    ASSERT_TRUE(sim->listenTcp(QHostAddress::LocalHost, 0));
    ASSERT_EQ(Dll_OpenConnection("localhost", sim->tcpPort(), 1000), 1);
    sim->setParam("SCANARMREV", "42");
    ASSERT_EQ(send("SCANARMREV="), 1);
    ASSERT_TRUE(WaitUntil([] { return gRec.calls.size() >= 2; }, 5000));
    EXPECT_EQ(gRec.calls[1].bytes, ScannerSim::frame("SCANARMREV=42") + QByteArray(1, '\0'));
    EXPECT_EQ(Dll_OpenConnection("", sim->tcpPort(), 1000), 0);
    EXPECT_EQ(send("SCANARMREV="), 0) << "the old connection was closed first";
}

// A listener whose backlog is full: further connection attempts are dropped,
// so a connect to it never completes.
struct FullListener {
    int lst = -1;
    int fill[2] = {-1, -1};
    quint16 port = 0;
    FullListener()
    {
        lst = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(lst, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(lst, 0) != 0)
            return;
        socklen_t len = sizeof a;
        getsockname(lst, reinterpret_cast<sockaddr*>(&a), &len);
        for (int& f : fill) {
            f = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(f, reinterpret_cast<sockaddr*>(&a), sizeof a);
        }
        port = ntohs(a.sin_port);
    }
    ~FullListener()
    {
        for (int f : fill)
            close(f);
        close(lst);
    }
};

// A peer that never completes the connection: the connect gives up after its
// time-out, at least 1000 ms.
TEST_F(ApiTest, ConnectTimesOut)
{
    initLibrary();
    FullListener peer;
    ASSERT_NE(peer.port, 0);
    for (int ms : {500, 1200}) {
        QElapsedTimer t;
        t.start();
        EXPECT_EQ(Dll_OpenConnection("127.0.0.1", peer.port, ms), 0);
        EXPECT_GE(t.elapsed(), qMax(ms, 1000) - 5) << ms;
    }
    EXPECT_EQ(send("SCANARMREV="), 0);
}

// The connect blocks: the caller's own timers wait until it returns, and the
// library reports nothing meanwhile; a frame that comes in on the COM port
// and a reply timer that runs out are reported afterwards, from the caller's
// event loop.
TEST_F(ApiTest, NothingReportedDuringConnect)
{
    initLibrary(300);
    ASSERT_TRUE(openPty());
    sim->faults().noAck = -1;
    ASSERT_EQ(send("SCANARMREV="), 1);
    QTimer::singleShot(100, sim.get(), [&] { sim->sendUnsolicited("DIAGLED=1"); });
    bool callersTimer = false;
    QTimer::singleShot(50, Qt::PreciseTimer, sim.get(), [&] { callersTimer = true; });
    FullListener peer;
    ASSERT_NE(peer.port, 0);
    EXPECT_EQ(Dll_OpenConnection("127.0.0.1", peer.port, 1000), 0);
    EXPECT_TRUE(gRec.calls.empty());
    EXPECT_FALSE(callersTimer) << "the caller's timers wait until the connect returns";
    ASSERT_TRUE(WaitUntil([] { return gRec.calls.size() >= 2; }, 5000));
    pumpFor(50);
    EXPECT_TRUE(callersTimer);
    std::vector<int32_t> codes = gRec.codes();
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::vector<int32_t>{0, int32_t(ScannerSim::frame("DIAGLED=1").size())}));
    EXPECT_EQ(send("SCANARMREV="), 1) << "the serial link is still the active one";
}

// No export calls the callback: bytes that are waiting when a send or the
// close of the serial port waits for its output follow from the caller's
// event loop (a send), or are dropped with the port (the close).
TEST_F(ApiTest, NoCallbackFromInsideAnExport)
{
    const uint8_t text[] = {'a', 'b'};
    const struct {
        const char* what;
        std::function<uint8_t()> call;
        bool delivered;
    } rows[] = {
        {"Dll_SendPkg", [] { return Dll_SendPkg("A=", 2, 0); }, true},
        {"Dll_SendString", [&] { return Dll_SendString(text, 2); }, true},
        {"Dll_CloseComPort", [] { return Dll_CloseComPort(); }, false},
    };
    const QByteArray frame = ScannerSim::frame("DIAGLED=1");
    initLibrary(5000);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        OwnPty pty;
        ASSERT_TRUE(pty.open(9));
        ASSERT_EQ(Dll_OpenComPort(8, 3, 0, 8, 0), 1);
        gRec.reset();
        ASSERT_TRUE(pty.feed(frame));
        ASSERT_TRUE(pty.readable());
        EXPECT_EQ(row.call(), 1);
        EXPECT_TRUE(gRec.calls.empty()) << "the callback ran inside the export";
        if (row.delivered) {
            ASSERT_TRUE(WaitUntil([] { return !gRec.calls.empty(); }, 5000));
            EXPECT_EQ(gRec.calls[0].code, frame.size());
            EXPECT_EQ(gRec.calls[0].bytes, frame + QByteArray(1, '\0'));
        } else {
            pumpFor(20);
            EXPECT_TRUE(gRec.calls.empty());
        }
        Dll_CloseComPort();
    }
}

// Every send on the serial port, an empty raw send too, discards a partly
// received frame: its rest is assembled from index 0.
TEST_F(ApiTest, SerialSendDiscardsPartFrame)
{
    const uint8_t text[] = {'a', 'b'};
    const struct {
        const char* what;
        std::function<void()> call;
        QByteArray seen;
    } rows[] = {
        {"no send", nullptr, ScannerSim::frame("REBOOT")},
        {"Dll_SendPkg", [] { Dll_SendPkg("A=", 2, 0); }, "00REBOOT07\x03"},
        {"Dll_SendString", [&] { Dll_SendString(text, 2); }, "00REBOOT07\x03"},
        {"Dll_SendString of 0 bytes", [&] { Dll_SendString(text, 0); }, "00REBOOT07\x03"},
    };
    initLibrary(5000);
    OwnPty pty;
    ASSERT_TRUE(pty.open(10));
    ASSERT_EQ(Dll_OpenComPort(9, 3, 0, 8, 0), 1);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        gRec.reset();
        ASSERT_TRUE(pty.feed("\x02" "06"));
        ASSERT_TRUE(pty.readable());
        ASSERT_TRUE(WaitUntil([&] { return pty.queued() == 0; }, 5000)) << "the library read the start";
        if (row.call)
            row.call();
        ASSERT_TRUE(pty.feed("00REBOOT07\x03"));
        ASSERT_TRUE(WaitUntil([] { return !gRec.calls.empty(); }, 5000));
        EXPECT_EQ(gRec.calls[0].code, row.seen.size());
        EXPECT_EQ(gRec.calls[0].bytes, row.seen + QByteArray(1, '\0'));
    }
}

// The reply timer as shipped (no test override): 2000 ms; code 0 clears byte
// 0 of the buffer and leaves the rest as it was.
TEST_F(ApiTest, DefaultReplyTimer)
{
    qunsetenv("TESSWAY_REPLY_TIMEOUT_MS");
    ASSERT_NE(Dll_InitDllObjs(recordCallback, gBuffer, kSize), 0);
    ASSERT_TRUE(openTcp());
    const QByteArray reboot = ScannerSim::frame("REBOOT");
    sim->sendUnsolicited("REBOOT");
    ASSERT_TRUE(WaitUntil([] { return !gRec.calls.empty(); }, 5000));
    sim->faults().noAck = -1;
    gRec.reset();
    ASSERT_EQ(send("SCANARMREV="), 1);
    ASSERT_TRUE(WaitUntil([] { return !gRec.calls.empty(); }, 6000));
    ASSERT_EQ(gRec.codes(), std::vector<int32_t>{0});
    EXPECT_GE(gRec.calls[0].atMs, 1999);
    EXPECT_EQ(gBuffer[0], 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(gBuffer) + 1, reboot.size()),
              reboot.mid(1) + QByteArray(1, '\0'));
}

// Raw sends: as they are on TCP; as text on the serial port (the copy stops
// at the first NUL, the rest of the count goes out as NULs).
TEST_F(ApiTest, SendString)
{
    initLibrary(200);
    const uint8_t data[] = {'a', 'b', 0, 'c'};
    ASSERT_TRUE(openTcp());
    EXPECT_EQ(Dll_SendString(data, 4), 1);
    ASSERT_TRUE(waitRaw(4));
    EXPECT_EQ(sim->rawReceived(), QByteArray("ab\0c", 4));
    Dll_CloseConnection();

    sim->clearLog();
    ASSERT_TRUE(openPty());
    EXPECT_EQ(Dll_SendString(data, 4), 1);
    ASSERT_TRUE(waitRaw(4));
    pumpFor(20);
    EXPECT_EQ(sim->rawReceived(), QByteArray("ab\0\0", 4));
    pumpFor(400);
    EXPECT_TRUE(gRec.calls.empty()) << "no reply timer for raw bytes";
}

// A device that never takes its output (nobody reads the far side of the
// pty): every write and the close wait a bounded time, then go on (a wait
// without its bound would never end, and the test would fail by its
// time-out).
TEST_F(ApiTest, DrainIsBounded)
{
    initLibrary(200);
    int master = -1, slave = -1;
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    termios tio {};
    tcgetattr(slave, &tio);
    cfmakeraw(&tio);
    tcsetattr(slave, TCSANOW, &tio);
    qputenv("OVRIN_COM7", name);
    ASSERT_EQ(Dll_OpenComPort(6, 3, 0, 8, 0), 1);

    const QByteArray block(255, 'x');
    qint64 stalled = -1;
    for (int i = 0; i < 4000 && stalled < 0; ++i) {
        QElapsedTimer t;
        t.start();
        Dll_SendString(reinterpret_cast<const uint8_t*>(block.constData()), uint8_t(block.size()));
        if (t.elapsed() > 300)
            stalled = t.elapsed();
    }
    ASSERT_GT(stalled, 0) << "the device never filled up";
    EXPECT_EQ(Dll_CloseComPort(), 1);
    close(slave);
    close(master);
}

} // namespace
