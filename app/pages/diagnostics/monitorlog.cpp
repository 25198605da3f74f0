/*
 * Keeps the monitor's open log files in a table that lives for the whole run, keyed by a number
 * from 1 to 511; 0 stands for no file. Callers hold only the number, open with OpenMonitorLog,
 * write and flush each line with WriteMonitorLogLine, and release the file and number with
 * CloseMonitorLog.
 */
#include "pages/diagnostics/monitorlog.h"

#include <QFile>
#include <QHash>
#include <memory>

namespace {
QHash<int16_t, std::shared_ptr<QFile>>& Files()
{
    static QHash<int16_t, std::shared_ptr<QFile>> files;
    return files;
}
} // namespace

int16_t OpenMonitorLog(const QString& path, QString* error)
{
    // The lowest free number is taken; at most 511 files can be open at once.
    int16_t number = 1;
    while (Files().contains(number) && number < 511)
        ++number;
    if (Files().contains(number)) {
        if (error)
            *error = QStringLiteral("Too many files");
        return 0;
    }
    auto file = std::make_shared<QFile>(path);
    // Truncate empties a file that already exists.
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = file->errorString();
        return 0;
    }
    Files().insert(number, file);
    return number;
}

bool WriteMonitorLogLine(int16_t number, const QString& text)
{
    // An unknown number yields a null pointer, so the write is refused.
    const std::shared_ptr<QFile> file = Files().value(number);
    if (!file)
        return false;
    // Characters outside Latin-1 do not survive toLatin1 as they were.
    const QByteArray line = text.toLatin1() + QByteArrayLiteral("\r\n");
    return file->write(line) == line.size() && file->flush();
}

void CloseMonitorLog(int16_t number)
{
    // take removes the entry before closing, so the number is free for the next open.
    if (const std::shared_ptr<QFile> file = Files().take(number))
        file->close();
}
