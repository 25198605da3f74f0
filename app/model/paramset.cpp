#include "model/paramset.h"

namespace {
int findParam(const QString& name, const ParamSet& set)
{
    if (set.Count < 0 || set.Count > kParamCapacity)
        return -1;
    const QString wanted = name.toUpper();
    for (int i = 0; i < set.Count; ++i) {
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

void ClearParamSet(ParamSet& set)
{
    for (auto& v : set.Values)
        v.clear();
    set.Count = 0;
}
