// Quorin: the configuration tool of the Ovrin bar-code scanners.
#include "mainwindow/endsignals.h"
#include "mainwindow/frmmdimain.h"

#include <QApplication>
#include <QPointer>
#include <QSaveFile>
#include <QMetaObject>

#include <cstdio>

namespace {

// For scripts that start Quorin and must know when it runs (the build-mode
// check): with QUORIN_READY_FILE set, the file is written once the window
// is up, the communication library bound and the end signals handled.
void TellReady()
{
    const QString path = qEnvironmentVariable("QUORIN_READY_FILE");
    if (path.isEmpty())
        return;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("ready\n") != 6 || !f.commit())
        std::fprintf(stderr, "quorin: cannot write %s: %s\n", qPrintable(path), qPrintable(f.errorString()));
}

} // namespace

int main(int argc, char** argv)
{
    // SIGTERM and SIGINT end the session; one that arrives during start-up
    // waits until the window runs. A write past a file-size limit fails
    // (and says so) instead of ending the program.
    InstallEndSignalHandlers();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorin"));
    QApplication::setOrganizationName(QStringLiteral("OvrinQuorin"));

    QPointer<frmMDIMain> window = new frmMDIMain;
    if (window->StartupFailed()) {
        delete window;
        return 1;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(window, &frmMDIMain::sessionEnded, &app, [] { QCoreApplication::exit(0); },
                     Qt::QueuedConnection);
    WatchEndSignals(window, [window](int) {
        if (window)
            window->EndSession();
    });
    window->show();
    QMetaObject::invokeMethod(&app, TellReady, Qt::QueuedConnection); // from the running event loop
    const int rc = app.exec();
    // The session manager's quit ends the loop with the window still open:
    // the session ends all the same.
    if (window && !window->Ended())
        window->EndSession();
    delete window;
    return rc;
}
