// Parameter files: format, line ends, limits, failures and the SYSPASSWORD
// conversion; plus the small value checks.
#include "connection_fixture.h"
#include "model/optionflags.h"
#include "connection/paramfile.h"
#include "common/valuechecks.h"

#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>
#include <csignal>
#include <sys/resource.h>

namespace {

// A file that cannot be opened reads as an empty array, so a later comparison against expected
// bytes fails instead of the helper throwing or asserting.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncate matters because every case reuses the same path, and a shorter file must not keep the
// tail of the previous case's longer one. The ASSERT_TRUE in this void helper returns only from
// the helper, so the caller's test goes on after a failed open.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// bytes behind a header line that ends as the first line of bytes does (a
// file's first line end decides how its lines end).
QByteArray WithHeader(const QByteArray& bytes)
{
    // CR LF is the default when the bytes hold no line end at all. For example, the empty case
    // becomes just "DUMPALL=0\r\n".
    QByteArray eol = "\r\n";
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || bytes[i] == '\r') {
            // For "A=1\rB" the first end is the CR at index 3 and the next byte is 'B', so the
            // header ends in CR alone. For "A=1\r\n" it ends in CR LF. A CR as the very last byte
            // also gives CR, because mid past the end is empty.
            eol = bytes[i] == '\n' ? "\n" : (bytes.mid(i + 1, 1) == "\n" ? "\r\n" : "\r");
            break;
        }
    }
    // The count stays 0 whatever follows. The table that uses this helper checks only names and
    // values, not whether the count agrees with the lines.
    return "DUMPALL=0" + eol + bytes;
}

// Each test gets its own temporary folder, which is removed with the fixture, so files from one
// test never meet another.
class ParamFileTest : public ConnectionTest {
protected:
    QTemporaryDir dir;
    QString path(const QString& name = QStringLiteral("p.pam")) const { return dir.filePath(name); }
};

// Expects leading and trailing blanks to be cut from names but kept in values, an all-empty entry
// to be written as a bare "=", and the header to count the four entries without itself.
TEST_F(ParamFileTest, WritesTrimmedNamesValuesAsStoredWithCrLf)
{
    ParamSet s;
    FillSet(s, {{"  SCANNAME ", " two  blanks "}, {"MSG0TEXT", "a=b=c"}, {"", ""}, {"EMPTY", ""}});
    ASSERT_TRUE(SaveParamFile(path(), s));
    EXPECT_EQ(ReadAll(path()), QByteArray("DUMPALL=4\r\nSCANNAME= two  blanks \r\nMSG0TEXT=a=b=c\r\n=\r\nEMPTY=\r\n"));
}

