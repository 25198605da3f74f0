// The parameter set: a fixed-capacity list of NAME=VALUE text pairs in
// arrival order. Entry 0 is the "DUMPALL" header wherever a whole set is held.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

constexpr int kParamCapacity = 1000;

struct ParamSet {
    std::array<QString, kParamCapacity> Names;
    std::array<QString, kParamCapacity> Values;
    int32_t Count = 0;
};

// Value of the first entry whose name matches (upper-case compare), "" if none.
QString GetParamValue(const QString& name, const ParamSet& set);
// Changes the first matching entry's value; never adds one.
bool SetParamValue(const QString& name, const QString& value, ParamSet& set);
// Indexes of every entry whose name matches (upper-case compare), in set
// order; a name that occurs twice gives two. Empty when none matches.
QList<int> ParamIndexes(const QString& name, const ParamSet& set);
// Empties every value and sets Count to 0; names are kept.
void ClearParamSet(ParamSet& set);
