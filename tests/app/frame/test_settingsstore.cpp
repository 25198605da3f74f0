// The per-user settings store: a value stored again unchanged leaves the file
// alone (pages store their setting every time they are left).
#include "common/settingsstore.h"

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
