#include "connection/ftpclient.h"

#include "common/timesource.h"
#include "common/valuechecks.h"
#include "ovrin/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QSocketNotifier>
#include <QTemporaryFile>
#include <QUrl>

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

quint16 g_testPort = 0;
int g_testStallMs = 0;
constexpr int kStallLimitMs = 30000;
// libcurl's own limits stand behind the stall limit: the connect and login,
// and one server reply (this one also bounds the QUIT at the end).
constexpr long kConnectTimeoutMs = 20000;
constexpr long kResponseTimeoutS = 20;

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The last line of a server reply, without its line end.
QString LastLine(const char* data, size_t size)
{
    const QStringList lines = QString::fromLatin1(data, qsizetype(size)).split(QLatin1Char('\n'));
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        const QString l = lines[i].trimmed();
        if (!l.isEmpty())
            return l;
    }
    return QString();
}

// A reply line that reports a failure ("4xx ..." or "5xx ...").
bool IsFailureReply(const QString& line)
{
    return line.size() >= 3 && (line[0] == QLatin1Char('4') || line[0] == QLatin1Char('5')) && line[1].isDigit() &&
           line[2].isDigit();
}

} // namespace

quint16 FtpPort() { return g_testPort ? g_testPort : 21; }
void SetFtpPortForTests(quint16 port) { g_testPort = port; }
int FtpStallLimitMs() { return g_testStallMs > 0 ? g_testStallMs : kStallLimitMs; }
void SetFtpStallLimitForTests(int ms) { g_testStallMs = ms; }

struct FtpClient::Transfer {
    CURL* easy = nullptr;
    FtpRequest::Op op = FtpRequest::Op::Put;
    QFile in;
    // A Get writes here, beside the target, and the file takes the target's
    // name only when the whole image has arrived.
    QTemporaryFile out;
    QString target;
    QString ioError;
    char errbuf[CURL_ERROR_SIZE] = {};
};

struct FtpClient::Watcher {
    QSocketNotifier* read = nullptr;
    QSocketNotifier* write = nullptr;
};

// Puts a finished download in the target's place (an existing file is
// replaced in one step). False, with the reason in ioError, when it fails.
bool FtpClient::CommitDownload(Transfer& x)
{
    if (!ovrin::FlushAll(x.out, x.ioError))
        return false;
    // The permissions a new file gets, or those of the file it replaces.
    const QFileInfo old(x.target);
    x.out.setPermissions(old.exists() ? old.permissions()
                                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                            QFileDevice::ReadOther);
    const QByteArray from = QFile::encodeName(x.out.fileName());
    const QByteArray to = QFile::encodeName(x.target);
    if (std::rename(from.constData(), to.constData()) != 0) {
        x.ioError = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    x.out.setAutoRemove(false); // it is the target now
    return true;
}

// libcurl's callbacks. They only note what happened: signals leave the
// client later, from the event loop.
struct FtpCallbacks {
    static int Socket(CURL*, curl_socket_t fd, int what, void* self, void*)
    {
        static_cast<FtpClient*>(self)->Watch(int(fd), what);
        return 0;
    }
    static int Timer(CURLM*, long timeoutMs, void* self)
    {
        auto* c = static_cast<FtpClient*>(self);
        if (timeoutMs < 0) {
            c->m_curlTimer->stop();
            return 0;
        }
        // libcurl moves its deadline with nearly every block; a timer already
        // due within a millisecond of the new deadline is left running.
        const qint64 due = timeSource()->nowMs() + timeoutMs;
        if (c->m_curlTimer->isActive() && qAbs(due - c->m_curlDue) <= 1)
            return 0;
        c->m_curlDue = due;
        c->m_curlTimer->start(int(qMin<long>(timeoutMs, 1000000)));
        return 0;
    }
    // Server replies only: the commands going out (the password among them)
    // are never looked at.
    static int Debug(CURL*, curl_infotype type, char* data, size_t size, void* self)
    {
        if (type != CURLINFO_HEADER_IN)
            return 0;
        auto* c = static_cast<FtpClient*>(self);
        const QString line = LastLine(data, size);
        if (line.isEmpty())
            return 0;
        c->m_response = line;
        if (IsFailureReply(line))
            c->m_failureReply = line;
        c->Touch();
        c->Report(ftpResponseReceived);
        return 0;
    }
    static size_t Write(char* data, size_t size, size_t n, void* self)
    {
        auto* c = static_cast<FtpClient*>(self);
        FtpClient::Transfer* x = c->m_xfer.get();
        const qint64 len = qint64(size * n);
        // A short write goes on until the system refuses, so the failure
        // names its cause ("No space left on device").
        if (!x || !ovrin::WriteAll(x->out, data, len)) {
            if (x)
                x->ioError = x->out.errorString();
            return 0;
        }
        c->m_done += len;
        c->Touch();
        return size_t(len);
    }
    static size_t Read(char* buf, size_t size, size_t n, void* self)
    {
        auto* c = static_cast<FtpClient*>(self);
        FtpClient::Transfer* x = c->m_xfer.get();
        if (!x)
            return CURL_READFUNC_ABORT;
        const qint64 got = x->in.read(buf, qint64(size * n));
        if (got < 0) {
            x->ioError = x->in.errorString();
            return CURL_READFUNC_ABORT;
        }
        c->m_done += got;
        c->Touch();
        return size_t(got);
    }
};

FtpClient::FtpClient(QObject* parent) : QObject(parent)
{
    InitCurlOnce();
    m_multi = curl_multi_init();
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &FtpCallbacks::Socket);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &FtpCallbacks::Timer);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    m_curlTimer = timeSource()->createTimer(this);
    m_curlTimer->setSingleShot(true);
    connect(m_curlTimer, &AppTimer::timeout, this, [this] { Action(int(CURL_SOCKET_TIMEOUT), 0); });
    m_stallTimer = timeSource()->createTimer(this);
    m_stallTimer->setSingleShot(true);
    connect(m_stallTimer, &AppTimer::timeout, this, &FtpClient::Stalled);
}

