// Writing a text file whole (ovrin::WriteWholeFile): a failure part-way, such
// as a full disk, leaves the old file as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Writes line(0) .. line(count - 1), each with its own line end, to path.
// False, with the system's reason in why and the old file untouched, when the
// file cannot be opened, written, put on the disk or put in place.
bool WriteFileLines(const QString& path, int count, const std::function<QByteArray(int)>& line, QString& why);
