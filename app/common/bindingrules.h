// Value rules: how a stored value shows in a control, and what a control's
// state stores. A page binds a control with one of PageForm's Bind* calls and
// a rule from here:
//
//   BindText(txtDelay, "EXAMPLEDELAY");                              // the text as it is
//   BindCheck(chkEcho, "EXAMPLEFLAGS", Rule::Bits(0x04));            // one bit, the others kept
//   BindCombo(cboMode, "EXAMPLEMODE", Rule::Index(ComboRule::Exact)); // the item index
//
// A rule only converts. Whether a value is written at all (the control showed
// the stored value, and the user acted or a page rule moved the control) is
// the binding engine's business, the same for every rule. A new kind of value
// is a new rule: a function here, or a ValueRule the page writes itself.
#pragma once

#include "common/combohelp.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <qnamespace.h>

class QWidget;

// A rule for a control whose state is a State: a text box's text, a check
// box's Qt::CheckState, the index of a list's item or of a group's button
// (-1: none).
template <class State>
struct ValueRule {
    // The state that shows stored; no value when the control cannot show it.
    // items: how many items a list (or buttons a group) has; 0 for the others.
    std::function<std::optional<State>(const QString& stored, int items)> show;
    // The text to store for state. stored: what is stored now (a rule of some
    // bits keeps the others, also those another control of the value just
    // saved). No value: the state is refused, the stored value stays and the
    // save reports false.
    std::function<std::optional<QString>(const State& state, const QString& stored)> store;
};
using TextRule = ValueRule<QString>;
using CheckRule = ValueRule<Qt::CheckState>;
using ListRule = ValueRule<int>;

// What a list rule does with a stored value that no item stands for.
enum class Unmatched {
    CannotShow, // the control cannot show it (see MustShow)
    ShowsNoItem // the list shows no item; the value is kept until the user picks one
};

namespace Rule {
// ---- text boxes
// The stored text as it is.
TextRule AsStored();
// A text the page converts: toStored turns the box's text into the value to
// store (no value: refused); toText the stored value into what the box shows
// (none: as stored). After a save the box shows the stored value through toText.
TextRule Converted(std::function<std::optional<QString>(const QString& text)> toStored,
                   std::function<QString(const QString& stored)> toText = {});

// ---- check boxes
// A whole number 1 ticked, 0 clear ("1.0" too); any other value cannot show.
CheckRule OneOrZero();
// Bits of a stored whole number: ticked when every bit of mask is set; a
// change stores the number with only those bits changed.
CheckRule Bits(int64_t mask);
// Bits of the stored value's leading number (0 when it has none), rounded to
// 32 bits (beyond them it cannot show); a change changes only those bits.
CheckRule LeadingBits(int64_t mask);
// Ticked exactly when the stored text is on; a change stores on or off.
CheckRule Exactly(const QString& on = QStringLiteral("1"), const QString& off = QStringLiteral("0"));
// Ticked when the floor of the stored value's leading number is 0 (an empty
// value counts as 0); ticked stores "0", clear "1".
CheckRule TickedOnZero();
// The other way round: ticked when it is not 0; ticked stores "1", clear "0".
CheckRule TickedOnNonZero();
// Three states: the stored whole number (rounded, halves to even) 0 clear,
// 1 ticked, 2 grayed; anything else cannot show. Grayed is only ever shown:
// the user's first click takes the box out of it.
CheckRule ThreeState();

// ---- lists (and option-button groups)
// The item index by a ComboRule (see combohelp.h); a change stores the index.
ListRule Index(ComboRule rule);
// Item i stands for values[i]: a stored value shows the item whose value is
// the same text or, failing that, the same whole-text number ("05" shows "5").
ListRule ItemValues(const QStringList& values, Unmatched unmatched = Unmatched::CannotShow);
// The page's own mapping: indexOf gives the item a stored value shows (-1: no
// item; no value: cannot show), valueOf the text item i stores.
ListRule Mapped(std::function<std::optional<int>(const QString& stored)> indexOf,
                std::function<QString(int item)> valueOf);
// Button i of an option group stands for the number values[i]: the first
// button whose value is the stored value's leading number is selected. A value
// no button stands for leaves the group as it was and is kept until the user
// picks a button.
ListRule ButtonValues(const QList<int>& values);
} // namespace Rule

// A control the page shows and reads by a rule of its own (a slider, buttons
// standing for a value, a grid): PageForm::BindCustom. It is its own rule and
// its own control; the engine keeps the same bookkeeping as for every binding.
struct CustomControl {
    // Shows the stored text; false when the control cannot show it.
    std::function<bool(const QString& stored)> show;
    // What the control shows now; the save compares it with what it showed
    // at the load.
    std::function<QString()> state;
    // The text to store; no value: refused (the stored value stays and the
    // save reports false).
    std::function<std::optional<QString>()> save;
    // Runs once the value is stored (the control may show it as stored).
    std::function<void(const QString& stored)> saved = {};
    // The user's own actions on these controls (a pick, typing, a click)
    // count as acted; a handler of the page's own calls BindingRef::NoteAct.
    QList<QWidget*> watched = {};
    // A NoteAct on a control that could not show its stored value makes the
    // user's value the one to store (a slider the user moved).
    bool userValueReplaces = false;
};
