// Quorin: the configuration tool of the Ovrin bar-code scanners.
#include "mainwindow/frmmdimain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorin"));
    QApplication::setOrganizationName(QStringLiteral("OvrinQuorin"));

    auto* window = new frmMDIMain;
    if (window->StartupFailed()) {
        delete window;
        return 1;
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return app.exec();
}
