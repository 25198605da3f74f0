// For the tests of the program (they link quorin_app): a parameter set filled
// from a list of name/value pairs.
#pragma once

#include "model/paramset.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Clears s, then: a "DUMPALL" entry holding the number of entries (unless
// header is false), the entries in order, Count set to match.
inline void FillSet(ParamSet& s, const QList<QPair<QString, QString>>& entries, bool header = true)
{
    ClearParamSet(s);
    int i = 0;
    if (header) {
        s.Names[i] = QStringLiteral("DUMPALL");
        s.Values[i++] = QString::number(entries.size());
    }
    for (const auto& e : entries) {
        s.Names[i] = e.first;
        s.Values[i++] = e.second;
    }
    s.Count = i;
}

// A set of the "NAME=VALUE" entries, in order, as they stand (no "DUMPALL"
// entry is added; an entry without "=" has an empty value).
inline ParamSet ParamSetOf(const QStringList& entries)
{
    QList<QPair<QString, QString>> pairs;
    for (const QString& e : entries)
        pairs.append({e.section(QLatin1Char('='), 0, 0), e.section(QLatin1Char('='), 1)});
    ParamSet s;
    FillSet(s, pairs, false);
    return s;
}

// Appends an entry at the end of s, also when the name is there already (a
// set in which a name occurs twice).
inline void AddEntry(ParamSet& s, const QString& name, const QString& value)
{
    s.Names[s.Count] = name;
    s.Values[s.Count++] = value;
}

// The values of every entry of name, in set order.
inline QStringList EntryValues(const ParamSet& s, const QString& name)
{
    QStringList out;
    for (int i : ParamIndexes(name, s))
        out << s.Values[i];
    return out;
}
