// The code slots as the enabled symbologies page edits them: each record of
// the code table travels with the stored texts of its slot, so a code that
// moves to another slot takes its own parameters with it (its group mask and
// its padding texts included) and an untouched field is written back exactly
// as it was stored.
#pragma once

#include "model/codetable.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The parameters of one slot, in the order the page writes them.
enum SlotField : int {
    FieldType,
    FieldModChk,
    FieldExt,
    FieldMinLen,
    FieldMaxLen,
    FieldMinQty,
    FieldMaxQty,
    FieldOption,
    FieldFilter, // FILTER<n>CODE, revision 40 and later
    FieldMask,
    FieldPadStart,
    FieldPadEnd,
    FieldPadCfg,
    FieldPadLen,
    FieldGroup, // CODE<n>GROUP: not part of the record, it only travels
    kSlotFields
};

// "CODE3TYPE", "FILTER3CODE", "CODE3GROUP".
QString SlotParamName(int slot, int field);
// The record's field as stored text (numbers in decimal); null for the group.
QString SlotFieldValue(const CodeSetting& code, int field);

// What a slot's parameters held when the page loaded, what the record held
// then, and the fields the user has picked or typed since (in the code
// settings dialog).
struct StoredSlot {
    bool known = false;
    std::array<QString, kSlotFields> text;
    std::array<QString, kSlotFields> atLoad;
    std::array<bool, kSlotFields> acted{};
};

struct CodeRow {
    CodeSetting code;
    StoredSlot stored;
};
using CodeRows = std::array<CodeRow, kCodeSlots>;

// The text a field of a row is written back as: the stored text while the
// record still holds what it held when loaded and the user did not pick or
// type it ("05" stays "05", an unreadable "abc" stays "abc"), the record's
// value once it changed or the user picked it (also the item it showed).
QString SlotTextToStore(const CodeRow& row, int field);

int CountUsedCodes(const CodeRows& rows);
// Moves the used records to the front, in order; a vacated slot gets Type 0
// and keeps its other fields. Returns the number of used slots.
int CompactCodes(CodeRows& rows);
// Removes the code of slot selected and closes the gap; false, changing
// nothing, when fewer than two codes are used.
bool RemoveCode(CodeRows& rows, int selected);
// Exchanges slot selected with its neighbour (step -1 up, +1 down) when that
// one is used; returns the slot the code is in afterwards.
int MoveCode(CodeRows& rows, int selected, int step);

// The six cells of a list row: "Code #", "Code Type", "Characters",
// "Mod Check", "Quantity", "Extension".
QStringList CodeRowCells(int number, const CodeSetting& code);

// Which of the page's own controls the selected code leaves visible.
struct SymbologyView {
    bool delimiter = false; // DelimeterTxt and DelimeterLabel
    bool ignoreFnc = false; // IgnoreFncCheck and IgnoreFncLabel
};
SymbologyView SymbologyRules(const CodeSetting& selected, int64_t revision);
