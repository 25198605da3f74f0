/*
 * Joins every line into one buffer and writes it with a single whole-file write, so a failed write
 * leaves no part-written file.
 */
#include "common/linefile.h"

#include "ovrin/wholefile.h"

bool WriteFileLines(const QString& path, int count, const std::function<QByteArray(int)>& line, QString& why)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += line(i);
    ovrin::WriteFailure failure;
    if (ovrin::WriteWholeFile(path, text, failure))
        return true;
    why = failure.why;
    return false;
}
