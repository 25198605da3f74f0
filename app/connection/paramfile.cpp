#include "connection/paramfile.h"

#include "common/dialogs.h"
#include "model/globals.h"
#include "common/linefile.h"
#include "model/optionflags.h"
#include "model/numconv.h"

#include <QFile>

#include <optional>

namespace {

const QString kErrorTitle = QStringLiteral("Error");
const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// A line longer than this is not a parameter line; reading stops with an error
// rather than holding an arbitrarily large file in memory.
constexpr qsizetype kMaxLineBytes = 1 << 20;

QString trimBlanks(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b] == QLatin1Char(' '))
        ++b;
    while (e > b && s[e - 1] == QLatin1Char(' '))
        --e;
    return s.mid(b, e - b);
}

void reportFailure(const QString& why, const QString& path, const char* direction)
{
    MsgBox(why + QStringLiteral(" while trying to open ") + path + QLatin1String(direction), MsgButtons::Ok,
           MsgIcon::Critical, kErrorTitle);
}

// Reads the lines of a parameter file in pieces; the end characters are not
// part of the line. The file's first line end decides the rule: after a CR
// (or CR LF) a line ends at CR or CR LF only, so a lone LF inside a value
// stays in its line as written; a file whose first line end is a lone LF (a
// Linux editor's) ends its lines at LF as well.
class LineReader {
public:
    explicit LineReader(QFile& f) : m_file(f) {}

    // false at the end of the file or on an error (see error()).
    bool next(QByteArray& line) { return read(&line); }
    // Passes over the next line without keeping it (no length limit applies);
    // false at the end of the file or on an error.
    bool skip() { return read(nullptr); }

    const QString& error() const { return m_error; }

private:
    bool read(QByteArray* line)
    {
        if (line)
            line->clear();
        qsizetype length = 0;
        if (m_afterCr) {
            m_afterCr = false;
            if (m_pos < m_buf.size() || fill()) {
                if (m_buf.at(m_pos) == '\n')
                    ++m_pos;
            }
        }
        while (true) {
            if (m_pos >= m_buf.size() && !fill())
                return length > 0 && m_error.isEmpty();
            const char* data = m_buf.constData();
            const qsizetype n = m_buf.size();
            qsizetype i = m_pos;
            const bool lfEnds = m_ends != Ends::Cr;
            while (i < n && data[i] != '\r' && !(lfEnds && data[i] == '\n'))
                ++i;
            length += i - m_pos;
            if (line)
                line->append(data + m_pos, i - m_pos);
            m_pos = i;
            if (line && length > kMaxLineBytes) {
                m_error = QStringLiteral("Line too long");
                return false;
            }
            if (i < n) {
                m_afterCr = data[i] == '\r';
                if (m_ends == Ends::Unknown)
                    m_ends = m_afterCr ? Ends::Cr : Ends::Lf;
                ++m_pos;
                return true;
            }
        }
    }

    bool fill()
    {
        m_buf = m_file.read(64 * 1024);
        m_pos = 0;
        if (m_buf.isEmpty() && m_file.error() != QFileDevice::NoError)
            m_error = m_file.errorString();
        return !m_buf.isEmpty();
    }

    enum class Ends { Unknown, Cr, Lf };

    QFile& m_file;
    Ends m_ends = Ends::Unknown;
    QByteArray m_buf;
    qsizetype m_pos = 0;
    bool m_afterCr = false;
    QString m_error;
};

// Converts the SYSPASSWORD value of entry n to the connected scanner's form.
// set.Count is still n, so the lookups see the lines read before it only.
void convertPassword(ParamSet& set, int n)
{
    const QString rev = QStringLiteral("SCANARMREV");
    if (LeadingNumber(GetParamValue(rev, set)) < 40 && gFwRev40) {
        set.Values[n] = EncodeSysPassword(set.Values[n]);
        SetParamValue(rev, QStringLiteral("42"), set);
    }
    if (LeadingNumber(GetParamValue(rev, set)) >= 40 && !gFwRev40 && gFwRevKnown) {
        set.Values[n] = DecodeSysPassword(set.Values[n]);
        SetParamValue(rev, QStringLiteral("30"), set);
    }
}

