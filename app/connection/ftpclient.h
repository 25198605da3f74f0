// The FTP client of the firmware-update page: one transfer at a time to or
// from the scanner's FTP service, through libcurl's multi interface driven
// by the GUI thread's event loop (socket notifiers and a time-source timer);
// nothing ever blocks on the network.
//
// The page sees the client as a small component: Execute() starts a
// transfer, StillExecuting() is true while it runs, ResponseInfo() holds the
// server's last reply (or why the transfer failed), and StateChanged()
// reports the state codes below. Every signal is delivered from the event
// loop, never from inside libcurl, so a handler may show a box or wait.
//
// The password travels only through libcurl's login options: it is never
// part of a URL, a log line, a message or a file.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class AppTimer;

// State codes of StateChanged (the page acts on 8, 11 and 12).
enum FtpState : int {
    ftpNone = 0,
    ftpConnecting = 3,
    ftpConnected = 4,
    ftpResponseReceived = 8,
    ftpError = 11,
    ftpResponseCompleted = 12,
};

struct FtpRequest {
    enum class Op { Put, Get };
    Op op = Op::Put;
    QString host;
    quint16 port = 21;
    QString user;
    QString password;
    QString localPath;  // Put: the file sent; Get: the file written
    QString remoteName; // as sent to the server, e.g. "ovrin.img" or "*.img"
};

// The scanner's FTP port: 21, unless a test set its own.
quint16 FtpPort();
void SetFtpPortForTests(quint16 port); // 0: the standard port again
// How long a transfer may go without a reply or a byte moving before it ends
// with an error (30 s; tests may set their own, on the time source's clock).
int FtpStallLimitMs();
void SetFtpStallLimitForTests(int ms); // 0: the standard limit again

class FtpClient : public QObject {
    Q_OBJECT
public:
    explicit FtpClient(QObject* parent = nullptr);
    ~FtpClient() override; // a running transfer is abandoned; a Get leaves no file

    // Starts a transfer. False, with the reason in ResponseInfo(), when one is
    // running already or it cannot start (a user name or password holding CR,
    // LF or NUL, an invalid address, the local file cannot be read or
    // written); nothing is sent or reported then.
    bool Execute(const FtpRequest& request);
    // True from Execute until the final state (11 or 12) has been reported.
    bool StillExecuting() const { return m_executing; }
    // The server's last reply line; after a failure, why it failed.
    QString ResponseInfo() const { return m_response; }
    // Ends the session (the transfer closes its own connection when it is
    // done); a transfer still running is abandoned without a report.
    void Quit();

    // Bytes moved by the running or last transfer, and its size when known.
    qint64 BytesDone() const { return m_done; }
    // The URL handed to libcurl for the last transfer (for tests: it never
    // holds the user or the password).
    QString LastUrl() const { return m_url; }

signals:
    void StateChanged(int state);

private:
    struct Transfer;
    void Watch(int fd, int what);
    void Action(int fd, int events);
    void CheckDone();
    void Finish(int curlCode, const QString& why = QString());
    void Abandon();
    // Takes the transfer off the multi handle with the timers stopped (null
    // when none runs): what ends it either way, before its handle goes.
    std::unique_ptr<Transfer> Detach();
    void Report(int state);
    void Stalled();
    void Touch(); // progress: the stall limit starts again
    static bool CommitDownload(Transfer& x);
    friend struct FtpCallbacks;

    void* m_multi = nullptr;
    std::unique_ptr<Transfer> m_xfer;
    struct Watcher;
    QHash<int, Watcher*> m_watch;
    AppTimer* m_curlTimer = nullptr;
    AppTimer* m_stallTimer = nullptr;
    bool m_executing = false;
    bool m_inAction = false;
    QString m_response;
    QString m_failureReply; // the last reply that reported a failure
    QString m_url;
    qint64 m_done = 0;
    qint64 m_lastActivityMs = 0;
    qint64 m_curlDue = 0; // when the libcurl timer is due (time source clock)
};
