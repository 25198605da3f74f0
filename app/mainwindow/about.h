// The About box: the program's version and the system information tool.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;

// "Version " + major.minor.revision, each without leading zeros.
QString VersionText(int major, int minor, int revision);

// The system information programs looked for, in order of preference.
QStringList SysInfoCandidates();
// The first candidate found on searchPaths (empty: the PATH), "" when none.
QString FindSysInfoProgram(const QStringList& searchPaths = {});
// Tests: where StartSysInfo looks ({}: the PATH again).
void SetSysInfoSearchPaths(const QStringList& paths);

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Starts the system information program found on the machine, or says
    // that none is available. True when a program was started.
    bool StartSysInfo();

    QLabel* Picture1 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;
};
