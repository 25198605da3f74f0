// The per-user settings store: a value stored again unchanged leaves the file
// alone (pages store their setting every time they are left); a store
// changes only its own key's line, and QSettings reads every value back.
#include "common/settingsstore.h"

#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// The file's inode: a rewrite (a new file renamed over the old) changes it.
ino_t InodeOf(const QString& path)
{
    struct stat st = {};
    return ::stat(path.toLocal8Bit().constData(), &st) == 0 ? st.st_ino : 0;
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Every key with its value as QSettings reads the file afresh.
QMap<QString, QVariant> AsQSettingsReadsIt(const QString& path)
{
    QMap<QString, QVariant> out;
    QSettings s(path, QSettings::IniFormat);
    for (const QString& k : s.allKeys())
        out.insert(k, s.value(k));
    return out;
}

// Keeps the store on the test's own file while it lives.
struct StoreFile {
    explicit StoreFile(const QString& path) { SetSettingsFileOverride(path); }
    ~StoreFile() { SetSettingsFileOverride(QString()); }
};
} // namespace

TEST(SettingsStore, SameValueAgainDoesNotRewriteTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("settings.ini");
    StoreFile store(file);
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
}

// The store writes the settings file itself (through the program's safe
// write): a key and a value it adds are the line QSettings writes for them,
// and QSettings reads the value back unchanged, whatever the characters; so
// it does after another value took the line's place.
TEST(SettingsStore, AStoredKeyAndValueAreTheLineQSettingsWritesAndReadsBack)
{
    const QStringList keys = {
        "10.0.0.5", "a/b", "back\\slash", "Name With Space", "per%cent", QString::fromUtf8("K\xc3\xa9y"),
        QString::fromUtf8("\xe2\x82\xac\xf0\x9f\x93\xa6"), "semi;colon=eq", " lead", "[brackets]", "#hash",
        "\"quoted\"", "a-b_c.d", "general", "%U0041", "",
    };
    const QStringList values = {
        "plain", "", "with space", " leading and trailing ", "a, b, c", "semi;colon", "x=y",
        "quote \" and backslash \\", "@home, dock", "@Rect(1 2 3 4)", "@", "@@twice", "@Invalid()",
        "tab\tnewline\ncr\r", QString("nul") + QChar(0) + "12", QString("bell\a") + QChar(0x1f) + "f",
        QString::fromUtf8("Fl\xc3\xbc" "gel \xe2\x82\xac \xf0\x9f\x93\xa6"), "/home/user/My Parameters/line 3",
        "#not a comment", ";not a comment", "[not a section]", "ends with a backslash\\", "\"", "ends in quote\"",
        "one, \"two, too\", three", "\\x41", "trailing ",
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const qsizetype cases = std::max(keys.size(), values.size());
    for (qsizetype i = 0; i < cases; ++i) {
        const QString key = keys[i % keys.size()] + (keys[i % keys.size()].isEmpty() ? QString::number(i) : "");
        const QString value = values[i % values.size()];
        SCOPED_TRACE(QStringLiteral("key \"%1\", value \"%2\"").arg(key, value).toStdString());
        const QString byQt = dir.filePath(QStringLiteral("qt%1.ini").arg(i));
        {
            QSettings s(byQt, QSettings::IniFormat);
            s.setValue("App/Section/" + key, value);
        }
        const QString byUs = dir.filePath(QStringLiteral("us%1.ini").arg(i));
        {
            StoreFile store(byUs);
            ASSERT_TRUE(SaveSetting("App", "Section", key, value).kept);
            EXPECT_EQ(GetSetting("App", "Section", key, "<none>"), value);
        }
        EXPECT_EQ(QString::fromUtf8(ReadAll(byUs)).toStdString(), QString::fromUtf8(ReadAll(byQt)).toStdString());
        const QMap<QString, QVariant> back = AsQSettingsReadsIt(byUs);
        EXPECT_EQ(back.keys(), QStringList{"App/Section/" + key});
        EXPECT_EQ(back.value("App/Section/" + key), QVariant(value));

        const QString next = values[(i + 1) % values.size()];
        {
            StoreFile store(byUs);
            ASSERT_TRUE(SaveSetting("App", "Section", key, next).kept);
        }
        const QMap<QString, QVariant> replaced = AsQSettingsReadsIt(byUs);
        EXPECT_EQ(replaced.keys(), QStringList{"App/Section/" + key});
        EXPECT_EQ(replaced.value("App/Section/" + key), QVariant(next)) << "replaced by " << next.toStdString();
    }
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
    {
        StoreFile store(file);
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
    }
    QSettings s(file, QSettings::IniFormat);
    EXPECT_EQ(s.value("Other/Kept").toStringList(), (QStringList{"a", "b"}));
}

// A file the technician ordered, commented and filled by hand comes back
// byte for byte through many stores, apart from the lines of the keys
// stored: values the store never writes itself ("@Rect(...)", a list, a
// name with a comma), comments, blank lines, the order of sections and keys,
// the file's line ends and a last line without one.
TEST(SettingsStore, HandEditedLinesComeBackByteForByteThroughManyStores)
{
    const QByteArray handMade = "; Quorin's settings, kept by hand\n"
                                "[Zeta]\n"
                                "b=2\n"
                                "a=1\n"
                                "\n"
                                "[OvrinQuorin]\n"
                                "Window=@Rect(1 2 3 4)\n"
                                "ScannerIP\\10.0.0.5=@home, dock\n"
                                "Lists\\Three=one, \"two, too\", three\n"
                                "Files\\LastFolder=/old   ; where the last file came from\n"
                                "\n"
                                "  Connection\\Serial = 2\n"
                                "\n"
                                "[Alpha]\n"
                                "; nothing stored here\n"
                                "x = spaced out ";
    struct LineEnds {
        const char* name;
        QByteArray eol;
        bool lastLineEnds;
    };
    const LineEnds kinds[] = {{"LF", "\n", true}, {"CRLF", "\r\n", true}, {"LF, no line end at the end", "\n", false}};
    for (const LineEnds& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const auto inStyle = [&](QByteArray text) {
            text.replace("\n", kind.eol);
            return kind.lastLineEnds ? text + kind.eol : text;
        };
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString file = dir.filePath("OvrinQuorin.ini");
        WriteAll(file, inStyle(handMade));
        const QMap<QString, QVariant> before = AsQSettingsReadsIt(file);
        StoreFile store(file);
        int writes = 0;
        const auto stored = [&](const SettingKept& r) {
            EXPECT_TRUE(r.kept) << r.why.toStdString();
            ++writes;
        };
        stored(SaveSetting(kSettingsApp, "Files", "LastFolder", "/p1"));
        stored(SaveSetting(kSettingsApp, "Connection", "Serial", "0"));
        stored(SaveSetting(kSettingsApp, "Advanced", "Advanced", "1"));
        stored(SaveSetting(kSettingsApp, "ScannerIP", "10.0.0.9", "Nine, west"));
        stored(SaveSetting(kSettingsApp, "Files", "LastFolder", "/p2"));
        stored(DeleteSetting(kSettingsApp, "ScannerIP", "10.0.0.9"));
        stored(SaveSetting(kSettingsApp, "Connection", "Serial", "3"));
        stored(SaveSetting(kSettingsApp, "Advanced", "Advanced", "0"));
        stored(SaveSetting(kSettingsApp, "Files", "LastFolder", "/p3"));
        stored(SaveSetting(kSettingsApp, "ScannerIP", "10.0.0.10", ""));
        ASSERT_EQ(writes, 10);

        QByteArray expected = handMade;
        expected.replace("Files\\LastFolder=/old   ;", "Files\\LastFolder=/p3   ;");
        expected.replace("  Connection\\Serial = 2\n", "  Connection\\Serial = 3\n"
                                                       "Advanced\\Advanced=0\n"
                                                       "ScannerIP\\10.0.0.10=\n");
        EXPECT_EQ(ReadAll(file).toStdString(), inStyle(expected).toStdString());

        QMap<QString, QVariant> after = AsQSettingsReadsIt(file);
        EXPECT_EQ(after.take("OvrinQuorin/Files/LastFolder"), QVariant("/p3"));
        EXPECT_EQ(after.take("OvrinQuorin/Connection/Serial"), QVariant("3"));
        EXPECT_EQ(after.take("OvrinQuorin/Advanced/Advanced"), QVariant("0"));
        EXPECT_EQ(after.take("OvrinQuorin/ScannerIP/10.0.0.10"), QVariant(""));
        QMap<QString, QVariant> untouched = before;
        untouched.remove("OvrinQuorin/Files/LastFolder");
        untouched.remove("OvrinQuorin/Connection/Serial");
        EXPECT_EQ(after, untouched);
        EXPECT_EQ(after.value("OvrinQuorin/Lists/Three"), QVariant(QStringList{"one", "two, too", "three"}));
    }
}

// The line a store changes is the one QSettings reads the key from: keys
// and sections are matched as QSettings decodes them (escapes, case), in
// logical lines as it splits them (quotes and backslashes join lines, ';'
// starts a comment); a key found twice keeps one line only. After each
// store QSettings reads the new value, and every other key as before.
TEST(SettingsStore, AStoreChangesTheLineQSettingsReadsAndNoOther)
{
    struct Case {
        const char* name;
        QByteArray before;
        const char* key; // in App/S
        const char* value; // nullptr: the key is removed
        QByteArray after;
    };
    const Case cases[] = {
        {"the key as written, the blanks and a comment after the value stay",
         "[App]\nS\\k = old ; note\nS\\j=1\n", "k", "new", "[App]\nS\\k = new ; note\nS\\j=1\n"},
        {"a key found twice: the last line takes the value, the first goes",
         "[App]\nS\\k=1\nS\\j=x\nS\\k=2\n", "k", "3", "[App]\nS\\j=x\nS\\k=3\n"},
        {"a section found twice: its key is found in the first",
         "[App]\nS\\k=1\n\n[B]\nb=1\n\n[App]\nS\\j=2\n", "k", "new", "[App]\nS\\k=new\n\n[B]\nb=1\n\n[App]\nS\\j=2\n"},
        {"a section found twice: a new key goes to its last appearance",
         "[App]\nS\\k=1\n\n[B]\nb=1\n\n[App]\nS\\j=2\n\n[C]\n", "m", "v",
         "[App]\nS\\k=1\n\n[B]\nb=1\n\n[App]\nS\\j=2\nS\\m=v\n\n[C]\n"},
        {"a key written with other escapes", "[App]\nS\\K%E9y=1\nS\\K%C3%A9y=2\n", "K\xc3\xa9y", "3",
         "[App]\nS\\K%E9y=3\nS\\K%C3%A9y=2\n"},
        {"a key in UTF-8 as it is", "[App]\nS\\K\xc3\xa9y=1\n", "K\xc3\xa9y", "2", "[App]\nS\\K\xc3\xa9y=2\n"},
        {"the key under a deeper section", "[App\\S]\nk=1\n", "k", "2", "[App\\S]\nk=2\n"},
        {"the key both ways: one line stays", "[App]\nS\\k=1\n[App%5CS]\n[App\\S]\nk=2\n", "k", "3",
         "[App]\n[App%5CS]\n[App\\S]\nk=3\n"},
        {"another case is another key", "[app]\nS\\k=1\n[App]\nS\\K=2\n", "k", "v",
         "[app]\nS\\k=1\n[App]\nS\\K=2\nS\\k=v\n"},
        {"a section name in blanks and with text after it", "[ App ] old\nS\\k=1\n", "k", "2", "[ App ] old\nS\\k=2\n"},
        {"a missing section is added at the end", "[B]\nb=1", "k", "v", "[B]\nb=1\n\n[App]\nS\\k=v\n"},
        {"a missing section after a blank line", "[B]\nb=1\n\n", "k", "v", "[B]\nb=1\n\n[App]\nS\\k=v\n"},
        {"an empty file", "", "k", "v", "[App]\nS\\k=v\n"},
        {"CRLF lines get a CRLF line", "[App]\r\nS\\j=1\r\n", "k", "v", "[App]\r\nS\\j=1\r\nS\\k=v\r\n"},
        {"a last line without a line end", "[App]\nS\\j=1", "k", "v", "[App]\nS\\j=1\nS\\k=v\n"},
        {"a section without keys: the key follows its line", "[App]\n; nothing yet\n\n[B]\nb=1\n", "k", "v",
         "[App]\nS\\k=v\n; nothing yet\n\n[B]\nb=1\n"},
        {"comments and blanks that lead to the next section stay before it",
         "[App]\nS\\j=1\n\n; B follows\n[B]\nb=1\n", "k", "v", "[App]\nS\\j=1\nS\\k=v\n\n; B follows\n[B]\nb=1\n"},
        {"a key inside a quoted value is no key", "[App]\nS\\q=\"x\nS\\k=inside\"\n", "k", "v",
         "[App]\nS\\q=\"x\nS\\k=inside\"\nS\\k=v\n"},
        {"a key after a backslash at a line end is no key", "[App]\nS\\c=a\\\nS\\k=joined\n", "k", "v",
         "[App]\nS\\c=a\\\nS\\k=joined\nS\\k=v\n"},
        {"a quoted value over two lines is replaced whole", "[App]\nS\\k=\"one\ntwo\"\nS\\j=1\n", "k", "v",
         "[App]\nS\\k=v\nS\\j=1\n"},
        {"a commented key is no key", "[App]\n;S\\k=1\n", "k", "v", "[App]\nS\\k=v\n;S\\k=1\n"},
        {"a quote left open at the end takes in what follows: the key goes before the first section",
         "[B]\nb=1\n[App]\nS\\j=\"open", "k", "v", "[App]\nS\\k=v\n[B]\nb=1\n[App]\nS\\j=\"open"},
        {"a backslash at the very end takes in the next line", "[App]\nS\\j=a\\", "k", "v",
         "[App]\nS\\k=v\n[App]\nS\\j=a\\"},
        {"an open quote and no section", "x=\"open\n", "k", "v", "[App]\nS\\k=v\n[General]\nx=\"open\n"},
        {"a byte-order mark", "\xef\xbb\xbf[App]\nS\\k=1\n", "k", "2", "\xef\xbb\xbf[App]\nS\\k=2\n"},
        {"removed: every line of the key", "[App]\nS\\k=1\nS\\j=x\nS\\k=2\n", "k", nullptr, "[App]\nS\\j=x\n"},
        {"removed: with its indent and its comment", "[App]\n  S\\k=1 ; note\nS\\j=2\n", "k", nullptr,
         "[App]\nS\\j=2\n"},
        {"removed: a last line without a line end", "[App]\nS\\j=2\r\nS\\k=1", "k", nullptr, "[App]\nS\\j=2\r\n"},
        {"removed: both ways of writing it", "[App]\nS\\k=1\n[App\\S]\nk=2\n", "k", nullptr, "[App]\n[App\\S]\n"},
        {"removed: a quoted value over two lines", "[App]\nS\\k=\"a\nb\"\r\nS\\j=2\n", "k", nullptr,
         "[App]\nS\\j=2\n"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file of its own each time: QSettings keeps what it read of a file.
        const QString file = dir.filePath(QStringLiteral("case%1.ini").arg(n++));
        WriteAll(file, c.before);
        const QString key = QString::fromUtf8(c.key);
        const QString fullKey = "App/S/" + key;
        QMap<QString, QVariant> expected = AsQSettingsReadsIt(file);
        {
            StoreFile store(file);
            const SettingKept r = c.value ? SaveSetting("App", "S", key, QString::fromUtf8(c.value))
                                          : DeleteSetting("App", "S", key);
            EXPECT_TRUE(r.kept) << r.why.toStdString();
        }
        EXPECT_EQ(ReadAll(file).toStdString(), c.after.toStdString());
        if (c.value)
            expected.insert(fullKey, QString::fromUtf8(c.value));
        else
            expected.remove(fullKey);
        EXPECT_EQ(AsQSettingsReadsIt(file), expected);
    }
}
