// A write made where the disk is full, without touching the real disk: a
// child process runs it with the files it may grow limited (RLIMIT_FSIZE,
// SIGXFSZ ignored, so a write past the limit fails as on a full disk, or left
// at its default, so that the program's own guard is what keeps it alive), or
// on a small tmpfs mounted in its own mount namespace (gone with the child).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

enum class FullDisk {
    FileSizeLimit, // no file may grow past `room` bytes ("File too large")
    // The same limit with SIGXFSZ at its default action, as a shell's
    // `ulimit -f` leaves a program: a write past it ends the child unless the
    // write under test (or what it runs first) ignores the signal.
    FileSizeLimitUnguarded,
    SmallTmpfs,    // the folder is a tmpfs with `room` bytes left ("No space left on device")
};

// What the write under test gave back: its own verdict and what the user
// was told (box texts, or the error a library call threw).
struct WriteVerdict {
    bool ok = false;
    QStringList told;
};

struct FullDiskRun {
    QString skipped;           // not empty: no tmpfs could be mounted here (why)
    QString broken;            // not empty: the run itself went wrong (why; a signal that ended the child)
    bool ok = false;           // the write's verdict
    QStringList told;
    QByteArray fileAfter;      // the target file's bytes after the write
    bool fileExists = false;
    QStringList folderAfter;   // every name in the folder after the write
};

// Runs write in a child process: first the folder gets the full disk and
// holds only fileName with oldBytes, then write runs. The folder must exist
// and be empty. With FileSizeLimit the parent reads the folder itself
// afterwards; a tmpfs is seen by the child only, which reports it.
FullDiskRun WriteOnAFullDisk(FullDisk how, const QString& folder, const QString& fileName, const QByteArray& oldBytes,
                             qint64 room, const std::function<WriteVerdict()>& write);

// The system's text for the failure each kind of full disk gives.
QString FullDiskCause(FullDisk how);