FtpClient::~FtpClient()
{
    Abandon();
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, nullptr);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, nullptr);
    curl_multi_cleanup(m_multi);
    qDeleteAll(m_watch);
}

bool FtpClient::Execute(const FtpRequest& request)
{
    if (m_executing || m_xfer) {
        m_response = QStringLiteral("Still executing last request.");
        return false;
    }
    // A line break would end the login command early and let the rest of the
    // text reach the server as commands of its own; a NUL would cut it short.
    if (BreaksCommandLine(request.user) || BreaksCommandLine(request.password)) {
        m_response = BreaksCommandLine(request.user)
                         ? QStringLiteral("The FTP user name holds a line break or a NUL character; nothing was sent")
                         : QStringLiteral("The FTP password holds a line break or a NUL character; nothing was sent");
        return false;
    }
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(request.host, QUrl::StrictMode);
    url.setPort(request.port);
    url.setPath(QLatin1Char('/') + request.remoteName);
    if (request.host.isEmpty() || BreaksCommandLine(request.host) || !url.isValid() ||
        request.remoteName.contains(QLatin1Char('/')) || BreaksCommandLine(request.remoteName)) {
        m_response = QStringLiteral("Invalid address \"%1\".").arg(request.host);
        return false;
    }

    auto x = std::make_unique<Transfer>();
    x->op = request.op;
    if (request.op == FtpRequest::Op::Put) {
        x->in.setFileName(request.localPath);
        if (!x->in.open(QIODevice::ReadOnly)) {
            m_response = QStringLiteral("Cannot read %1: %2").arg(request.localPath, x->in.errorString());
            return false;
        }
    } else {
        // Written beside the target and put in its place only when the
        // whole image has arrived: a failed transfer leaves no file.
        x->target = request.localPath;
        x->out.setFileTemplate(request.localPath + QStringLiteral(".part-XXXXXX"));
        if (QFileInfo(request.localPath).isDir() || !x->out.open()) {
            m_response = QStringLiteral("Cannot write %1: %2").arg(request.localPath, x->out.errorString());
            return false;
        }
    }

    CURL* e = curl_easy_init();
    x->easy = e;
    m_url = url.toString(QUrl::FullyEncoded);
    const QByteArray urlBytes = m_url.toUtf8();
    curl_easy_setopt(e, CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(e, CURLOPT_USERNAME, request.user.toUtf8().constData());
    curl_easy_setopt(e, CURLOPT_PASSWORD, request.password.toUtf8().constData());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, kResponseTimeoutS);
    curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    // A server that only trickles (under a byte a second for the stall
    // limit) ends the transfer too.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long(kStallLimitMs / 1000));
    curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 512L * 1024);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, x->errbuf);
    curl_easy_setopt(e, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(e, CURLOPT_DEBUGFUNCTION, &FtpCallbacks::Debug);
    curl_easy_setopt(e, CURLOPT_DEBUGDATA, this);
    if (request.op == FtpRequest::Op::Put) {
        curl_easy_setopt(e, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(e, CURLOPT_INFILESIZE_LARGE, curl_off_t(x->in.size()));
        curl_easy_setopt(e, CURLOPT_READFUNCTION, &FtpCallbacks::Read);
        curl_easy_setopt(e, CURLOPT_READDATA, this);
    } else {
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &FtpCallbacks::Write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    }

    m_response.clear();
    m_failureReply.clear();
    m_done = 0;
    m_xfer = std::move(x);
    m_executing = true;
    Touch();
    if (curl_multi_add_handle(m_multi, e) != CURLM_OK) {
        Finish(CURLE_FAILED_INIT);
        return true; // reported as an error, like any other failure
    }
    return true;
}

void FtpClient::Quit()
{
    // The transfer's connection closes with it (QUIT included); a transfer
    // still running is dropped.
    if (m_xfer) {
        Abandon();
        m_executing = false;
    }
}

void FtpClient::Watch(int fd, int what)
{
    Watcher* w = m_watch.value(fd);
    auto drop = [](QSocketNotifier*& n) {
        if (n) {
            n->setEnabled(false);
            n->deleteLater();
            n = nullptr;
        }
    };
    if (what == CURL_POLL_REMOVE) {
        if (w) {
            drop(w->read);
            drop(w->write);
            delete w;
            m_watch.remove(fd);
        }
        return;
    }
    if (!w)
        w = m_watch.insert(fd, new Watcher).value();
    const bool wantRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantRead && !w->read) {
        w->read = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
        connect(w->read, &QSocketNotifier::activated, this, [this, fd] { Action(fd, CURL_CSELECT_IN); });
    } else if (!wantRead) {
        drop(w->read);
    }
    if (wantWrite && !w->write) {
        w->write = new QSocketNotifier(qintptr(fd), QSocketNotifier::Write, this);
        connect(w->write, &QSocketNotifier::activated, this, [this, fd] { Action(fd, CURL_CSELECT_OUT); });
    } else if (!wantWrite) {
        drop(w->write);
    }
}