TEST_F(ParamFileTest, LineEndsAndLineForms)
{
    struct Case {
        QByteArray bytes;
        QStringList names, values;
    };
    // Each file behind its header line, whose entry comes first.
    const QList<Case> cases = {
        {"A=1\r\nB=2\r\n", {"A", "B"}, {"1", "2"}},
        {"A=1\rB=2\r", {"A", "B"}, {"1", "2"}},
        {"A=1\nB=2\n", {"A", "B"}, {"1", "2"}},          // LF alone ends a line too
        {"A=1\nB=2\r\nC=3\n", {"A", "B", "C"}, {"1", "2", "3"}},          // first end LF: LF ends lines
        {"A=1\r\nB=x\ny\r\nC=3\r\n", {"A", "B", "C"}, {"1", "x\ny", "3"}}, // first end CR LF: LF stays
        {"A=1\rB=x\ny\rC=3", {"A", "B", "C"}, {"1", "x\ny", "3"}},
        {"A=1\nB=2", {"A", "B"}, {"1", "2"}},            // last line without an end
        {"A=1\r\n\r\nB=2\r\n", {"A", "", "B"}, {"1", "", "2"}},
        {"A=1\n\nB", {"A", "", "B"}, {"1", "", ""}},
        {" A = x = y \r\n", {" A "}, {" x = y "}},         // blanks around "=" stay
        {"  NOEQ  \r\n", {"NOEQ"}, {""}},                  // no "=": trimmed name
        {"=v\r\n", {""}, {"v"}},
        {"", {}, {}},                                    // the header alone
        {QByteArray("A=\x01\x00\xff\r\n", 7), {"A"}, {QString::fromLatin1("\x01\x00\xff", 3)}},
    };
    // Entries are read into a fresh set per case. The streamed bytes name the failing case in the
    // output.
    for (const Case& c : cases) {
        WriteAll(path(), WithHeader(c.bytes));
        ParamSet s;
        ASSERT_TRUE(LoadParamFile(path(), s)) << c.bytes.toStdString();
        // The read set's count includes the header entry, hence one more than the case's names.
        ASSERT_EQ(s.Count, c.names.size() + 1) << c.bytes.toStdString();
        EXPECT_EQ(s.Names[0], "DUMPALL");
        // Starting at 1 skips the header entry, so case index i - 1 lines up with set index i.
        for (int i = 1; i < s.Count; ++i) {
            EXPECT_EQ(s.Names[i], c.names[i - 1]);
            EXPECT_EQ(s.Values[i], c.values[i - 1]);
        }
    }
    // None of these line forms is treated as an error, so not one dialog may appear over the whole
    // table.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ParamFileTest, RoundTripAndCapacity)
{
    ParamSet s;
    QList<QPair<QString, QString>> entries;
    // 999 entries plus the header make 1000, the most a set is expected to hold. Blanks in the
    // names and an "=" inside each value test trimming and splitting at the same time.
    for (int i = 1; i <= 999; ++i)
        entries.append({QStringLiteral(" P%1 ").arg(i), QStringLiteral(" v=%1 ").arg(i)});
    FillSet(s, entries);
    ASSERT_TRUE(SaveParamFile(path(), s));
    ParamSet back;
    ASSERT_TRUE(LoadParamFile(path(), back));
    ASSERT_EQ(back.Count, 1000);
    for (int i = 0; i < 1000; ++i) {
        // Index 0 is compared too, so the filled set's first entry must equal the header read
        // back. Names come back trimmed; values come back exactly as stored.
        EXPECT_EQ(back.Names[i], s.Names[i].trimmed());
        EXPECT_EQ(back.Values[i], s.Values[i]);
    }

    // 1500 lines: the first 1000 are read, true.
    QByteArray big = "DUMPALL=1499\n";
    // The header plus 1499 lines makes 1500 lines. The load must still succeed and keep only the
    // first 1000 entries.
    for (int i = 1; i < 1500; ++i)
        big += "N" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    WriteAll(path("big.pam"), big);
    ASSERT_TRUE(LoadParamFile(path("big.pam"), back));
    EXPECT_EQ(back.Count, 1000);
    // Entry i holds line Ni because the header sits at index 0, so the last kept entry is N999.
    EXPECT_EQ(back.Names[999], QStringLiteral("N999"));

    // A CR LF split across the reader's 64-KiB pieces is one line end.
    const QByteArray header = "DUMPALL=2\r\n";
    // The header is 11 bytes, so 11 + 2 ("A=") + 65522 = 65535 bytes come before the CR. That
    // places the CR at offset 65535, the last byte of the first 64 KiB, and its LF at the start of
    // the next piece.
    const qsizetype fill = 64 * 1024 - header.size() - 3; // the CR is the piece's last byte
    WriteAll(path("split.pam"), header + "A=" + QByteArray(fill, 'a') + "\r\nB=1\r\n");
    ASSERT_TRUE(LoadParamFile(path("split.pam"), back));
    EXPECT_EQ(back.Count, 3);
    EXPECT_EQ(back.Values[1].size(), fill);
    EXPECT_EQ(back.Names[2], QStringLiteral("B"));
}

TEST_F(ParamFileTest, RoundTripTable)
{
    using Entries = QList<QPair<QString, QString>>;
    struct Case {
        const char* what;
        // written is what is put into the set. read is what must come back after the header, for
        // example "   " as a name coming back as an empty one.
        Entries written, read; // after the header
    };
    const QList<Case> cases = {
        {"header only", {}, {}},
        {"blanks", {{" SCANNAME ", "  a b  "}, {"MSG0TEXT", " "}}, {{"SCANNAME", "  a b  "}, {"MSG0TEXT", " "}}},
        {"= in values", {{"MSG0TEXT", "a=b="}, {"X", "="}}, {{"MSG0TEXT", "a=b="}, {"X", "="}}},
        {"empty entries", {{"", ""}, {"EMPTY", ""}, {"   ", "v"}}, {{"", ""}, {"EMPTY", ""}, {"", "v"}}},
        {"single-byte codes", {{"T", QString::fromLatin1("\x01\x00\xe9\x7f\xff", 5)}},
         {{"T", QString::fromLatin1("\x01\x00\xe9\x7f\xff", 5)}}},
    };
    for (const Case& c : cases) {
        ParamSet out;
        FillSet(out, c.written);
        ASSERT_TRUE(SaveParamFile(path(), out)) << c.what;
        ParamSet back;
        // The target set starts with three unrelated entries. The later count check shows that a
        // load replaces the set's contents rather than adding to them.
        FillSet(back, {{"OLD", "1"}, {"OLD2", "2"}, {"OLD3", "3"}});
        ASSERT_TRUE(LoadParamFile(path(), back)) << c.what;
        ASSERT_EQ(back.Count, c.read.size() + 1) << c.what;
        EXPECT_EQ(back.Names[0], QStringLiteral("DUMPALL"));
        // The header's value is the number of entries written, empty ones included. For example,
        // the "empty entries" case gives "3".
        EXPECT_EQ(back.Values[0], QString::number(c.written.size()));
        for (int i = 0; i < c.read.size(); ++i) {
            EXPECT_EQ(back.Names[i + 1], c.read[i].first) << c.what << " " << i;
            EXPECT_EQ(back.Values[i + 1], c.read[i].second) << c.what << " " << i;
        }
    }
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ParamFileTest, FailuresReportAndLoseNothing)
{
    // Missing file.
    ParamSet s;
    FillSet(s, {{"A", "1"}});
    const QString missing = path("none.pam");
    EXPECT_FALSE(LoadParamFile(missing, s));
    // After a failed load the set is expected to be empty, not to keep its earlier "A" entry.
    EXPECT_EQ(s.Count, 0);
    ASSERT_EQ(dialogs.shown().size(), 1);
    // Only the end of the message is fixed. It names the path and the direction; the text before
    // it is not checked.
    EXPECT_TRUE(dialogs.texts()[0].endsWith(" while trying to open " + missing + " for reading."));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Error"));

    // A folder is not a file.
    dialogs.clear();
    // Passing the folder itself must fail with one dialog. Its text is not checked here.
    EXPECT_FALSE(LoadParamFile(dir.path(), s));
    EXPECT_EQ(dialogs.shown().size(), 1);

    // A binary file of one enormous line: refused, not held in memory.
    dialogs.clear();
    // 3 << 20 is 3 MiB of one byte value with no line end anywhere.
    WriteAll(path("bin.pam"), QByteArray(3 << 20, '\x7f'));
    EXPECT_FALSE(LoadParamFile(path("bin.pam"), s));
    EXPECT_EQ(dialogs.shown().size(), 1);

    // Empty set: nothing written.
    dialogs.clear();
    ParamSet empty;
    // An empty set is refused with this exact text, and no file is created at all.
    EXPECT_FALSE(SaveParamFile(path("e.pam"), empty));
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("No valid parameter.")});
    EXPECT_FALSE(QFile::exists(path("e.pam")));

    // Unwritable target (missing folder).
    dialogs.clear();
    FillSet(s, {{"A", "1"}});
    // The parent folder does not exist, so opening for writing fails. The message mirrors the read
    // one but ends in "for writing.".
    const QString bad = path("nofolder/x.pam");
    EXPECT_FALSE(SaveParamFile(bad, s));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].endsWith(" while trying to open " + bad + " for writing."));
}

