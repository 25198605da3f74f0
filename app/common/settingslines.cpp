#include "common/settingslines.h"

#include <QList>
#include <QStringEncoder>

namespace {

// ---------------------------------------------------------------- reading, as QSettings reads

bool isBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }
bool isLineEnd(char ch) { return ch == '\n' || ch == '\r'; }
bool isSpecial(char ch) { return ch == '\n' || ch == '\r' || ch == '"' || ch == ';' || ch == '=' || ch == '\\'; }

// One logical line from pos on, as QSettings splits the file: leading blanks
// and ';' comment lines are passed over; a line ends at a line end or a ';'
// outside quotes; a backslash takes the next character (a line end too) into
// the line, and a quote keeps line ends in it. eq is the first '=' outside
// quotes (-1: none). False at the end of the text.
bool nextLogicalLine(const QByteArray& d, qsizetype& pos, qsizetype& start, qsizetype& len, qsizetype& eq)
{
    const qsizetype size = d.size();
    bool inQuotes = false;
    eq = -1;
    start = pos;
    while (start < size && isBlank(d.at(start)))
        ++start;
    qsizetype i = start;
    while (i < size) {
        char ch = d.at(i);
        while (!isSpecial(ch)) {
            if (++i == size)
                goto done;
            ch = d.at(i);
        }
        ++i;
        if (ch == '=') {
            if (!inQuotes && eq == -1)
                eq = i - 1;
        } else if (isLineEnd(ch)) {
            if (i == start + 1) {
                ++start;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        } else if (ch == '\\') {
            if (i < size) {
                const char next = d.at(i++);
                if (i < size) {
                    const char after = d.at(i);
                    if ((next == '\n' && after == '\r') || (next == '\r' && after == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            inQuotes = !inQuotes;
        } else { // ';'
            if (i == start + 1) {
                while (i < size && !isLineEnd(d.at(i)))
                    ++i;
                while (i < size && isBlank(d.at(i)))
                    ++i;
                start = i;
            } else if (!inQuotes) {
                --i;
                goto done;
            }
        }
    }
done:
    pos = i;
    len = i - start;
    return len > 0;
}

// A key or section name as QSettings decodes it: UTF-8, '\' for '/', %XX
// and %UXXXX for one character (a '%' that starts no such code stays).
QString unescapeKey(const QByteArray& key)
{
    const QString decoded = QString::fromUtf8(key);
    const qsizetype size = decoded.size();
    QString out;
    out.reserve(size);
    qsizetype i = 0;
    while (i < size) {
        const QChar ch = decoded.at(i);
        if (ch == QLatin1Char('\\')) {
            out += QLatin1Char('/');
            ++i;
            continue;
        }
        if (ch != QLatin1Char('%') || i == size - 1) {
            out += ch;
            ++i;
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (decoded.at(first) == QLatin1Char('U')) {
            ++first;
            digits = 4;
        }
        bool ok = false;
        const ushort code = first + digits > size ? 0 : QStringView(decoded).sliced(first, digits).toUShort(&ok, 16);
        if (!ok) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        out += QChar(code);
        i = first + digits;
    }
    return out;
}

// The section a "[...]" line opens, as the prefix of its keys: "" for
// [General], else the name and '/'. "[%General]" is a section named so.
QString sectionPrefix(const QByteArray& line)
{
    qsizetype close = line.indexOf(']');
    if (close < 0)
        close = line.size();
    const QByteArray name = line.mid(1, close - 1).trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    if (name.compare("%general", Qt::CaseInsensitive) == 0)
        return QString::fromLatin1(name.mid(1)) + QLatin1Char('/');
    return unescapeKey(name) + QLatin1Char('/');
}

struct Line {
    enum Kind { Section, Entry, Other };
    Kind kind = Other;
    QString section;     // the section it stands in (a Section line: the one it opens)
    QString key;         // Entry: the full key, section and key
    qsizetype begin = 0; // its first physical line's start
    qsizetype start = 0; // the logical line, [start, end)
    qsizetype end = 0;
    qsizetype value = 0; // Entry: where the value starts (past '=' and blanks)
    qsizetype after = 0; // past its last physical line's end (a comment after it included)
};

struct Parsed {
    QList<Line> lines;
    qsizetype body = 0; // past a UTF-8 byte-order mark
};

Parsed parse(const QByteArray& text)
{
    Parsed p;
    if (text.startsWith("\xef\xbb\xbf"))
        p.body = 3;
    QString section;
    qsizetype pos = p.body;
    qsizetype start = 0;
    qsizetype len = 0;
    qsizetype eq = -1;
    while (nextLogicalLine(text, pos, start, len, eq)) {
        Line line;
        line.start = start;
        line.end = start + len;
        line.begin = start;
        while (line.begin > p.body && (text.at(line.begin - 1) == ' ' || text.at(line.begin - 1) == '\t'))
            --line.begin;
        // What follows the logical line on its physical line is a comment
        // or nothing; the line end after it belongs to the line.
        qsizetype after = line.end;
        while (after < text.size() && !isLineEnd(text.at(after)))
            ++after;
        if (after < text.size())
            after += text.mid(after, 2) == "\r\n" ? 2 : 1;
        line.after = after;
        if (text.at(start) == '[') {
            section = sectionPrefix(text.mid(start, len));
            line.kind = Line::Section;
        } else if (eq >= 0) {
            line.kind = Line::Entry;
            line.key = section + unescapeKey(text.mid(start, eq - start).trimmed());
            line.value = eq + 1;
            while (line.value < line.end && (text.at(line.value) == ' ' || text.at(line.value) == '\t'))
                ++line.value;
        }
        line.section = section;
        p.lines.append(line);
    }
    return p;
}

// The file's own line end ("\r\n" when its first line has one), for lines
// the store adds.
QByteArray lineEndOf(const QByteArray& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == '\r')
            return text.mid(i, 2) == "\r\n" ? QByteArray("\r\n") : QByteArray("\n");
        if (text.at(i) == '\n')
            return "\n";
    }
    return "\n";
}

// ---------------------------------------------------------------- writing, as QSettings writes

// A key or section name: letters, digits, '_', '-' and '.' as they are, '/'
// as '\', anything else as %XX or %UXXXX.
QByteArray escapeKey(const QString& key)
{
    constexpr char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const QChar qch : key) {
        const char16_t ch = qch.unicode();
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                   ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += hex[ch >> 4];
            out += hex[ch & 0xF];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(ch >> shift) & 0xF];
        }
    }
    return out;
}

bool isHexDigit(char16_t ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// A text value: a NUL makes it "@String(...)", a leading '@' is doubled
// (QSettings would read "@Rect(...)" and its kin as other types); then
// C-style escapes for control characters, quotes and backslashes, UTF-8 for
// the rest, and quotes round it when it holds ';', ',' or '=' or starts or
// ends with a blank (a ',' outside quotes would make it a list).
QByteArray escapeValue(const QString& value)
{
    QString text = value;
    if (text.contains(QChar(0)))
        text = QStringLiteral("@String(") + text + QLatin1Char(')');
    else if (text.startsWith(QLatin1Char('@')))
        text.prepend(QLatin1Char('@'));

    QByteArray out;
    bool quote = false;
    bool escapeNextIfHex = false;
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    for (const QChar qch : text) {
        const char16_t ch = qch.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            quote = true;
        if (escapeNextIfHex && isHexDigit(ch)) {
            out += "\\x" + QByteArray::number(uint(ch), 16);
            continue;
        }
        escapeNextIfHex = false;
        switch (ch) {
        case '\0': out += "\\0"; escapeNextIfHex = true; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        case '"':
        case '\\':
            out += '\\';
            out += char(ch);
            break;
        default:
            if (ch <= 0x1F) {
                out += "\\x" + QByteArray::number(uint(ch), 16);
                escapeNextIfHex = true;
            } else {
                out += toUtf8(QStringView(&qch, 1));
            }
        }
    }
    if (quote || out.startsWith(' ') || out.endsWith(' '))
        return '"' + out + '"';
    return out;
}

// The "[...]" line of a section ("" is [General]).
QByteArray sectionLine(const QString& section)
{
    if (section.isEmpty())
        return "[General]";
    // A section named "general" is not [General]: the '%' keeps them apart.
    if (section.compare(QLatin1String("general"), Qt::CaseInsensitive) == 0)
        return "[%" + section.toLatin1() + ']';
    return '[' + escapeKey(section) + ']';
}

// The file read afresh holds key once, on a line of its own with value.
bool holdsOnce(const QByteArray& text, const QString& key, const QByteArray& value)
{
    int found = 0;
    for (const Line& line : parse(text).lines) {
        if (line.kind != Line::Entry || line.key != key)
            continue;
        if (++found > 1 || text.mid(line.value, line.end - line.value) != value)
            return false;
    }
    return found == 1;
}

} // namespace

QByteArray IniWithValue(const QByteArray& text, const QString& key, const QString& value)
{
    const Parsed p = parse(text);
    const QByteArray escaped = escapeValue(value);
    const Line* kept = nullptr;
    for (const Line& line : p.lines)
        if (line.kind == Line::Entry && line.key == key)
            kept = &line;

    if (kept) {
        QByteArray out;
        qsizetype from = 0;
        for (const Line& line : p.lines) {
            if (line.kind != Line::Entry || line.key != key)
                continue;
            if (&line == kept) {
                out += text.mid(from, line.value - from);
                out += escaped;
                // Blanks before a comment on the line stay where they were.
                qsizetype tail = line.end;
                if (tail < text.size() && text.at(tail) == ';')
                    while (tail > line.value && (text.at(tail - 1) == ' ' || text.at(tail - 1) == '\t'))
                        --tail;
                from = tail;
            } else {
                out += text.mid(from, line.begin - from);
                from = line.after;
            }
        }
        return out + text.mid(from);
    }

    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    const QString section = slash < 0 ? QString() : key.left(slash + 1);
    const QByteArray entry = escapeKey(key.mid(slash + 1)) + '=' + escaped;
    const QByteArray eol = lineEndOf(text);
    const QByteArray newSection = sectionLine(section.chopped(section.isEmpty() ? 0 : 1)) + eol + entry + eol;
    // After the last key of the section's last appearance, or its "[...]"
    // line when it holds none: comments and blank lines that lead to the next
    // section stay before it. A section not there yet goes at the end.
    const Line* anchor = nullptr;
    for (const Line& line : p.lines)
        if (line.section == section && line.kind != Line::Other)
            anchor = &line;
    const bool endsInLineEnd = text.size() > p.body && isLineEnd(text.back());
    QByteArray out;
    if (anchor) {
        QByteArray added = entry + eol;
        if (anchor->after == text.size() && !endsInLineEnd)
            added.prepend(eol);
        out = text.left(anchor->after) + added + text.mid(anchor->after);
    } else {
        out = text;
        if (out.size() > p.body) {
            if (!endsInLineEnd)
                out += eol;
            // A blank line between sections, as QSettings writes them.
            if (out.size() - p.body <= eol.size() || !isLineEnd(out.at(out.size() - eol.size() - 1)))
                out += eol;
        }
        out += newSection;
    }
    if (holdsOnce(out, key, escaped))
        return out;
    // The file ends inside a line that takes in whatever follows it (a quote
    // left open, a backslash at its very end): the key goes into a section
    // of its own before the first one, where every line after it reads as
    // before.
    for (const Line& line : p.lines)
        if (line.kind == Line::Section)
            return text.left(line.begin) + newSection + text.mid(line.begin);
    return text.left(p.body) + newSection + sectionLine(QString()) + eol + text.mid(p.body);
}

QByteArray IniWithoutKey(const QByteArray& text, const QString& key)
{
    const Parsed p = parse(text);
    QByteArray out;
    qsizetype from = 0;
    for (const Line& line : p.lines) {
        if (line.kind != Line::Entry || line.key != key)
            continue;
        out += text.mid(from, line.begin - from);
        from = line.after;
    }
    return out + text.mid(from);
}