void FtpClient::Action(int fd, int events)
{
    if (m_inAction || !m_xfer)
        return;
    m_inAction = true;
    int running = 0;
    curl_multi_socket_action(m_multi, curl_socket_t(fd), events, &running);
    m_inAction = false;
    CheckDone();
}

void FtpClient::CheckDone()
{
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
        if (msg->msg == CURLMSG_DONE && m_xfer && msg->easy_handle == m_xfer->easy) {
            Finish(int(msg->data.result));
            return;
        }
    }
}

std::unique_ptr<FtpClient::Transfer> FtpClient::Detach()
{
    std::unique_ptr<Transfer> x = std::move(m_xfer);
    m_stallTimer->stop();
    m_curlTimer->stop();
    if (x)
        curl_multi_remove_handle(m_multi, x->easy);
    return x;
}

void FtpClient::Finish(int curlCode, const QString& why)
{
    std::unique_ptr<Transfer> x = Detach();
    if (!x)
        return;
    bool ok = curlCode == CURLE_OK && why.isEmpty();
    QString reason = why;
    if (x->op == FtpRequest::Op::Get) {
        if (ok && !CommitDownload(*x)) {
            ok = false;
            reason = QStringLiteral("Cannot write %1: %2").arg(x->target, x->ioError);
        }
    }
    if (!ok && reason.isEmpty()) {
        if (!x->ioError.isEmpty())
            reason = x->ioError;
        else if (!m_failureReply.isEmpty())
            reason = m_failureReply; // the server said why
        else if (x->errbuf[0])
            reason = QString::fromLocal8Bit(x->errbuf);
        else
            reason = QString::fromLatin1(curl_easy_strerror(CURLcode(curlCode)));
    }
    curl_easy_cleanup(x->easy);
    x.reset(); // closes the files; an unfinished Get leaves nothing behind
    if (!ok)
        m_response = reason;
    const int state = ok ? ftpResponseCompleted : ftpError;
    QMetaObject::invokeMethod(
        this,
        [this, state] {
            m_executing = false;
            emit StateChanged(state);
        },
        Qt::QueuedConnection);
}

void FtpClient::Abandon()
{
    if (std::unique_ptr<Transfer> x = Detach())
        curl_easy_cleanup(x->easy);
}

void FtpClient::Report(int state)
{
    QMetaObject::invokeMethod(
        this, [this, state] { emit StateChanged(state); }, Qt::QueuedConnection);
}

void FtpClient::Touch()
{
    // Noted only; the stall timer looks at it when it fires (restarting a
    // timer for every block would cost more than the block).
    m_lastActivityMs = timeSource()->nowMs();
    if (m_xfer && !m_stallTimer->isActive())
        m_stallTimer->start(FtpStallLimitMs());
}

void FtpClient::Stalled()
{
    if (!m_xfer || m_inAction)
        return;
    const qint64 quiet = timeSource()->nowMs() - m_lastActivityMs;
    if (quiet < FtpStallLimitMs()) {
        m_stallTimer->start(int(FtpStallLimitMs() - quiet));
        return;
    }
    const int s = (FtpStallLimitMs() + 999) / 1000;
    Finish(CURLE_OPERATION_TIMEDOUT,
           QStringLiteral("The FTP server did not answer within %1 second%2.").arg(s).arg(s == 1 ? "" : "s"));
}