TEST_F(ParamFileTest, ASetThatWouldReadBackDifferentlyIsRefusedAndNoFileChanges)
{
    const QByteArray old = "DUMPALL=1\r\nOLD=1\r\n";
    // Each case holds a name or value that would come back as something else. "AB\r\nSCANARMREV=1"
    // would come back as two entries, "A=B" would split at its first "=", and the euro sign has no
    // single-byte Latin-1 code. An empty name is reported by position: entry 2 here, after
    // SCANARMREV as entry 1.
    struct Case {
        QString name, value, message;
    } cases[] = {
        {"MSG0HEADER", "AB\r\nSCANARMREV=1",
         "The value of MSG0HEADER holds a line break, which a parameter file cannot keep."},
        {"MSG0TRAILER", "x\ny", "The value of MSG0TRAILER holds a line break, which a parameter file cannot keep."},
        {" TRIGSWEND ", "\r", "The value of TRIGSWEND holds a line break, which a parameter file cannot keep."},
        {"MSG1HEADER", "Prix 5\u20ac",
         "The value of MSG1HEADER holds a character that a parameter file cannot keep."},
        {"A=B", "1", "The name A=B holds a character that a parameter file cannot keep."},
        {"", "\n", "The value of entry 2 holds a line break, which a parameter file cannot keep."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        WriteAll(path(), old);
        dialogs.clear();
        ParamSet s;
        // The bad entry sits between two valid ones, so the refusal must cover the whole set,
        // including the valid LAST after it.
        FillSet(s, {{"SCANARMREV", "42"}, {c.name, c.value}, {"LAST", "1"}});
        EXPECT_FALSE(SaveParamFile(path(), s));
        EXPECT_EQ(dialogs.texts(), QStringList{c.message});
        EXPECT_EQ(dialogs.shown()[0].title, "Error");
        EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
        // The old file keeps its exact bytes. The folder listing also shows that no second file
        // was left beside it.
        EXPECT_EQ(ReadAll(path()), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"p.pam"});
    }
}

