/*
 * Builds the About dialog and starts a system information program from it. VersionText formats the
 * compile-time version numbers, which default to 1.0.0 when the build does not define them.
 * StartSysInfo asks FindSysInfoProgram for the first of SysInfoCandidates found on the search
 * paths, or on the PATH when SetSysInfoSearchPaths holds none. It starts that program detached,
 * and when no program is found or it fails to start, it shows one message.
 */
#include "mainwindow/about.h"

#include "common/dialogs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

#ifndef QUORIN_VERSION_MAJOR
// Used only when the build passes no version number, so the box then reads Version 1.0.0.
#define QUORIN_VERSION_MAJOR 1
#endif
#ifndef QUORIN_VERSION_MINOR
#define QUORIN_VERSION_MINOR 0
#endif
#ifndef QUORIN_VERSION_REVISION
#define QUORIN_VERSION_REVISION 0
#endif

namespace {
// Shared by every frmAbout; while gSearchPathsSet is false, StartSysInfo passes an empty list and
// so searches the PATH.
QStringList gSearchPaths;
bool gSearchPathsSet = false;
} // namespace

QString VersionText(int major, int minor, int revision)
{
    // Plain decimal arguments: VersionText(2, 5, 10) gives "Version 2.5.10".
    return QStringLiteral("Version %1.%2.%3").arg(major).arg(minor).arg(revision);
}

QStringList SysInfoCandidates()
{
    return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
            QStringLiteral("gnome-system-monitor"), QStringLiteral("lshw-gtk")};
}

QString FindSysInfoProgram(const QStringList& searchPaths)
{
    // Order decides: the first candidate that resolves wins even when later ones are installed
    // too.
    for (const QString& name : SysInfoCandidates()) {
        const QString path = QStandardPaths::findExecutable(name, searchPaths);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

void SetSysInfoSearchPaths(const QStringList& paths)
{
    gSearchPaths = paths;
    // An empty list resets the search to the PATH rather than searching nowhere.
    gSearchPathsSet = !paths.isEmpty();
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About Ovrin ") + QStringLiteral("Quorin"));
    setModal(true);

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblVersion = new QLabel(VersionText(QUORIN_VERSION_MAJOR, QUORIN_VERSION_MINOR, QUORIN_VERSION_REVISION), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblDescription = new QLabel(QStringLiteral("Setup program for Ovrin series of bar code readers"), this);
    lblDescription->setObjectName(QStringLiteral("lblDescription"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true); // Enter; Escape closes the dialog as well
    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    // System Info is not auto-default, so Enter still means OK after System Info was clicked.
    cmdSysInfo->setAutoDefault(false);

    auto* texts = new QVBoxLayout;
    texts->addWidget(lblVersion);
    texts->addWidget(lblDescription);
    texts->addStretch();
    auto* head = new QHBoxLayout;
    head->addWidget(Picture1, 0, Qt::AlignTop);
    head->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* top = new QVBoxLayout(this);
    top->addLayout(head);
    top->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, [this] { StartSysInfo(); });
}

bool frmAbout::StartSysInfo()
{
    // The program is looked for by name; nothing goes through a shell.
    const QString program = FindSysInfoProgram(gSearchPathsSet ? gSearchPaths : QStringList());
    // startDetached leaves the program running after the dialog closes; a failed start falls
    // through to the same message as when no program is found.
    if (!program.isEmpty() && QProcess::startDetached(program, {}))
        return true;
    MsgBox(QStringLiteral("System Information Is Unavailable At This Time."), MsgButtons::Ok, MsgIcon::None);
    return false;
}
