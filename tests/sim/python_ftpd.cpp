/*
 * Picks, once per process, the python3 that runs pyftpdlib: the one on PATH if a trial import
 * succeeds there, else /usr/bin/python3 without a check.
 */
#include "python_ftpd.h"

#include <QProcess>
#include <QStandardPaths>

namespace ovrinsim {

namespace {
bool ImportsPyFtpd(const QString& python)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(python, {QStringLiteral("-c"), QStringLiteral("import pyftpdlib")});
    // A trial counts only if it ends within 30 s, exits normally and returns 0.
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
} // namespace

QString PyFtpdPython()
{
    // The lambda runs on the first call only; later calls return the same path.
    static const QString chosen = [] {
        const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (!onPath.isEmpty() && ImportsPyFtpd(onPath))
            return onPath;
        return QStringLiteral("/usr/bin/python3");
    }();
    return chosen;
}

} // namespace ovrinsim
