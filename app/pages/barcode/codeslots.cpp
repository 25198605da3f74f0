/*
 * Helpers the enabled symbologies page uses on its rows: parameter names, a record's fields as
 * text, what to write back, reordering and removing rows, list cells and control visibility. Row
 * operations copy or swap whole CodeRows, so a code's StoredSlot moves with it.
 */
#include "pages/barcode/codeslots.h"

#include "model/optionlists.h"

#include <utility>

namespace {
// Indexed by SlotField; the filter has no word because its name takes the separate FILTER<n>CODE
// form.
const char* const kFieldWords[kSlotFields] = {"TYPE",     "MODCHK", "EXT",    "MINLEN", "MAXLEN",
                                              "MINQTY",   "MAXQTY", "OPTION", nullptr,  "MASK",
                                              "PADSTART", "PADEND", "PADCFG", "PADLEN", "GROUP"};

QString Item(const OptionList& list, int index)
{
    // An index outside the items, such as Type 0 giving -1, yields an empty text.
    const QStringList items = OptionItems(list);
    return (index >= 0 && index < items.size()) ? items[index] : QString();
}
} // namespace

QString SlotParamName(int slot, int field)
{
    if (field == FieldFilter)
        return QStringLiteral("FILTER%1CODE").arg(slot);
    return QStringLiteral("CODE%1%2").arg(slot).arg(QLatin1String(kFieldWords[field]));
}

QString SlotFieldValue(const CodeSetting& c, int field)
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

QString SlotTextToStore(const CodeRow& row, int field)
{
    // The group is not part of the record, so its stored text is written back unchanged.
    if (field == FieldGroup)
        return row.stored.text[field];
    const QString now = SlotFieldValue(row.code, field);
    // Example: stored "05" loads as MinLen 5 with atLoad "5"; while MinLen stays 5 and was not
    // picked, "05" is written, and after a change to 6 the text "6" is written.
    return (now == row.stored.atLoad[field] && !row.stored.acted[field]) ? row.stored.text[field] : now;
}

int CountUsedCodes(const CodeRows& rows)
{
    int n = 0;
    for (const CodeRow& r : rows)
        n += r.code.Type != 0 ? 1 : 0;
    return n;
}

int CompactCodes(CodeRows& rows)
{
    int count = 0;
    for (int i = 0; i < kCodeSlots; ++i) {
        // Example: Types 0,3,0,5 become 3,5,0,0, and the fourth slot keeps a copy of the moved
        // record's other fields.
        if (rows[i].code.Type == 0) {
            for (int j = i + 1; j < kCodeSlots; ++j) {
                if (rows[j].code.Type != 0) {
                    rows[i] = rows[j];
                    rows[j].code.Type = 0;
                    break;
                }
            }
        }
        if (rows[i].code.Type != 0)
            ++count;
    }
    return count;
}

bool RemoveCode(CodeRows& rows, int selected)
{
    if (CountUsedCodes(rows) < 2 || selected < 0 || selected >= kCodeSlots)
        return false;
    // Shifting every later row up one and freeing the last slot keeps the used codes together at
    // the front.
    rows[selected].code.Type = 0;
    for (int i = selected; i < kCodeSlots - 1; ++i)
        rows[i] = rows[i + 1];
    rows[kCodeSlots - 1].code.Type = 0;
    return true;
}

int MoveCode(CodeRows& rows, int selected, int step)
{
    const int other = selected + step;
    if (selected < 0 || selected >= kCodeSlots || other < 0 || other >= kCodeSlots || rows[other].code.Type == 0)
        return selected;
    std::swap(rows[selected], rows[other]);
    return other;
}

QStringList CodeRowCells(int number, const CodeSetting& c)
{
    QString ext;
    // Only UPC and EAN (Types 6 and 7) show an extension; Ext 2 and 5 map to items 1 and 2, and
    // any other value maps to "No Extension".
    if (c.Type == 6 || c.Type == 7)
        ext = Item(gExtensionNames, c.Ext == 2 ? 1 : c.Ext == 5 ? 2 : 0);
    return {QString::number(number),
            Item(gSymbologyNames, c.Type - 1),
            QStringLiteral("%1 to %2").arg(c.MinLen).arg(c.MaxLen),
            Item(gModCheckNames, c.ModChk),
            QStringLiteral("%1 to %2").arg(c.MinQty).arg(c.MaxQty),
            ext};
}

SymbologyView SymbologyRules(const CodeSetting& c, int64_t revision)
{
    SymbologyView v;
    v.delimiter = (c.Type == 6 || c.Type == 7) && c.Ext != 0;
    // The FNC controls show for Code 128 (Type 2) only, from revision 20 on.
    v.ignoreFnc = revision >= 20 && c.Type == 2;
    return v;
}