TEST_F(ParamFileTest, AFileThatHoldsNoParameterSetIsAFailedRead)
{
    const QString noSet = QStringLiteral("The file holds no parameter set");
    const QString noHeader =
        QStringLiteral("The file is not a parameter file (its first line is not a DUMPALL= header)");
    // A null why means the file must load. The cases mark a header-less start, a blank line before
    // the header, a header without "=", and a cut byte-order mark as failures. A lowercase header,
    // an empty count and a whole mark are accepted.
    struct Case {
        QByteArray bytes;
        QString why; // null: read
    } cases[] = {
        {"", noSet},
        {"hello world\r\n", noHeader},
        {"hello world", noHeader},
        {"SCANARMREV=42\r\nMSG0FORMAT=1\r\n", noHeader},
        {"\r\nDUMPALL=1\r\nA=1\r\n", noHeader},
        {"DUMPALL\r\nA=1\r\n", noHeader},
        {"dumpall=1\r\nA=1\r\n", QString()}, // names compare without regard to case
        {"DUMPALL=\nA=1\n", QString()},
        // A UTF-8 byte-order mark (a Windows editor's) before the header.
        {"\xEF\xBB\xBF" "DUMPALL=1\r\nA=1\r\n", QString()},
        {"\xEF\xBB\xBF" "DUMPALL=1\nA=1\n", QString()},
        {"\xEF\xBB\xBF", noHeader},
        {"\xEF\xBB\xBF" "hello world\r\n", noHeader},
        {"\xEF\xBB" "DUMPALL=1\r\nA=1\r\n", noHeader}, // not a whole mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        WriteAll(path(), c.bytes);
        dialogs.clear();
        ParamSet s;
        // In the success case the count of 2 shows that the old entry was replaced, not kept.
        FillSet(s, {{"OLD", "1"}});
        if (c.why.isNull()) {
            EXPECT_TRUE(LoadParamFile(path(), s));
            EXPECT_EQ(s.Count, 2);
            // The name is compared in upper case because the lowercase header case keeps "dumpall"
            // as written.
            EXPECT_EQ(s.Names[0].toUpper(), "DUMPALL");
            EXPECT_EQ(s.Names[1], "A");
            EXPECT_TRUE(dialogs.shown().isEmpty());
            continue;
        }
        EXPECT_FALSE(LoadParamFile(path(), s));
        EXPECT_EQ(s.Count, 0);
        // The whole message is the reason followed by the path and " for reading.", as one dialog.
        EXPECT_EQ(dialogs.texts(), QStringList{c.why + " while trying to open " + path() + " for reading."});
    }
}

