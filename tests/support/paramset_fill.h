// For the tests of the program (they link quorin_app): a parameter set filled
// from a list of name/value pairs.
#pragma once

#include "model/paramset.h"

#include <QList>
#include <QPair>
#include <QString>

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
