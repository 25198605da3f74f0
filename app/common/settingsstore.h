// The per-user settings store: application / section / key, text values.
//
// Stored with QSettings in the user's configuration folder
// (OvrinQuorin/<application>.ini, one group per section). Tests point the
// store at a file of their own so parallel runs never share one.
//
// A write replaces the file whole or not at all: when it fails (a full disk)
// the old file stays as it was and the user is told why, once for a run of
// failed writes (a write that works ends the run).
#pragma once

#include <QList>
#include <QPair>
#include <QString>

inline const QString kSettingsApp = QStringLiteral("OvrinQuorin");

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);
// Every key of a section with its text value, in the store's order (empty
// when the section is missing). Values that are not text read as "".
QList<QPair<QString, QString>> GetAllSettings(const QString& app, const QString& section);
// Removes one key; a key that does not exist is ignored.
void DeleteSetting(const QString& app, const QString& section, const QString& key);

// Tests: every application's settings go to this ini file ("" = normal place).
void SetSettingsFileOverride(const QString& iniPath);