// Why entry i cannot be written so that it reads back the same, or a null
// string when it can: a line end in its name or value would split the line,
// a "=" in its name would move the split, and a character outside Latin-1
// (the file's single-byte text) would come back as "?".
QString unwritableEntry(const ParamSet& set, int i)
{
    const QString name = trimBlanks(set.Names[i]);
    const QString label = name.isEmpty() ? QStringLiteral("entry %1").arg(i) : name;
    const auto breaksLine = [](const QString& t) {
        return t.contains(QLatin1Char('\r')) || t.contains(QLatin1Char('\n'));
    };
    const auto outsideLatin1 = [](const QString& t) {
        for (const QChar c : t) {
            if (c.unicode() > 0xFF)
                return true;
        }
        return false;
    };
    if (breaksLine(set.Values[i]))
        return QStringLiteral("The value of %1 holds a line break, which a parameter file cannot keep.").arg(label);
    if (outsideLatin1(set.Values[i]))
        return QStringLiteral("The value of %1 holds a character that a parameter file cannot keep.").arg(label);
    if (breaksLine(name) || outsideLatin1(name) || name.contains(QLatin1Char('=')))
        return QStringLiteral("The name %1 holds a character that a parameter file cannot keep.").arg(label);
    return QString();
}

// A parameter file starts with its header line, DUMPALL= and the number of
// parameters; why the first line read is not one, or a null string.
QString notAParameterFile(bool anyLine, const QByteArray& firstLine)
{
    if (!anyLine)
        return QStringLiteral("The file holds no parameter set");
    if (!firstLine.toUpper().startsWith("DUMPALL="))
        return QStringLiteral("The file is not a parameter file (its first line is not a DUMPALL= header)");
    return QString();
}

// The number of parameters a header's value announces: the whole value as a
// number without a fraction ("12", " 12 ", "+12", "12.0"), from 0 to the most
// a set's count can be; -1 when it is none of these.
qint64 announcedCount(const QString& value)
{
    const std::optional<double> n = WholeTextNumber(value);
    if (!n || WholeTextIsWhole(value) != true)
        return -1;
    const std::optional<int32_t> whole = ToInt32(*n);
    return whole && *whole >= 0 ? *whole : -1;
}

} // namespace

bool SaveParamFile(const QString& path, const ParamSet& set)
{
    if (set.Count <= 0) {
        MsgBox(QStringLiteral("No valid parameter."), MsgButtons::Ok, MsgIcon::Critical, kErrorTitle);
        return false;
    }
    const int count = qMin(set.Count, kParamCapacity);
    for (int i = 0; i < count; ++i) {
        const QString refusal = unwritableEntry(set, i);
        if (!refusal.isNull()) {
            MsgBox(refusal, MsgButtons::Ok, MsgIcon::Critical, kErrorTitle);
            return false; // no file is written or replaced
        }
    }

    QString why;
    const bool ok = WriteFileLines(
        path, count,
        [&set](int i) -> QByteArray {
            return (trimBlanks(set.Names[i]) + QLatin1Char('=') + set.Values[i]).toLatin1()
                   + QByteArrayLiteral("\r\n");
        },
        why);
    if (!ok) {
        reportFailure(why, path, " for writing.");
        return false;
    }
    return true;
}

bool LoadParamFile(const QString& path, ParamSet& set, ParamFileLines* lines)
{
    set.Count = 0;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reportFailure(file.errorString(), path, " for reading.");
        return false;
    }
    ClearParamSet(set);

    LineReader reader(file);
    QByteArray raw;
    while (set.Count < kParamCapacity) {
        const bool got = reader.next(raw);
        if (set.Count == 0 && got && raw.startsWith(kUtf8Bom))
            raw.remove(0, kUtf8Bom.size()); // a Windows editor's mark, not part of the header
        if (set.Count == 0 && reader.error().isEmpty()) {
            const QString refusal = notAParameterFile(got, raw);
            if (!refusal.isNull()) {
                reportFailure(refusal, path, " for reading.");
                return false;
            }
        }
        if (!got)
            break;
        const int n = set.Count;
        const QString line = QString::fromLatin1(raw);
        const qsizetype p = line.indexOf(QLatin1Char('='));
        if (p >= 0) {
            set.Names[n] = line.left(p);
            set.Values[n] = line.mid(p + 1);
        } else {
            set.Names[n] = trimBlanks(line);
            set.Values[n].clear();
        }
        if (set.Names[n] == QLatin1String("SYSPASSWORD"))
            convertPassword(set, n);
        set.Count = n + 1;
    }
    if (lines && reader.error().isEmpty()) {
        // The lines past the set's capacity are counted, not kept.
        qint64 total = set.Count;
        if (set.Count == kParamCapacity) {
            while (reader.skip())
                ++total;
        }
        lines->held = total - 1;
        lines->count = set.Values[0].trimmed();
        lines->announced = announcedCount(set.Values[0]);
    }
    if (!reader.error().isEmpty()) {
        reportFailure(reader.error(), path, " for reading.");
        return false;
    }
    return true;
}
