// The per-user settings store: application / section / key, text values.
//
// Stored with QSettings in the user's configuration folder
// (OvrinQuorin/<application>.ini, one group per section). Tests point the
// store at a file of their own so parallel runs never share one.
#pragma once

#include <QString>

inline const QString kSettingsApp = QStringLiteral("OvrinQuorin");

QString GetSetting(const QString& app, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value);

// Tests: every application's settings go to this ini file ("" = normal place).
void SetSettingsFileOverride(const QString& iniPath);