// The header's count against the parameter lines the file holds, counted to
// its end (also past the 1000 lines a set takes).
TEST_F(ParamFileTest, HeaderCountAgainstTheLinesToTheFilesEnd)
{
    // Builds n lines N1=1 … Nn=n, each ending in eol.
    const auto lines = [](int n, const QByteArray& eol = "\r\n") {
        QByteArray out;
        for (int i = 1; i <= n; ++i)
            out += "N" + QByteArray::number(i) + "=" + QByteArray::number(i) + eol;
        return out;
    };
    // announced is -1 whenever the header's value is not a whole count a set can hold. held counts
    // every line after the header to the file's end, empty lines and a last line without an end
    // included. In every row, cut is set only where announced is at least 0 and above held.
    // doubtful is set for every cut row and for every non-empty count that reads as -1, but not
    // for an empty count.
    struct Case {
        const char* what;
        QByteArray bytes;
        qint64 announced, held;
        bool cut;
        int count;     // entries read
        bool doubtful; // the file may not hold what its header claims
    } cases[] = {
        {"cut", "DUMPALL=459\r\n" + lines(3), 459, 3, true, 4, true},
        {"matching", "DUMPALL=3\r\n" + lines(3), 3, 3, false, 4, false},
        {"more than announced", "DUMPALL=2\r\n" + lines(3), 2, 3, false, 4, false},
        {"the header alone", "DUMPALL=0\r\n", 0, 0, false, 1, false},
        {"no number", "DUMPALL=abc\r\n", -1, 0, false, 1, true},
        {"empty count", "DUMPALL=\nA=1\n", -1, 1, false, 2, false},
        {"blanks around the count", "DUMPALL= 4 \rA=1\r", 4, 1, true, 2, true},
        {"no end on the last line", "DUMPALL=3\n" + lines(2, "\n") + "LAST=1", 3, 3, false, 4, false},
        {"empty lines count", "DUMPALL=3\r\n\r\n\r\n\r\n", 3, 3, false, 4, false},
        {"long, honest", "DUMPALL=1499\n" + lines(1499, "\n"), 1499, 1499, false, 1000, false},
        {"long, cut", "DUMPALL=2000\n" + lines(1499, "\n"), 2000, 1499, true, 1000, true},
        // A line past the set's capacity is only counted, whatever its length.
        {"long line past the capacity",
         "DUMPALL=1000\r\n" + lines(999) + "BIG=" + QByteArray(2 << 20, 'x') + "\r\n", 1000, 1000, false, 1000,
         false},
        // Counts that are no whole number a set can hold, over lines that
        // would make an honest file of another count.
        {"a count past any set's", "DUMPALL=99999999999\r\n" + lines(100), -1, 100, false, 101, true},
        {"one past the largest count", "DUMPALL=2147483648\r\n" + lines(100), -1, 100, false, 101, true},
        {"the largest count", "DUMPALL=2147483647\r\n" + lines(100), 2147483647, 100, true, 101, true},
        {"no number over lines", "DUMPALL=abc\r\n" + lines(100), -1, 100, false, 101, true},
        {"a negative count", "DUMPALL=-5\r\n" + lines(5), -1, 5, false, 6, true},
        {"a fraction", "DUMPALL=4.6\r\n" + lines(5), -1, 5, false, 6, true},
        {"a number and more", "DUMPALL=5 lines\r\n" + lines(5), -1, 5, false, 6, true},
        // A whole count however it is written.
        {"a plus sign", "DUMPALL=+5\r\n" + lines(5), 5, 5, false, 6, false},
        {"a blank before", "DUMPALL= 5\r\n" + lines(5), 5, 5, false, 6, false},
        {"a point and zero", "DUMPALL=5.0\r\n" + lines(5), 5, 5, false, 6, false},
        {"minus zero", "DUMPALL=-0\r\n", 0, 0, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(path(), c.bytes);
        ParamSet s;
        ParamFileLines got;
        // The third argument is optional; the other tests leave it out and get only the set.
        ASSERT_TRUE(LoadParamFile(path(), s, &got));
        EXPECT_EQ(got.announced, c.announced);
        EXPECT_EQ(got.held, c.held);
        EXPECT_EQ(got.cut(), c.cut);
        EXPECT_EQ(s.Count, c.count);
        EXPECT_EQ(got.doubtful(), c.doubtful);
    }
    // Joining the dialog texts shows in the failure output which message appeared, if any.
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
}

TEST_F(ParamFileTest, WriteFailingPartWayKeepsTheOldFile)
{
    const QByteArray old = "DUMPALL=1\r\nOLD=1\r\n";
    WriteAll(path(), old);
    ParamSet s;
    QList<QPair<QString, QString>> entries;
    for (int i = 1; i <= 999; ++i)
        entries.append({QStringLiteral("P%1").arg(i), QString(200, QLatin1Char('x'))});
    FillSet(s, entries);

    // A file-size limit makes the disk "full" after 16 KiB.
    struct rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignoring it
    // turns the signal into a failed write (EFBIG) that the save can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 16 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool ok = SaveParamFile(path(), s);
    // The limit and the handler are put back right after the save, before any file is read or
    // checked, so nothing later runs under the small limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(dialogs.shown().size(), 1);
    // With the old bytes intact after a part-way failure, the save cannot have been writing into
    // p.pam itself.
    EXPECT_EQ(ReadAll(path()), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"p.pam"}); // no temp file left
}

