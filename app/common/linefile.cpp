#include "common/linefile.h"

#include <QSaveFile>

bool WriteFileLines(const QString& path, int count, const std::function<QByteArray(int)>& line, QString& why)
{
    QSaveFile file(path);
    bool ok = file.open(QIODevice::WriteOnly);
    for (int i = 0; ok && i < count; ++i) {
        const QByteArray bytes = line(i);
        ok = file.write(bytes) == bytes.size();
    }
    if (ok)
        ok = file.commit();
    if (!ok) {
        why = file.errorString();
        file.cancelWriting();
    }
    return ok;
}
