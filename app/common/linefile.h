// Writing a text file whole: the lines go to a temporary file beside the
// target, which replaces the old file only once every line is written, so a
// failure part-way (disk full) leaves the old file as it was.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Writes line(0) .. line(count - 1), each with its own line end, to path.
// False, with the reason in why and the old file untouched, when the file
// cannot be opened, a line cannot be written or the file cannot be replaced.
bool WriteFileLines(const QString& path, int count, const std::function<QByteArray(int)>& line, QString& why);