TEST_F(ParamFileTest, SysPasswordConversion)
{
    const QString plain = QStringLiteral("Secret 1~");
    const QString rotated = EncodeSysPassword(plain);
    // If encoding left this text unchanged, converted and unconverted results could not be told
    // apart.
    ASSERT_NE(rotated, plain);
    struct Case {
        QByteArray file;
        bool rev40, known;
        QString password, rev;
    };
    auto rev30 = [&](const QString& pw) {
        return "DUMPALL=2\r\nSCANARMREV=30\r\nSYSPASSWORD=" + pw.toLatin1() + "\r\n";
    };
    auto rev42 = [&](const QString& pw) {
        return "DUMPALL=2\r\nSCANARMREV=42\r\nSYSPASSWORD=" + pw.toLatin1() + "\r\n";
    };
    // Read together, these rows show the password and SCANARMREV changing only when the scanner's
    // revision is known and differs from the file's. A rev-30 file under a rev-40 scanner is
    // encoded and shown as 42; a rev-42 file under a rev-30 scanner is decoded and shown as 30.
    const QList<Case> cases = {
        {rev30(plain), true, true, rotated, "42"},    // rev-30 file, rev-42 scanner connected
        {rev30(plain), false, false, plain, "30"},    // no scanner since start-up
        {rev30(plain), false, true, plain, "30"},     // rev-30 scanner
        {rev42(rotated), false, true, plain, "30"},   // rev-42 file, rev-30 scanner
        {rev42(rotated), false, false, rotated, "42"},// before any connection
        {rev42(rotated), true, true, rotated, "42"},
        {"DUMPALL=2\r\nSYSPASSWORD=" + plain.toLatin1() + "\r\nSCANARMREV=30\r\n", true, true, rotated,
         "30"}, // revision after it: 0
    };
    for (const Case& c : cases) {
        // The two globals stand for the connected scanner's revision, so each case sets them
        // before loading.
        gFwRev40 = c.rev40;
        gFwRevKnown = c.known;
        WriteAll(path(), c.file);
        ParamSet s;
        ASSERT_TRUE(LoadParamFile(path(), s));
        EXPECT_EQ(GetParamValue("SYSPASSWORD", s), c.password) << c.file.toStdString();
        EXPECT_EQ(GetParamValue("SCANARMREV", s), c.rev) << c.file.toStdString();
        EXPECT_EQ(ReadAll(path()), c.file); // the file itself is never changed
    }
    // The name match is case-sensitive.
    gFwRev40 = true;
    gFwRevKnown = true;
    // With a lowercase name, neither the password nor SCANARMREV changes, even though the scanner
    // flags call for conversion.
    WriteAll(path(), "DUMPALL=2\r\nSCANARMREV=30\r\nsyspassword=" + plain.toLatin1() + "\r\n");
    ParamSet s;
    ASSERT_TRUE(LoadParamFile(path(), s));
    // Index 2 is the password line and index 1 the revision, since the header is at index 0.
    EXPECT_EQ(s.Values[2], plain);
    EXPECT_EQ(s.Values[1], QStringLiteral("30"));
}

