// Writing a file whole or not at all.
//
// A full disk must never leave a cut file in place of a good one. QSaveFile
// alone does not promise that: commit() flushes its last buffered bytes,
// misses a failure of that flush and still renames the cut temporary file
// over the old one. Every writer of the program goes through here instead.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace ovrin {

struct WriteFailure {
    QFileDevice::FileError code = QFileDevice::NoError;
    QString why; // the system's own text, such as "No space left on device"
};

// Writes bytes to a temporary file beside path, puts them on the disk and
// only then lets the file take path's place (an existing file keeps its
// permissions). False when any step fails: the old file is untouched, no
// temporary file is left, and failure says why.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, WriteFailure& failure);

// Writes all of data to an open file, going on after a short write. False
// when the system takes no more; the file's errorString() then names the
// cause (a short write alone leaves Qt with "Unknown error").
bool WriteAll(QFileDevice& file, const char* data, qint64 size);

// Flushes what the file still buffers, going on after a short write like
// WriteAll. False, with the system's text in why, when the rest is refused.
bool FlushAll(QFileDevice& file, QString& why);

} // namespace ovrin
