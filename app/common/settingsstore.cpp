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
    // The same value again: the file is not rewritten (a page that stores its
    // setting each time it is left would otherwise write the file each time).
    const QVariant old = s->value(key);
    if (old.isValid() && old.toString() == value)
        return;
    s->setValue(key, value);
    s->sync();
}

QList<QPair<QString, QString>> GetAllSettings(const QString& app, const QString& section)
{
    auto s = open(app);
    s->beginGroup(section);
    QList<QPair<QString, QString>> out;
    const QStringList keys = s->childKeys();
    for (const QString& k : keys) {
        const QVariant v = s->value(k);
        out.append({k, v.canConvert<QString>() ? v.toString() : QString()});
    }
    return out;
}

void DeleteSetting(const QString& app, const QString& section, const QString& key)
{
    auto s = open(app);
    s->beginGroup(section);
    if (s->contains(key))
        s->remove(key);
    s->sync();
}

void SetSettingsFileOverride(const QString& iniPath) { gOverride = iniPath; }
