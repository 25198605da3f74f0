#include "common/settingsstore.h"

#include "common/dialogs.h"
#include "common/initext.h"
#include "ovrin/wholefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <functional>
#include <memory>

namespace {
QString gOverride;
// A failed write has been reported and no write has succeeded since: the
// user hears of a failure once, not once for every setting it touches.
bool gWriteFailing = false;

std::unique_ptr<QSettings> open(const QString& app)
{
    if (!gOverride.isEmpty()) {
        auto s = std::make_unique<QSettings>(gOverride, QSettings::IniFormat);
        s->beginGroup(app);
        return s;
    }
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, kSettingsApp, app);
}

// Rewrites app's settings file with change applied to its keys (full keys,
// as in the file). QSettings reads the file, but the file is written whole
// through the program's safe write: QSettings' own write can put a cut file
// in the old one's place when the disk is full, and names no cause.
void rewrite(const QString& app, const std::function<void(QMap<QString, QVariant>&)>& change)
{
    const QString path = open(app)->fileName();
    QMap<QString, QVariant> keys;
    {
        QSettings file(path, QSettings::IniFormat);
        const QStringList all = file.allKeys();
        for (const QString& k : all)
            keys.insert(k, file.value(k));
    }
    change(keys);

    const QFileInfo before(path);
    const qint64 oldSize = before.exists() ? before.size() : -1;
    const QDateTime oldTime = before.exists() ? before.lastModified() : QDateTime();
    QDir().mkpath(before.absolutePath());
    ovrin::WriteFailure failure;
    if (!ovrin::WriteWholeFile(path, IniText(keys), failure)) {
        if (!gWriteFailing) {
            gWriteFailing = true;
            MsgBox(QStringLiteral("The setting could not be kept: ") + failure.why +
                       QStringLiteral(" while trying to open ") + path + QStringLiteral(" for writing."),
                   MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Error"));
        }
        return;
    }
    gWriteFailing = false;
    // QSettings rereads a file it has read before only when its size or time
    // changed; a rewrite of the same size within the same millisecond gets a
    // later time, or the next read would see the old values.
    const QFileInfo after(path);
    if (after.size() == oldSize && after.lastModified() == oldTime) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            f.setFileTime(oldTime.addMSecs(1), QFileDevice::FileModificationTime);
    }
}

// The key as the file holds it.
QString fileKey(const QString& app, const QString& section, const QString& key)
{
    return (gOverride.isEmpty() ? QString() : app + QLatin1Char('/')) + section + QLatin1Char('/') + key;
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
    {
        auto s = open(app);
        s->beginGroup(section);
        // The same value again: the file is not rewritten (a page that stores
        // its setting each time it is left would otherwise write the file
        // each time).
        const QVariant old = s->value(key);
        if (old.isValid() && old.toString() == value)
            return;
    }
    rewrite(app, [&](QMap<QString, QVariant>& keys) { keys.insert(fileKey(app, section, key), value); });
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
    {
        auto s = open(app);
        s->beginGroup(section);
        if (!s->contains(key))
            return;
    }
    rewrite(app, [&](QMap<QString, QVariant>& keys) { keys.remove(fileKey(app, section, key)); });
}

void SetSettingsFileOverride(const QString& iniPath) { gOverride = iniPath; }
