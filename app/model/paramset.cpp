/*
 * Looks up, changes and clears ParamSet entries by name, each lookup going through findParam's
 * case-insensitive linear scan of the first Count entries.
 */
#include "model/paramset.h"

namespace {
// The first entry at or after from whose name matches; -1 when none does.
int findParam(const QString& name, const ParamSet& set, int from = 0)
{
    // A Count outside 0..kParamCapacity cannot index the arrays, so such a set finds nothing.
    if (set.Count < 0 || set.Count > kParamCapacity)
        return -1;
    const QString wanted = name.toUpper();
    for (int i = from; i < set.Count; ++i) {
        if (set.Names[i].toUpper() == wanted)
            return i;
    }
    return -1;
}
} // namespace

QString GetParamValue(const QString& name, const ParamSet& set)
{
    const int i = findParam(name, set);
    return i < 0 ? QString() : set.Values[i];
}

bool SetParamValue(const QString& name, const QString& value, ParamSet& set)
{
    const int i = findParam(name, set);
    if (i < 0)
        return false;
    set.Values[i] = value;
    return true;
}

QList<int> ParamIndexes(const QString& name, const ParamSet& set)
{
    QList<int> out;
    // Each search restarts one past the last hit, so duplicates come out in set order.
    for (int i = findParam(name, set); i >= 0; i = findParam(name, set, i + 1))
        out << i;
    return out;
}

void ClearParamSet(ParamSet& set)
{
    for (auto& v : set.Values)
        v.clear();
    set.Count = 0;
}
