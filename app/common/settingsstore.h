// The per-user settings store: application / section / key, text values.
//
// Stored with QSettings in the user's configuration folder
// (OvrinQuorin/<application>.ini, one group per section). Tests point the
// store at a file of their own so parallel runs never share one.
//
// A store changes only the line of its own key (see common/settingslines.h)
// and writes the file whole or not at all: when that fails (a full disk) the
// old file stays as it was, the caller learns why, and the user is told the
// way the caller chose (SettingFailure).
#pragma once

#include <QList>
#include <QPair>
#include <QString>

inline const QString kSettingsApp = QStringLiteral("OvrinQuorin");

// What became of one store or removal.
struct SettingKept {
    bool kept = true;
    QString why;  // not kept: the system's text ("No space left on device")
    QString path; // the settings file
};

// How the user hears that a setting could not be kept; the caller's one
// choice.
class SettingFailure {
public:
    // A setting the user keeps by their own act (a known scanner, the port,
    // the setup mode): each failure is told, led by the caller's words, such
    // as "The scanner 10.0.0.5 (Line 4) could not be kept".
    static SettingFailure ToldEachTime(const QString& lead) { return SettingFailure(lead, false); }
    // A setting the program keeps for the user's comfort (the folder of the
    // last file chosen): told once for a run of failures, and not at all
    // when a failure of the run was told already; a write that works ends
    // the run.
    static SettingFailure ToldOncePerRun()
    {
        return SettingFailure(QStringLiteral("The setting could not be kept"), true);
    }

    const QString& lead() const { return m_lead; }
    bool oncePerRun() const { return m_oncePerRun; }

private:
    SettingFailure(const QString& lead, bool oncePerRun) : m_lead(lead), m_oncePerRun(oncePerRun) {}
    QString m_lead;
    bool m_oncePerRun;
};

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
// The same value again writes nothing (and is kept).
SettingKept SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value,
                        const SettingFailure& told = SettingFailure::ToldOncePerRun());
// Every key of a section with its text value, in the store's order (empty
// when the section is missing). Values that are not text read as "".
QList<QPair<QString, QString>> GetAllSettings(const QString& app, const QString& section);
// Removes one key; a key that does not exist is ignored (and kept away).
SettingKept DeleteSetting(const QString& app, const QString& section, const QString& key,
                          const SettingFailure& told = SettingFailure::ToldOncePerRun());

// Tests: every application's settings go to this ini file ("" = normal place).
void SetSettingsFileOverride(const QString& iniPath);
