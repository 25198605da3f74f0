/*
 * Fills drop-down lists from an option list whose element 0 gives the item count, and turns a
 * stored text into an item index under one of the ComboRule rules. ComboIndexOf only computes an
 * index from an item count. SelectComboValue applies that index to a box and raises activated() as
 * a user's pick does, so a box is filled first and selected after.
 */
#include "common/combohelp.h"

#include "model/numconv.h"

#include <QComboBox>
#include <cmath>

void FillComboFromList(QComboBox* box, const QStringList& list, int maxItems)
{
    if (!box)
        return;
    box->setEditable(false);
    box->clear();
    bool ok = false;
    int n = list.isEmpty() ? 0 : list.front().toInt(&ok);
    if (!ok || n < 0)
        n = 0;
    // Element 0 is the count, so at most size-1 items exist: {"5","a","b"} gives n = 2 and adds
    // "a" and "b".
    n = qMin(n, int(list.size()) - 1);
    if (maxItems >= 0)
        n = qMin(n, maxItems);
    for (int i = 1; i <= n; ++i)
        box->addItem(list.at(i));
    // Left with no selection so nothing looks chosen until a stored value or the user picks an
    // item.
    box->setCurrentIndex(-1);
}

std::optional<int> ComboIndexOf(int items, const QString& stored, ComboRule rule)
{
    if (items <= 0)
        return std::nullopt;
    const int count = items;
    int index = -1;
    double v = LeadingNumber(stored);
    if (rule == ComboRule::NumberModulo) {
        const auto n = WholeTextNumber(stored);
        if (!n)
            return std::nullopt;
        v = *n;
    }
    if (rule == ComboRule::WholeModulo) {
        const auto whole = WholeTextNumber(stored);
        const auto r = whole ? ToInt32(*whole) : std::nullopt;
        if (!r)
            return std::nullopt;
        // The C++ remainder keeps the dividend's sign: with 5 items, -6 gives -1 (nothing
        // selected) and -7 gives -2, which is refused.
        index = int(int64_t(*r) % count);
        if (index < -1)
            return std::nullopt;
    } else if (rule == ComboRule::SignedModulo || rule == ComboRule::NumberModulo) {
        const double whole = std::floor(v);
        // Checked on the double before the int64 cast, so a value beyond 32 bits selects no item.
        if (whole < -2147483648.0 || whole > 2147483647.0)
            return std::nullopt;
        index = int(int64_t(whole) % count);
        if (index < -1)
            return std::nullopt;
    } else if (rule == ComboRule::Modulo) {
        const double whole = std::trunc(v);
        if (std::fabs(whole) > 2e9)
            return std::nullopt;
        index = int(int64_t(whole) % count);
        // For example, trunc(-7.9) is -7 and -7 % 5 is -2; adding 5 selects item 3.
        if (index < 0)
            index += count; // a negative stored value still selects an item
    } else if (rule == ComboRule::FloorIndex || rule == ComboRule::WholeIndex) {
        std::optional<int32_t> r;
        if (rule == ComboRule::FloorIndex) {
            r = ToInt32(std::floor(v));
        } else if (const auto whole = WholeTextNumber(stored)) {
            r = ToInt32(*whole);
        }
        if (!r || *r < -1 || *r >= count)
            return std::nullopt;
        index = *r;
    } else {
        const auto r = ToInt32(v);
        if (!r || *r < 0 || *r >= count)
            return std::nullopt;
        index = *r;
    }
    return index;
}

bool SelectComboValue(QComboBox* box, const QString& stored, ComboRule rule)
{
    const auto index = box ? ComboIndexOf(box->count(), stored, rule) : std::nullopt;
    if (!index)
        return false;
    box->setCurrentIndex(*index);
    // Raised even when the index did not change, so the page's handler runs on every load.
    emit box->activated(*index);
    return true;
}
