#include "common/settingsstore.h"

#include "common/dialogs.h"
#include "common/settingslines.h"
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
// A failure to keep a setting has been told and no write has worked since:
// a write the user did not ask for says nothing more until one works.
bool gFailureTold = false;

std::unique_ptr<QSettings> open(const QString& app)
{
    if (!gOverride.isEmpty()) {
        auto s = std::make_unique<QSettings>(gOverride, QSettings::IniFormat);
        s->beginGroup(app);
        return s;
    }
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, kSettingsApp, app);
}

// how: "reading" or "writing", what the store was about to do with the file.
void tell(const SettingKept& result, const SettingFailure& told, const char* how)
{
    if (told.oncePerRun() && gFailureTold)
        return;
    gFailureTold = true;
    MsgBox(told.lead() + QStringLiteral(": ") + result.why + QStringLiteral(" while trying to open ") + result.path +
               QStringLiteral(" for ") + QLatin1String(how) + QStringLiteral("."),
           MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Error"));
}

// Rewrites app's settings file with change applied to its text. QSettings
// reads the file, but it is written through the program's safe write:
// QSettings' own write can put a cut file in the old one's place when the
// disk is full, names no cause, and rewrites every line from what it decoded.
SettingKept rewrite(const QString& app, const SettingFailure& told,
                    const std::function<QByteArray(const QByteArray&)>& change)
{
    SettingKept result;
    result.path = open(app)->fileName();
    const QFileInfo before(result.path);
    QByteArray text;
    if (before.exists()) {
        QFile f(result.path);
        // A file that cannot be read is not written from nothing: the lines
        // it holds would be lost.
        if (!f.open(QIODevice::ReadOnly)) {
            result.kept = false;
            result.why = f.errorString();
            tell(result, told, "reading");
            return result;
        }
        text = f.readAll();
    }
    const qint64 oldSize = before.exists() ? before.size() : -1;
    const QDateTime oldTime = before.exists() ? before.lastModified() : QDateTime();
    QDir().mkpath(before.absolutePath());
    ovrin::WriteFailure failure;
    if (!ovrin::WriteWholeFile(result.path, change(text), failure)) {
        result.kept = false;
        result.why = failure.why;
        tell(result, told, "writing");
        return result;
    }
    gFailureTold = false;
    // QSettings rereads a file it has read before only when its size or time
    // changed; a rewrite of the same size within the same millisecond gets a
    // later time, or the next read would see the old values.
    const QFileInfo after(result.path);
    if (after.size() == oldSize && after.lastModified() == oldTime) {
        QFile f(result.path);
        if (f.open(QIODevice::ReadOnly))
            f.setFileTime(oldTime.addMSecs(1), QFileDevice::FileModificationTime);
    }
    return result;
}

// The key as QSettings names it in the file.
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

SettingKept SaveSetting(const QString& app, const QString& section, const QString& key, const QString& value,
                        const SettingFailure& told)
{
    {
        auto s = open(app);
        s->beginGroup(section);
        // The same value again: the file is not rewritten (a page that stores
        // its setting each time it is left would otherwise write the file
        // each time).
        const QVariant old = s->value(key);
        if (old.isValid() && old.toString() == value)
            return SettingKept();
    }
    const QString full = fileKey(app, section, key);
    return rewrite(app, told, [&](const QByteArray& text) { return IniWithValue(text, full, value); });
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

SettingKept DeleteSetting(const QString& app, const QString& section, const QString& key, const SettingFailure& told)
{
    {
        auto s = open(app);
        s->beginGroup(section);
        if (!s->contains(key))
            return SettingKept();
    }
    const QString full = fileKey(app, section, key);
    return rewrite(app, told, [&](const QByteArray& text) { return IniWithoutKey(text, full); });
}

void SetSettingsFileOverride(const QString& iniPath) { gOverride = iniPath; }
