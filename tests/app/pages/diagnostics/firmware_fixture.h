// Shared by the firmware-update page's tests: a real FTP server
// (pyftpdlib on a loopback address), a server that
// accepts and says nothing, what the main window shows as the page uses
// it, and a fixture that shows the page the way the window does.
#pragma once

#include "python_ftpd.h"
#include "common/mainservices.h"
#include "common/timesource.h"
#include "connection/exchangeclock.h"
#include "connection/ftpclient.h"
#include "event_wait.h"
#include "model/globals.h"
#include "page_fixture.h"
#include "pages/diagnostics/frmferrovin.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace fwtest {

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray Pattern(qsizetype n, int seed)
{
    QByteArray b(n, 0);
    quint32 x = 2463534242u + quint32(seed);
    for (auto& c : b) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        c = char(x & 0xFF);
    }
    return b;
}

// A free TCP port on an address (bound and released at once).
inline quint16 FreePort(const QString& address)
{
    QTcpServer s;
    return s.listen(QHostAddress(address), 0) ? s.serverPort() : 0;
}

// pyftpdlib on address:port, one user with write access to a folder.
// throttleBytesPerSecond > 0 paces the data connection (a slow transfer a
// test can cut off half-way).
class FtpServer {
public:
    FtpServer(const QString& address, const QString& user, const QString& password, int throttleBytesPerSecond = 0)
        : m_address(address)
    {
        m_port = FreePort(address);
        QStringList args;
        if (throttleBytesPerSecond <= 0) {
            args << "-m"
                 << "pyftpdlib"
                 << "-i" << address << "-p" << QString::number(m_port) << "-u" << user << "-P" << password << "-w"
                 << "-d" << m_dir.path();
        } else {
            args << "-c"
                 << "import sys\n"
                    "from pyftpdlib.authorizers import DummyAuthorizer\n"
                    "from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler\n"
                    "from pyftpdlib.servers import FTPServer\n"
                    "a = DummyAuthorizer(); a.add_user(sys.argv[3], sys.argv[4], sys.argv[5], perm='elradfmwMT')\n"
                    "d = ThrottledDTPHandler; d.read_limit = int(sys.argv[6]); d.write_limit = int(sys.argv[6])\n"
                    "h = FTPHandler; h.authorizer = a; h.dtp_handler = d\n"
                    "FTPServer((sys.argv[1], int(sys.argv[2])), h).serve_forever()\n"
                 << address << QString::number(m_port) << user << password << m_dir.path()
                 << QString::number(throttleBytesPerSecond);
        }
        m_proc.setProgram(ovrinsim::PyFtpdPython());
        m_proc.setArguments(args);
        m_proc.setProcessChannelMode(QProcess::MergedChannels);
        m_proc.start();
        m_started = m_proc.waitForStarted(10000) && WaitUntil([this] { return Answers(); }, 20000);
    }
    ~FtpServer() { Stop(); }

    void Stop()
    {
        if (m_proc.state() != QProcess::NotRunning) {
            m_proc.kill();
            m_proc.waitForFinished(5000);
        }
    }
    bool started() const { return m_started; }
    quint16 port() const { return m_port; }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString log() { return QString::fromLocal8Bit(m_proc.readAll()); }

private:
    bool Answers()
    {
        QTcpSocket s;
        s.connectToHost(m_address, m_port);
        return s.waitForConnected(200) && s.waitForReadyRead(2000) && s.readAll().startsWith("220");
    }

    QString m_address;
    quint16 m_port = 0;
    QTemporaryDir m_dir;
    QProcess m_proc;
    bool m_started = false;
};

// Accepts connections and never says a word.
class SilentServer {
public:
    explicit SilentServer(const QString& address)
    {
        m_ok = m_server.listen(QHostAddress(address), 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection())
                m_clients << s;
            ++accepted;
        });
    }
    bool ok() const { return m_ok; }
    quint16 port() const { return m_server.serverPort(); }
    int accepted = 0;

private:
    QTcpServer m_server;
    QList<QTcpSocket*> m_clients;
    bool m_ok = false;
};

// What the page shows in the main window: the progress bar and the busy state.
class RecordingServices : public MainServices {
public:
    struct Step {
        int value;
        QString stage;
        qint64 atMs;
        bool busy; // the window locked at the time
    };
    std::function<QString()> stageNow; // the page's stage text, for the record

    RecordingServices() { setMainServices(this); }
    ~RecordingServices() override { setMainServices(nullptr); }

    void SetTransferStatus(const QString&, bool) override {}
    void SetProgress(int value) override
    {
        progress << Step{value, stageNow ? stageNow() : QString(), timeSource()->nowMs(), busy};
    }
    void SetProgressLook(int look) override { looks << look; }
    void TurnOnFlashLED(int) override {}
    void SetBusy(bool b) override { busy = b; }
    void SetToolbarEnabled(bool) override {}

    QList<int> values() const
    {
        QList<int> v;
        for (const Step& s : progress)
            v << s.value;
        return v;
    }

    QList<Step> progress;
    QList<int> looks;
    bool busy = false; // the window as SetBusy left it
};

// Catches every log line of the program while it lives.
class LogCatcher {
public:
    LogCatcher()
    {
        s_lines = &lines;
        m_prev = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) {
            if (s_lines)
                *s_lines << msg;
        });
    }
    ~LogCatcher()
    {
        qInstallMessageHandler(m_prev);
        s_lines = nullptr;
    }
    QStringList lines;

private:
    static inline QStringList* s_lines = nullptr;
    QtMessageHandler m_prev = nullptr;
};

} // namespace fwtest

// The page as the window shows it, with the main window's services and the
// exchange's clock, and the time source running fast (scale) so the 12-s
// stages pass quickly.
class FerrovinPage : public PageTest<frmFerrovin> {
protected:
    void SetUp() override
    {
        scaled = std::make_unique<ScaledTimeSource>(0.01);
        setTimeSource(scaled.get());
        exchange = std::make_unique<ExchangeClock>();
        services = std::make_unique<fwtest::RecordingServices>();
        services->stageNow = [this] { return page ? page->lblTask->text() : QString(); };
        PageTest<frmFerrovin>::SetUp();
        // A wait that cannot end by itself would fail the test, not hang it:
        // long on the fast clock, short on the wall's.
        SetFtpStallLimitForTests(3000000);
    }
    void TearDown() override
    {
        PageTest<frmFerrovin>::TearDown();
        SetFtpPortForTests(0);
        SetFtpStallLimitForTests(0);
        services.reset();
        exchange.reset();
        setTimeSource(nullptr);
    }

    // The task has ended and the page went back to the connection page.
    bool WaitForEnd(int ms = 60000)
    {
        return WaitUntil([this] { return host.shownPages.contains(QStringLiteral("Connect")); }, ms);
    }

    // The texts of the message boxes shown (file dialogs left out).
    QStringList Boxes() const { return dialogs.messageTexts(); }
    MsgIcon LastIcon() const { return dialogs.shown().isEmpty() ? MsgIcon::None : dialogs.shown().last().icon; }

    std::unique_ptr<ScaledTimeSource> scaled;
    std::unique_ptr<ExchangeClock> exchange;
    std::unique_ptr<fwtest::RecordingServices> services;
    QTemporaryDir local;
};
