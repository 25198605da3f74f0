// Choice boxes filled from an option list and set from stored values.
//
// Every choice box is a drop-down list (no typing). Setting a choice from a
// stored value raises the box's activated() signal just as the user's pick
// does, so a page connects its click handler to activated() and that handler
// also runs while the page loads - also when the item was already selected.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;

enum class ComboRule {
    Exact,  // the value (rounded, halves to even) is the item index; no match leaves the selection
    Modulo, // the value's whole-number part modulo the number of items
    // The floor of the value's leading number, remainder after division by the
    // number of items with the sign of the value: -1 selects nothing (shown
    // as such; activated(-1) is raised), a lower remainder or a value beyond
    // 32 bits selects no item.
    SignedModulo,
    // The whole text as a number rounded to a whole number (halves to even),
    // remainder after division by the number of items with the sign of the
    // value: -1 selects nothing (shown as such; activated(-1) is raised); a
    // text that is no number, a value beyond 32 bits or a lower remainder
    // selects no item.
    WholeModulo,
    // As SignedModulo, but the whole text must be a number (blanks around it
    // allowed): an empty or non-numeric value selects no item.
    NumberModulo,
    // The floor of the value's leading number (0 when there is none) is the
    // item index; -1 selects nothing (activated(-1) is raised); below -1,
    // beyond the list or beyond 32 bits selects no item.
    FloorIndex,
    // The whole text as a number, rounded halves to even, is the item index;
    // -1 selects nothing (activated(-1) is raised); an empty text, a text that
    // is no number, below -1 or beyond the list selects no item.
    WholeIndex,
};

// Refills box with items 1..n of list (n from element 0, or maxItems when
// smaller and not negative); afterwards nothing is selected.
void FillComboFromList(QComboBox* box, const QStringList& list, int maxItems = -1);

// The item a stored value selects in a list of items items (-1: nothing
// selected); no value when it selects no item.
std::optional<int> ComboIndexOf(int items, const QString& stored, ComboRule rule);

// Selects the item for a stored value. Returns false, leaving the selection
// as it was, when the value selects no item.
bool SelectComboValue(QComboBox* box, const QString& stored, ComboRule rule);
