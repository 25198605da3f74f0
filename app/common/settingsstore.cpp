#include "common/settingsstore.h"

#include <QSettings>
#include <memory>

namespace {
QString gOverride;

std::unique_ptr<QSettings> open(const QString& app)
{
    if (!gOverride.isEmpty()) {
        auto s = std::make_unique<QSettings>(gOverride, QSettings::IniFormat);
        s->beginGroup(app);
        return s;
    }
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, kSettingsApp, app);
}
} // namespace

QString GetSetting(const QString& app, const QString& section, const QString& key, const QString& defaultValue)
{
    auto s = open(app);
    s->beginGroup(section);
    return s->value(key, defaultValue).toString();
}

void SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value)
{
    auto s = open(app);
    s->beginGroup(section);
    s->setValue(key, value);
    s->sync();
}

void SetSettingsFileOverride(const QString& iniPath) { gOverride = iniPath; }