TEST(ValueChecks, CheckRangeKeepCharsGetCheckedIndex)
{
    // A plain TEST has no fixture, so the dialog recorder is made here, and the dialogs below are
    // recorded in it.
    ScriptedDialogs dialogs;
    EXPECT_TRUE(CheckRange("65535", 0, 65535));
    // Trailing letters after the digits do not make "12abc" fail.
    EXPECT_TRUE(CheckRange("12abc", 1, 20));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(CheckRange("65536", 0, 65535));
    EXPECT_FALSE(CheckRange("", 1, 2));
    // The message is the input followed by " is out of range.", so the empty input yields a text
    // that starts with a blank.
    EXPECT_EQ(dialogs.texts(), (QStringList{"65536 is out of range.", " is out of range."}));
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Error"));
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);

    // The bounds are inclusive: 127 stays while tab (9) and CR (13) go. In the next line é (233)
    // and the euro sign are dropped.
    EXPECT_EQ(KeepChars("\tA\rB", 32, 127), QStringLiteral("AB"));
    EXPECT_EQ(KeepChars(QString::fromUtf8("x\u00e9\u20ac\x7f"), 32, 127), QStringLiteral("x\x7f"));
    EXPECT_EQ(KeepChars("", 32, 127), QString());

    QRadioButton b0, b1, b2, b3;
    QList<QAbstractButton*> group{&b0, &b1, &b2, &b3};
    // With no button checked, the index returned is 0.
    EXPECT_EQ(GetCheckedIndex(group), 0);
    // Turning off auto-exclusivity lets b2 and b3 both be checked at once. The result of 2 then
    // shows that the lowest checked index wins.
    b2.setAutoExclusive(false);
    b3.setAutoExclusive(false);
    b2.setChecked(true);
    b3.setChecked(true);
    EXPECT_EQ(GetCheckedIndex(group), 2);
}

} // namespace
