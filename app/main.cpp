// Quorin: the configuration tool of the Ovrin bar-code scanners.
#include "mainwindow/endsignals.h"
#include "mainwindow/frmmdimain.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char** argv)
{
    // SIGTERM and SIGINT end the session; one that arrives during start-up
    // waits until the window runs.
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
    const int rc = app.exec();
    // The session manager's quit ends the loop with the window still open:
    // the session ends all the same.
    if (window && !window->Ended())
        window->EndSession();
    delete window;
    return rc;
}
