// The per-user settings store: a value stored again unchanged leaves the file
// alone (pages store their setting every time they are left).
#include "common/initext.h"
#include "common/settingsstore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// The file's inode: a rewrite (a new file renamed over the old) changes it.
ino_t InodeOf(const QString& path)
{
    struct stat st = {};
    return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_ino : 0;
}
} // namespace

TEST(SettingsStore, SameValueAgainDoesNotRewriteTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("settings.ini");
    SetSettingsFileOverride(file);
    SaveSetting(kSettingsApp, "Connection", "Serial", "2");
    const ino_t first = InodeOf(file);
    ASSERT_NE(first, ino_t(0));
    SaveSetting(kSettingsApp, "Connection", "Serial", "2");
    EXPECT_EQ(InodeOf(file), first);
    // A changed value, and an empty one where none was stored, are written.
    SaveSetting(kSettingsApp, "Connection", "Serial", "0");
    EXPECT_EQ(GetSetting(kSettingsApp, "Connection", "Serial", "?"), "0");
    SaveSetting(kSettingsApp, "Connection", "Other", "");
    EXPECT_EQ(GetSetting(kSettingsApp, "Connection", "Other", "?"), "");
    SetSettingsFileOverride(QString());
}

// The store writes the settings file itself (through the program's safe
// write); the text must be the INI format QSettings writes and reads.
TEST(SettingsStore, FileTextIsTheIniFormatQSettingsWritesAndReads)
{
    const QStringList values = {
        "plain",
        "",
        "with space",
        " leading and trailing ",
        "a, b, c",
        "semi;colon",
        "x=y",
        "quote \" and backslash \\",
        "@at the start",
        "@Invalid()",
        "tab\tnewline\ncr\r",
        QString("nul") + QChar(0) + "12",
        QString::fromUtf8("Fl\xc3\xbc" "gel \xe2\x82\xac \xf0\x9f\x93\xa6"),
        "/home/user/My Parameters/line 3",
        "#not a comment",
    };
    const QStringList keys = {"10.0.0.1", "Name With Space", "per%cent", QString::fromUtf8("K\xc3\xa9y"), "a-b_c.d"};
    QMap<QString, QVariant> map;
    for (int i = 0; i < values.size(); ++i)
        map.insert(QStringLiteral("Section %1/%2").arg(i % 3).arg(keys[i % keys.size()] + QString::number(i)),
                   values[i]);
    map.insert("General/Key", "in a group named General");
    map.insert("TopLevel", "no group");
    map.insert("Outer/Inner/Deep", "a key with a slash");
    map.insert("Lists/Three", QStringList{"one", "two, too", ""});

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // QSettings' own text for a new file holding the same keys.
    const QString byQt = dir.filePath("qt.ini");
    {
        QSettings s(byQt, QSettings::IniFormat);
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            s.setValue(it.key(), it.value());
    }
    QFile qt(byQt);
    ASSERT_TRUE(qt.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(IniText(map)).toStdString(), QString::fromUtf8(qt.readAll()).toStdString());

    // And QSettings reads every value back unchanged.
    const QString byUs = dir.filePath("ours.ini");
    QFile ours(byUs);
    ASSERT_TRUE(ours.open(QIODevice::WriteOnly));
    ours.write(IniText(map));
    ours.close();
    QSettings back(byUs, QSettings::IniFormat);
    EXPECT_EQ(back.allKeys().size(), map.size());
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        EXPECT_EQ(back.value(it.key()), it.value()) << it.key().toStdString();
}

// Values and keys the file held before survive a write of another key, and
// a removed key goes; two writes within a millisecond are both read back.
TEST(SettingsStore, RewriteKeepsTheOtherKeysAndIsReadBackAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("settings.ini");
    {
        QSettings s(file, QSettings::IniFormat);
        s.setValue("OvrinQuorin/ScannerIP/10.1.1.1", "Dock, north");
        s.setValue("OvrinQuorin/ScannerIP/10.1.1.2", " spaced ");
        s.setValue("Other/Kept", QStringList{"a", "b"});
    }
    SetSettingsFileOverride(file);
    SaveSetting(kSettingsApp, "Files", "LastFolder", "/tmp/x");
    DeleteSetting(kSettingsApp, "ScannerIP", "10.1.1.2");
    EXPECT_EQ(GetAllSettings(kSettingsApp, "ScannerIP"),
              (QList<QPair<QString, QString>>{{"10.1.1.1", "Dock, north"}}));
    EXPECT_EQ(GetSetting(kSettingsApp, "Files", "LastFolder"), "/tmp/x");
    for (int i = 0; i < 50; ++i) {
        const QString v = QString::number(i % 2);
        SaveSetting(kSettingsApp, "Mode", "Advanced", v);
        ASSERT_EQ(GetSetting(kSettingsApp, "Mode", "Advanced"), v) << i;
    }
    SetSettingsFileOverride(QString());
    QSettings s(file, QSettings::IniFormat);
    EXPECT_EQ(s.value("Other/Kept").toStringList(), (QStringList{"a", "b"}));
}
