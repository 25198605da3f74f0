// The code slots' record: which stored texts go with each code of the code
// table, so that a code moved to another slot (Move Up/Down, Remove, the
// closing of a gap) takes its own parameters along, its group mask and its
// padding texts included, and a field nobody touched is written back
// exactly as it was stored ("05" stays "05", "abc" stays "abc").
//
// The code table (gCodes) holds the codes' values; the record sits beside
// it, slot for slot, and holds what a value cannot: the text the set gave,
// the value the code had when that text was read, and whether the user
// picked or typed the field since. Every page that edits the table (the
// symbology list, the padding page, the code dialog) goes through the one
// record, so an edit made on one page and a move made on the other meet.
#pragma once

#include "model/codetable.h"
#include "model/paramset.h"

#include <QString>
#include <array>
#include <optional>

// The parameters of one slot.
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
    FieldGroup, // CODE<n>GROUP: no value of the table, it only travels with its code
    kSlotFields
};

// The name of a slot's field: "CODE3TYPE", "FILTER3CODE", "CODE3GROUP".
QString SlotParamName(int slot, int field);
// The set holds the slots' filters (revision 40 and later); below that
// they are neither read nor written.
bool SlotFiltersInUse(const ParamSet& set);
// A field of a code as stored text (numbers in decimal); null for the group.
QString SlotFieldText(const CodeSetting& code, int field);

using CodeTable = std::array<CodeSetting, kCodeSlots>;

class CodeSlots {
public:
    explicit CodeSlots(CodeTable& table) : m_table(table) {}

    // The table was built afresh from a set: no code is paired with any
    // stored text until the next Load.
    void Forget();
    // A page's load of the record: every slot's fields read from set (the
    // filters only where SlotFiltersInUse), paired with the code the table
    // holds in the slot now. What still waits to be written is kept: a code
    // moved to another slot and a field changed since the latest load or
    // save (a page's Reset keeps the edits made on the table).
    void Load(const ParamSet& set);
    // Writes every field a load read whose text to store differs from what
    // the set held for it at that load or the latest save, into every entry
    // of its name; an entry is never added. Afterwards the set's texts count
    // as loaded. False when a name read is no longer in the set.
    bool Save(ParamSet& set);
    // What Save would write, into another set (the working set as it would
    // be after a save, for rules that follow it); the record stays as it is.
    bool WriteTo(ParamSet& set) const;

    // The user picked or typed the field of the code in slot: it is
    // written, also when it ends on the value it had.
    void NoteAct(int slot, int field);
    // The text slot's field is written as: the stored text while the code
    // still has the value it had when the text was read and the user did
    // not act on it, else the value (also for a code whose own slot lacked
    // the name). Nothing for a group the code never had: the slot keeps its
    // own.
    std::optional<QString> TextToStore(int slot, int field) const;
    // The code in slot has another value for field than at the latest load
    // or save.
    bool Changed(int slot, int field) const;
    // The latest load found slot's field in the set: only such a field is written.
    bool WasRead(int slot, int field) const;

    // Codes in use (Type not 0).
    int CountUsed() const;
    // Moves the used codes to the front, in order; a vacated slot gets
    // Type 0 and keeps the other fields of the code that left it. Returns
    // the number of codes in use.
    int Compact();
    // Removes the code of slot: every slot behind it moves up one, with its
    // texts, and the last slot gets Type 0. False, changing nothing, when
    // fewer than two codes are in use.
    bool Remove(int slot);
    // Exchanges the code of slot with its neighbour (step -1 up, +1 down)
    // when that one is in use; returns the slot the code is in afterwards.
    int Move(int slot, int step);

private:
    // What goes with a code from slot to slot.
    struct Travel {
        int origin = -1; // the slot whose set texts these are
        std::array<QString, kSlotFields> stored;
        std::array<bool, kSlotFields> has{};    // stored holds the set's text (its name was there)
        std::array<QString, kSlotFields> shown; // SlotFieldText of the code when stored was read
        std::array<bool, kSlotFields> acted{};
    };
    // What stays with a slot's names, whichever code is in it.
    struct Names {
        std::array<QString, kSlotFields> inSet; // the set's text at the latest load or save
        std::array<bool, kSlotFields> read{};
    };
    void Copy(int from, int to);
    // A field read whose text to store is not what its slot's name holds.
    bool Waiting(int slot, int field) const;

    CodeTable& m_table;
    std::array<Travel, kCodeSlots> m_travel;
    std::array<Names, kCodeSlots> m_names;
};

// The record of the code table gCodes.
extern CodeSlots gCodeSlots;
