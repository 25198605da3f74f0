// Control characters typed into a text box as escapes.
//
// When a key is released while Ctrl alone is held and the key's code is above
// 64, the box's whole text becomes a backslash and the code minus 64 in
// decimal with at least three digits: Ctrl+A gives "\001", Ctrl+M "\013".
// The key's code is its code among the desktop's virtual-key codes: letters
// have the codes of the upper-case letters, the other keys their own codes
// there (F1 112, keypad 0 96, "[" 219, ...).
// Ctrl+V stays paste. The text is stored as it stands. A control character
// the user pastes or drops into such a box becomes its escape in the same
// form (see LinkText in valuechecks.h).
#pragma once

#include <QString>
#include <Qt>

class QLineEdit;

// The escape for a released key, or a null string when the rule does not apply.
QString ControlKeyEscapeText(int qtKey, Qt::KeyboardModifiers modifiers);

// The escape of a character code: a backslash and the code in decimal with at
// least three digits ("\013" for 13, carriage return).
QString ControlCharEscape(int code);

// Applies the rule to box from now on.
void ControlKeyEscape(QLineEdit* box);

// True when ControlKeyEscape applies to box.
bool TakesEscapes(const QLineEdit* box);
