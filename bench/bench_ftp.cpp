// FTP burn and extract of a 128-MiB image on loopback: the program's FTP
// client (libcurl driven from the Qt event loop, as the firmware page uses
// it) beside the curl command moving the same file to and from the same
// pyftpdlib server. The image is large enough that a transfer takes far
// longer than the start of a process, a login or a scheduling hiccup, and the
// two sides take turns (which goes first alternates), so the load of a busy
// machine falls on both alike. Prints the median of the runs of each and the
// ratio of the medians; fails when a ratio is above 1.1.
#include "connection/ftpclient.h"
#include "event_wait.h"
#include "python_ftpd.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kAddress = QStringLiteral("127.0.0.90");
const QString kUser = QStringLiteral("ovrin");
const QString kPassword = QStringLiteral("bench-pw");
constexpr int kRuns = 21;
constexpr int kImageMiB = 128;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One transfer through the program's client; seconds, or -1 on failure.
double OurTransfer(FtpRequest::Op op, quint16 port, const QString& local, const QString& remote)
{
    FtpClient client;
    int final = 0;
    QObject::connect(&client, &FtpClient::StateChanged, [&](int s) {
        if (s == ftpError || s == ftpResponseCompleted)
            final = s;
    });
    FtpRequest r;
    r.op = op;
    r.host = kAddress;
    r.port = port;
    r.user = kUser;
    r.password = kPassword;
    r.localPath = local;
    r.remoteName = remote;
    QElapsedTimer t;
    t.start();
    if (!client.Execute(r))
        return -1;
    while (client.StillExecuting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double s = t.nsecsElapsed() / 1e9;
    if (final != ftpResponseCompleted) {
        std::fprintf(stderr, "transfer failed: %s\n", qPrintable(client.ResponseInfo()));
        return -1;
    }
    return s;
}

// The same through the curl command; its own measure of the transfer.
double CurlTransfer(bool upload, quint16 port, const QString& local, const QString& remote)
{
    QProcess p;
    QStringList args{"-s", "-S", "-K", "-", "-w", "%{time_total}"};
    const QString url = QStringLiteral("ftp://%1:%2/%3").arg(kAddress).arg(port).arg(remote);
    if (upload)
        args << "-T" << local << url;
    else
        args << "-o" << local << url;
    p.start(QStringLiteral("curl"), args);
    if (!p.waitForStarted()) {
        std::fprintf(stderr, "cannot start curl: %s\n", qPrintable(p.errorString()));
        return -1;
    }
    // The login goes in through the configuration on stdin, not the command line.
    p.write(QStringLiteral("user = \"%1:%2\"\n").arg(kUser, kPassword).toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (p.exitCode() != 0) {
        std::fprintf(stderr, "curl failed: %s\n", p.readAllStandardError().constData());
        return -1;
    }
    return p.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The files live in memory when the machine has a tmpfs: the disk of a
    // shared machine adds its own noise (and wear) to every transfer.
    const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/bench_ftp-XXXXXX")
                                                                             : QString();
    QTemporaryDir serverDir(base), localDir(base);
    quint16 port = 0;
    {
        QTcpServer probe;
        if (!probe.listen(QHostAddress(kAddress), 0)) {
            std::fprintf(stderr, "no loopback address %s\n", qPrintable(kAddress));
            return 1;
        }
        port = probe.serverPort();
    }
    QProcess server;
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(ovrinsim::PyFtpdPython(), {"-m", "pyftpdlib", "-i", kAddress, "-p", QString::number(port),
                                                      "-u", kUser, "-P", kPassword, "-w", "-d", serverDir.path()});
    const bool up = server.waitForStarted() && WaitUntil(
                                                   [&] {
                                                       QTcpSocket s;
                                                       s.connectToHost(kAddress, port);
                                                       return s.waitForConnected(200) && s.waitForReadyRead(1000);
                                                   },
                                                   20000);
    if (!up) {
        std::fprintf(stderr, "pyftpdlib did not start\n");
        return 1;
    }

    QByteArray image(qsizetype(kImageMiB) * 1024 * 1024, 0);
    char* bytes = image.data();
    for (qsizetype i = 0; i < image.size(); ++i)
        bytes[i] = char((i * 131 + (i >> 11)) & 0xFF);
    const QString src = localDir.filePath("image.img");
    {
        QFile f(src);
        f.open(QIODevice::WriteOnly);
        f.write(image);
    }
    const QString remote = QStringLiteral("ovrin.img");
    const QString dst = localDir.filePath("back.img");

    std::vector<double> ourPut, curlPut, ourGet, curlGet;
    for (int i = 0; i < kRuns; ++i) {
        // Both sides upload, then both download; who goes first changes
        // every run.
        const bool oursFirst = i % 2 == 0;
        for (const bool upload : {true, false}) {
            for (const bool ours : {oursFirst, !oursFirst}) {
                std::vector<double>& times = upload ? (ours ? ourPut : curlPut) : (ours ? ourGet : curlGet);
                const QString& local = upload ? src : dst;
                times.push_back(ours ? OurTransfer(upload ? FtpRequest::Op::Put : FtpRequest::Op::Get, port, local, remote)
                                     : CurlTransfer(upload, port, local, remote));
            }
        }
    }
    // What the program's client fetches is the image itself.
    const bool fetched = OurTransfer(FtpRequest::Op::Get, port, dst, remote) >= 0;
    server.kill();
    server.waitForFinished();
    for (const auto* v : {&ourPut, &curlPut, &ourGet, &curlGet})
        if (std::any_of(v->begin(), v->end(), [](double s) { return s < 0; }))
            return 1;
    QFile back(dst);
    back.open(QIODevice::ReadOnly);
    if (!fetched || back.readAll() != image) {
        std::fprintf(stderr, "the extracted image differs\n");
        return 1;
    }

    const double rp = Median(ourPut) / Median(curlPut), rg = Median(ourGet) / Median(curlGet);
    std::printf("FTP burn (PUT) of %d MiB:    Quorin %.1f ms, curl %.1f ms, ratio %.2f (median of %d)\n", kImageMiB,
                Median(ourPut) * 1e3, Median(curlPut) * 1e3, rp, kRuns);
    std::printf("FTP extract (GET) of %d MiB: Quorin %.1f ms, curl %.1f ms, ratio %.2f (median of %d)\n", kImageMiB,
                Median(ourGet) * 1e3, Median(curlGet) * 1e3, rg, kRuns);
    const bool ok = rp <= 1.1 && rg <= 1.1;
    std::printf("%s\n", ok ? "within 1.1 times curl's time" : "SLOWER than 1.1 times curl's time");
    return ok ? 0 : 1;
}
