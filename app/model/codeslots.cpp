/*
 * Keeps gCodeSlots beside gCodes so that stored texts follow their codes. Load pairs each slot's
 * parameter texts with the code now in it. Move, Remove and Compact carry those texts along
 * through Copy and swap, and TextToStore picks, field by field, the stored text or the code's
 * current value. Travel moves with a code, while Names stays with a slot and holds what its names
 * held at the latest load or save; WriteTo compares against Names, so only fields whose text would
 * change are written. Save then pairs every slot with its own names again.
 */
#include "model/codeslots.h"

#include "model/numconv.h"

#include <utility>

CodeSlots gCodeSlots(gCodes);

namespace {
// Indexed by SlotField; the filter's entry is null because SlotParamName builds FILTER<n>CODE on
// its own.
const char* const kFieldWords[kSlotFields] = {"TYPE",     "MODCHK", "EXT",    "MINLEN", "MAXLEN",
                                              "MINQTY",   "MAXQTY", "OPTION", nullptr,  "MASK",
                                              "PADSTART", "PADEND", "PADCFG", "PADLEN", "GROUP"};

bool InRange(int slot, int field) { return slot >= 0 && slot < kCodeSlots && field >= 0 && field < kSlotFields; }
} // namespace

QString SlotParamName(int slot, int field)
{
    // Slot 3 gives "FILTER3CODE" for the filter and "CODE3TYPE" for the type.
    if (field == FieldFilter)
        return QStringLiteral("FILTER%1CODE").arg(slot);
    return QStringLiteral("CODE%1%2").arg(slot).arg(QLatin1String(kFieldWords[field]));
}

bool SlotFiltersInUse(const ParamSet& set)
{
    // Uses the revision's leading number, so a revision starting with 40 or more turns the filters
    // on.
    return LeadingNumber(GetParamValue(QStringLiteral("SCANARMREV"), set)) >= 40;
}

QString SlotFieldText(const CodeSetting& c, int field)
{
    switch (field) {
    case FieldType:
        return QString::number(c.Type);
    case FieldModChk:
        return QString::number(c.ModChk);
    case FieldExt:
        return QString::number(c.Ext);
    case FieldMinLen:
        return QString::number(c.MinLen);
    case FieldMaxLen:
        return QString::number(c.MaxLen);
    case FieldMinQty:
        return QString::number(c.MinQty);
    case FieldMaxQty:
        return QString::number(c.MaxQty);
    case FieldOption:
        return QString::number(c.Option);
    case FieldFilter:
        return c.Filter;
    case FieldMask:
        return c.Mask;
    case FieldPadStart:
        return c.PadStart;
    case FieldPadEnd:
        return c.PadEnd;
    case FieldPadCfg:
        return QString::number(c.PadCfg);
    case FieldPadLen:
        return QString::number(c.PadLen);
    default:
        return {};
    }
}

void CodeSlots::Forget()
{
    // Back to defaults: origin -1 and every has and read false, so the next Load takes every slot
    // afresh and nothing counts as waiting.
    m_travel = {};
    m_names = {};
}

void CodeSlots::Load(const ParamSet& set)
{
    const bool filters = SlotFiltersInUse(set);
    for (int n = 0; n < kCodeSlots; ++n) {
        Travel& t = m_travel[n];
        if (t.origin >= 0 && t.origin != n)
            continue; // a code moved here keeps the texts of its own slot until a save writes them
        t.origin = n;
        for (int f = 0; f < kSlotFields; ++f) {
            if (Waiting(n, f))
                continue;
            const QString name = SlotParamName(n, f);
            // Without filters in use the filter counts as absent: has and read stay false, so it
            // is never written.
            const QList<int> at = (f != FieldFilter || filters) ? ParamIndexes(name, set) : QList<int>();
            const bool present = !at.isEmpty();
            // When a name occurs more than once, its first entry is read, while WriteTo writes
            // every entry.
            t.stored[f] = present ? set.Values[at.first()] : QString();
            t.has[f] = present;
            // shown records the code's value at read time; TextToStore later compares against it
            // to tell an untouched value.
            t.shown[f] = SlotFieldText(m_table[n], f);
            t.acted[f] = false;
            m_names[n].inSet[f] = t.stored[f];
            m_names[n].read[f] = present;
        }
    }
}

bool CodeSlots::WriteTo(ParamSet& set) const
{
    bool ok = true;
    for (int n = 0; n < kCodeSlots; ++n) {
        for (int f = 0; f < kSlotFields; ++f) {
            const std::optional<QString> text = TextToStore(n, f);
            // Example: stored "05" with MinLen still 5 and no user act gives "05", equal to inSet,
            // so nothing is written; after MinLen becomes 6 the text "6" is written.
            if (!m_names[n].read[f] || !text || *text == m_names[n].inSet[f])
                continue;
            const QList<int> entries = ParamIndexes(SlotParamName(n, f), set);
            // One missing name makes the result false, but the other fields are still written.
            ok = ok && !entries.isEmpty();
            for (int i : entries)
                set.Values[i] = *text;
        }
    }
    return ok;
}

