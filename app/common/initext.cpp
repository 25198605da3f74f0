/*
 * Writes a map of "section/key" names to values as INI text. IniText groups keys into sections at
 * the first '/'. appendKey encodes section and key names, and appendValue picks a form for each
 * value's type. It then hands the text to appendText, which escapes and, when needed, quotes it.
 */
#include "common/initext.h"

#include <QList>
#include <QPair>
#include <QStringEncoder>
#include <QStringList>

namespace {

constexpr char kEol = '\n';

bool isHexDigit(char16_t ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F');
}

// Only the low four bits are used, so callers pass shifted values without masking.
char hexUpper(uint v) { return "0123456789ABCDEF"[v & 0xF]; }

// A key or section name: letters, digits, '_', '-' and '.' as they are, '/'
// as '\', anything else as %XX or %UXXXX.
void appendKey(const QString& key, QByteArray& out)
{
    for (const QChar qch : key) {
        const char16_t ch = qch.unicode();
        if (ch == '/') {
            out += '\\';
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' ||
                   ch == '-' || ch == '.') {
            out += char(ch);
        } else if (ch <= 0xFF) {
            out += '%';
            out += hexUpper(ch >> 4);
            out += hexUpper(ch);
        } else {
            // Characters above 0xFF take four hex digits: U+00E9 gives "%E9", U+4E2D gives
            // "%U4E2D".
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hexUpper(ch >> shift);
        }
    }
}

// One text value: C-style escapes for control characters, quotes, and
// backslashes, UTF-8 for the rest; quoted when it holds ';', ',' or '=' or
// starts or ends with a blank.
void appendText(const QString& text, QByteArray& out)
{
    // Texts with these markers hold one byte per character, so they are written byte by byte
    // rather than as UTF-8.
    const bool raw = text.startsWith(QLatin1String("@ByteArray(")) || text.startsWith(QLatin1String("@Variant(")) ||
                     text.startsWith(QLatin1String("@DateTime("));
    const qsizetype start = out.size();
    bool quote = false;
    bool escapeNextIfHex = false;
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    for (const QChar qch : text) {
        const char16_t ch = qch.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            quote = true;
        // After a \x or \0 escape, a following hex digit would read as part of it, so that digit
        // is escaped too: a NUL then "1" becomes "\0\x31".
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
            if (ch <= 0x1F || (ch >= 0x7F && raw)) {
                // QByteArray::number with base 16 gives lower-case hex without padding: 0x1F gives
                // "\x1f".
                out += "\\x" + QByteArray::number(uint(ch), 16);
                escapeNextIfHex = true;
            } else if (raw) {
                out += char(ch);
            } else {
                out += toUtf8(QStringView(&qch, 1));
            }
        }
    }
    // The test runs on the written bytes, so an escaped character never counts as a blank, and an
    // empty text is never quoted.
    if (quote || (start < out.size() && (out.at(start) == ' ' || out.back() == ' '))) {
        // Inserting at start wraps only this value in quotes, not text written earlier into out.
        out.insert(start, '"');
        out += '"';
    }
}

void appendValue(const QVariant& value, QByteArray& out)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        out += "@Invalid()";
        return;
    case QMetaType::QStringList: {
        const QStringList list = value.toStringList();
        if (list.isEmpty()) {
            out += "@Invalid()"; // read back as an empty list
            return;
        }
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (i)
                out += ", ";
            appendText(list[i], out);
        }
        return;
    }
    case QMetaType::QByteArray:
        // fromLatin1 maps each byte to one character up to 0xFF, which the raw path in appendText
        // writes back as that byte or a \x escape.
        appendText(QStringLiteral("@ByteArray(") + QString::fromLatin1(value.toByteArray()) + QLatin1Char(')'), out);
        return;
    default: {
        QString text = value.toString();
        if (text.contains(QChar(0)))
            text = QStringLiteral("@String(") + text + QLatin1Char(')');
        else if (text.startsWith(QLatin1Char('@')))
            text.prepend(QLatin1Char('@'));
        appendText(text, out);
    }
    }
}

} // namespace

QByteArray IniText(const QMap<QString, QVariant>& keys)
{
    // Sections by name ([General] first), keys in the map's order.
    QMap<QString, QList<QPair<QString, QVariant>>> sections;
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        // Keys with no '/' go to the section with the empty name; QMap sorts it first and it is
        // written as [General].
        if (slash < 0)
            sections[QString()].append({it.key(), it.value()});
        else
            sections[it.key().left(slash)].append({it.key().mid(slash + 1), it.value()});
    }
    QByteArray out;
    for (auto s = sections.constBegin(); s != sections.constEnd(); ++s) {
        QByteArray name;
        appendKey(s.key(), name);
        if (name.isEmpty())
            name = "General";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            name = "%General";
        // A blank line separates sections, and none comes before the first.
        if (!out.isEmpty())
            out += kEol;
        out += '[' + name + ']' + kEol;
        for (const auto& [key, value] : s.value()) {
            appendKey(key, out);
            out += '=';
            appendValue(value, out);
            out += kEol;
        }
    }
    return out;
}
