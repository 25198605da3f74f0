/*
 * Keeps a symbolic link that names the simulator's current pty. pointPtyLink makes a new link
 * under a unique name beside the path and renames it over the path, so the name switches in one
 * step. ptyLinkPathUsable is checked before any link is made, so nothing but a symbolic link is
 * ever replaced. removePtyLink unlinks only while the link still names the given pty.
 */
#include "pty_link.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace ovrinsim {

namespace {

QString errnoText() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The target of the symbolic link at path, "" when there is none.
QByteArray linkTarget(const QByteArray& path)
{
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.constData(), target, sizeof target);
    // readlink does not add a terminating NUL, so the length it returns bounds the copy; a failure
    // (-1) or an empty result gives "".
    return n > 0 ? QByteArray(target, int(n)) : QByteArray();
}

} // namespace

bool ptyLinkPathUsable(const QString& path, QString* error)
{
    struct stat st {};
    // lstat does not follow the link, so a dangling link left by an earlier run still counts as a
    // link; a failing lstat means nothing is there.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISLNK(st.st_mode))
        return true;
    if (error)
        *error = QStringLiteral("%1 exists and is not a symbolic link").arg(path);
    return false;
}

bool pointPtyLink(const QString& path, const QString& target, QString* error)
{
    if (!ptyLinkPathUsable(path, error))
        return false;
    const QByteArray name = QFile::encodeName(path);
    const QByteArray to = QFile::encodeName(target);
    // A new link beside the old one, then renamed over it.
    for (int n = 0;; ++n) {
        // The temporary name is PATH.new<pid>-<n>; n only grows when a stale file already holds
        // that name.
        const QByteArray fresh = name + ".new" + QByteArray::number(::getpid()) + "-" + QByteArray::number(n);
        if (::symlink(to.constData(), fresh.constData()) != 0) {
            if (errno == EEXIST)
                continue;
            if (error)
                *error = QStringLiteral("cannot make %1: %2").arg(path, errnoText());
            return false;
        }
        // rename replaces an existing link at the path in one step; on failure the temporary link
        // is removed.
        if (::rename(fresh.constData(), name.constData()) != 0) {
            if (error)
                *error = QStringLiteral("cannot make %1: %2").arg(path, errnoText());
            ::unlink(fresh.constData());
            return false;
        }
        return true;
    }
}

void removePtyLink(const QString& path, const QString& target)
{
    const QByteArray name = QFile::encodeName(path);
    // An empty target never removes anything.
    if (!target.isEmpty() && linkTarget(name) == QFile::encodeName(target))
        ::unlink(name.constData());
}

} // namespace ovrinsim