bool CodeSlots::Save(ParamSet& set)
{
    const bool ok = WriteTo(set);
    // What the set holds now is what the next save compares with, and each
    // slot's texts are those of the code in it.
    for (int n = 0; n < kCodeSlots; ++n) {
        Travel& t = m_travel[n];
        t.origin = n;
        for (int f = 0; f < kSlotFields; ++f) {
            if (!m_names[n].read[f])
                continue;
            // A group with no text to store leaves the slot's inSet as it was.
            if (const std::optional<QString> text = TextToStore(n, f))
                m_names[n].inSet[f] = *text;
            t.stored[f] = m_names[n].inSet[f];
            t.has[f] = true;
            t.shown[f] = SlotFieldText(m_table[n], f);
            t.acted[f] = false;
        }
    }
    return ok;
}

void CodeSlots::NoteAct(int slot, int field)
{
    if (InRange(slot, field))
        m_travel[slot].acted[field] = true;
}

std::optional<QString> CodeSlots::TextToStore(int slot, int field) const
{
    if (!InRange(slot, field))
        return std::nullopt;
    const Travel& t = m_travel[slot];
    // The group has no table value and only carries the stored text; without one, nothing is
    // returned and the slot keeps its own.
    if (field == FieldGroup)
        return t.has[field] ? std::optional<QString>(t.stored[field]) : std::nullopt;
    const QString now = SlotFieldText(m_table[slot], field);
    // Example: stored "05", shown "5"; while the value is 5 and not acted on, "05" is returned.
    // Once it is 6, or the user acted on it, or has is false, the value's text is returned.
    if (t.has[field] && now == t.shown[field] && !t.acted[field])
        return t.stored[field];
    return now;
}

bool CodeSlots::Changed(int slot, int field) const
{
    return InRange(slot, field) && SlotFieldText(m_table[slot], field) != m_travel[slot].shown[field];
}

bool CodeSlots::WasRead(int slot, int field) const { return InRange(slot, field) && m_names[slot].read[field]; }

bool CodeSlots::Waiting(int slot, int field) const
{
    if (!m_names[slot].read[field])
        return false;
    const std::optional<QString> text = TextToStore(slot, field);
    return text && *text != m_names[slot].inSet[field];
}

int CodeSlots::CountUsed() const
{
    int n = 0;
    // A slot counts as used for any non-zero Type, negative values included.
    for (const CodeSetting& c : m_table)
        n += c.Type != 0 ? 1 : 0;
    return n;
}

void CodeSlots::Copy(int from, int to)
{
    // Copy leaves the source untouched; every caller then clears the source's Type or overwrites
    // it.
    m_table[to] = m_table[from];
    m_travel[to] = m_travel[from];
}

int CodeSlots::Compact()
{
    // Example: Types A,0,B,0,C become A,B,C,0,0 with count 3. The vacated slots keep the rest of
    // the moved code's fields and a copy of its record.
    int count = 0;
    for (int i = 0; i < kCodeSlots; ++i) {
        if (m_table[i].Type == 0) {
            for (int j = i + 1; j < kCodeSlots; ++j) {
                if (m_table[j].Type != 0) {
                    Copy(j, i);
                    m_table[j].Type = 0;
                    break;
                }
            }
        }
        if (m_table[i].Type != 0)
            ++count;
    }
    return count;
}

bool CodeSlots::Remove(int slot)
{
    // Fewer than two used codes refuses the removal, so the last code in use cannot be removed.
    if (CountUsed() < 2 || slot < 0 || slot >= kCodeSlots)
        return false;
    m_table[slot].Type = 0;
    for (int i = slot; i < kCodeSlots - 1; ++i)
        Copy(i + 1, i);
    // The last slot keeps a copy of its former code's fields and record; only its Type is cleared.
    m_table[kCodeSlots - 1].Type = 0;
    return true;
}

int CodeSlots::Move(int slot, int step)
{
    const int other = slot + step;
    // An out-of-range slot or an empty neighbour returns slot unchanged, so a code never moves
    // into an empty slot.
    if (slot < 0 || slot >= kCodeSlots || other < 0 || other >= kCodeSlots || m_table[other].Type == 0)
        return slot;
    std::swap(m_table[slot], m_table[other]);
    // Swapping the records with the codes keeps texts with their codes, while Names stay put;
    // Waiting then sees a moved field as differing from its new slot's names.
    std::swap(m_travel[slot], m_travel[other]);
    return other;
}
