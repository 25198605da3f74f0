/*
 * Runs a write under test in a forked child on a disk made full in one of two ways: a small tmpfs
 * mounted over the folder and filled to leave room bytes, or a soft file-size limit of room bytes.
 * The child sends its findings to the parent through a pipe as a QDataStream, in the order the
 * parent reads them back. The parent reads until end of file, reaps the child, and counts death by
 * a signal or an unclean exit as a broken run. The tmpfs exists only in the child's mount
 * namespace, so the child inspects the folder there; under a size limit, the parent inspects the
 * real folder itself.
 */
#include "full_disk.h"

#include <QDataStream>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList namesIn(const QString& folder)
{
    // Hidden and system entries are listed too, sorted by name, so any file the write left behind
    // shows up.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

void look(const QString& folder, const QString& fileName, FullDiskRun& run)
{
    QFile f(QDir(folder).filePath(fileName));
    // A file that cannot be opened counts as absent, with empty contents.
    run.fileExists = f.open(QIODevice::ReadOnly);
    run.fileAfter = run.fileExists ? f.readAll() : QByteArray();
    run.folderAfter = namesIn(folder);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // True only when every byte was written and flushed.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

QString mountTmpfs(const QString& folder)
{
    // Each failure here returns its reason, which the caller treats as a skip rather than a broken
    // run.
    if (::unshare(CLONE_NEWNS) != 0)
        return QStringLiteral("no mount namespace: ") + QString::fromLocal8Bit(std::strerror(errno));
    // Making every mount private keeps the tmpfs from propagating back to the parent's namespace.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return QStringLiteral("mounts not private: ") + QString::fromLocal8Bit(std::strerror(errno));
    const QByteArray where = QFile::encodeName(folder);
    if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=256k") != 0)
        return QStringLiteral("no tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
    return QString();
}

QString fillTmpfs(const QString& folder, const QString& fileName, const QByteArray& oldBytes, qint64 room)
{
    const QByteArray where = QFile::encodeName(folder);
    if (!writeFile(QDir(folder).filePath(fileName), oldBytes))
        return QStringLiteral("the old file does not fit the tmpfs");
    struct statvfs st = {};
    if (::statvfs(where.constData(), &st) != 0)
        return QStringLiteral("statvfs failed");
    // The space left to an unprivileged writer is f_bavail blocks of f_frsize bytes. Example:
    // 200000 free bytes and room 1000 give a 199000-byte filler; with free at or below room, no
    // filler is written.
    const qint64 free = qint64(st.f_bavail) * qint64(st.f_frsize);
    // The filler takes all but room; it is removed again after the write.
    const QString filler = QDir(folder).filePath(QStringLiteral("filler"));
    if (free > room && !writeFile(filler, QByteArray(free - room, 'f')))
        return QStringLiteral("the filler does not fit the tmpfs");
    return QString();
}

// In the child: the folder becomes a tmpfs holding only the old file, with
// room bytes left. A system that refuses the mount is a skip; a tmpfs that
// cannot be filled as asked is a broken run.
void mountFullTmpfs(const QString& folder, const QString& fileName, const QByteArray& oldBytes, qint64 room,
                    FullDiskRun& run)
{
    run.skipped = mountTmpfs(folder);
    if (!run.skipped.isEmpty())
        return;
    run.broken = fillTmpfs(folder, fileName, oldBytes, room);
}

void sendAll(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    // Loops over partial writes. An interrupted write is retried, and any other failure gives up,
    // leaving the parent a short report.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0 && errno != EINTR)
            return;
        if (n > 0)
            done += n;
    }
}

[[noreturn]] void runChild(int fd, FullDisk how, const QString& folder, const QString& fileName,
                           const QByteArray& oldBytes, qint64 room, const std::function<WriteVerdict()>& write)
{
    FullDiskRun run;
    if (how == FullDisk::SmallTmpfs) {
        mountFullTmpfs(folder, fileName, oldBytes, room, run);
    } else if (!writeFile(QDir(folder).filePath(fileName), oldBytes)) {
        run.broken = QStringLiteral("the old file could not be written");
    } else {
        // Unguarded leaves SIGXFSZ at its default, so passing the limit ends the child, which the
        // parent reports as a signal. Otherwise the signal is ignored and the write fails with
        // EFBIG instead.
        if (how == FullDisk::FileSizeLimitUnguarded) {
            std::signal(SIGXFSZ, SIG_DFL);
            // A child the signal ends leaves no core file behind.
            struct rlimit noCore = {0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
        } else {
            std::signal(SIGXFSZ, SIG_IGN);
        }
        // Only the soft limit: a write under test may raise it again.
        struct rlimit lim = {rlim_t(room), RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &lim) != 0)
            run.broken = QStringLiteral("setrlimit failed");
    }
    // A skipped or broken run reports without calling write.
    if (run.skipped.isEmpty() && run.broken.isEmpty()) {
        const WriteVerdict v = write();
        run.ok = v.ok;
        run.told = v.told;
        if (how == FullDisk::SmallTmpfs) {
            // The filler is removed before the look, so the listing shows only what the write
            // left.
            QFile::remove(QDir(folder).filePath(QStringLiteral("filler")));
            look(folder, fileName, run);
        }
    }
    QByteArray report;
    QDataStream out(&report, QIODevice::WriteOnly);
    // The field order must match the order in which the parent reads them back.
    out << run.skipped << run.broken << run.ok << run.told << run.fileExists << run.fileAfter << run.folderAfter;
    sendAll(fd, report);
    ::close(fd);
    // No exit handlers: the parent's objects are not the child's to end.
    ::_exit(0);
}

} // namespace

FullDiskRun WriteOnAFullDisk(FullDisk how, const QString& folder, const QString& fileName, const QByteArray& oldBytes,
                             qint64 room, const std::function<WriteVerdict()>& write)
{
    FullDiskRun run;
    int fds[2];
    if (::pipe(fds) != 0) {
        run.broken = QStringLiteral("no pipe");
        return run;
    }
    // The child never returns from runChild(). A failed fork gives -1 and falls through to the
    // parent path.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        runChild(fds[1], how, folder, fileName, oldBytes, room, write);
    }
    ::close(fds[1]);
    // The parent's write end is already closed, so this read sees end of file once the child
    // closes its end or exits.
    QByteArray report;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buf, sizeof buf);
        if (n > 0)
            report.append(buf, n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(fds[0]);
    int status = 0;
    pid_t waited = -1;
    // An interrupted waitpid is retried. After a failed fork pid is -1, waited stays -1, and the
    // run is reported as not finished.
    while (pid > 0 && (waited = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    if (waited == pid && WIFSIGNALED(status)) {
        run.broken = QStringLiteral("the child process was ended by signal %1 (%2)")
                         .arg(WTERMSIG(status))
                         .arg(QString::fromLocal8Bit(::strsignal(WTERMSIG(status))));
        return run;
    }
    if (waited != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        run.broken = QStringLiteral("the child process did not finish");
        return run;
    }
    QDataStream in(report);
    in >> run.skipped >> run.broken >> run.ok >> run.told >> run.fileExists >> run.fileAfter >> run.folderAfter;
    // Under a size limit the file lives on the real folder, so the parent's own look replaces the
    // child's empty fields.
    if (how != FullDisk::SmallTmpfs && run.broken.isEmpty())
        look(folder, fileName, run); // seen by the parent itself
    return run;
}

QString FullDiskCause(FullDisk how)
{
    // The error text a write meets on each kind of full disk: ENOSPC on the tmpfs, EFBIG past the
    // file-size limit.
    return QString::fromLocal8Bit(std::strerror(how == FullDisk::SmallTmpfs ? ENOSPC : EFBIG));
}
