// Small shared checks: option-button index, range check of a typed number,
// character filter, help file.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

class QAbstractButton;
class QLineEdit;
class QWidget;

// Index of the first checked button in index order; 0 when none is checked.
int16_t GetCheckedIndex(const QList<QAbstractButton*>& buttons);

// False, after "<text> is out of range." (critical, "Error"), when the
// leading number of text lies outside [min, max].
bool CheckRange(const QString& text, double min, double max);

// The characters of text whose code lies in [lo, hi], in order. Characters
// with no single-byte code are dropped.
QString KeepChars(const QString& text, uint8_t lo, uint8_t hi);

// True when text holds a carriage return, a line feed or a NUL: characters
// that end or cut a command line. A stored or received value holding one is
// never made part of a command, path, URL or program argument.
bool BreaksCommandLine(const QString& text);

// Opens the help file in the desktop's viewer for it. context < 0: the
// default topic. True when a viewer was started; reports nothing itself.
bool ShowHelpTopic(QWidget* owner, const QString& helpFile, int context = -1);

// What a box takes of the text the user types, pastes or drops into it: the
// characters the command link carries (codes 32 to 126) as they are; a
// control character (codes 0 to 31 and 127) as its escape ("\013" for a
// carriage return) when escapes is true, and not at all otherwise; nothing of
// any other character.
QString LinkText(const QString& typed, bool escapes);

// No limit on the number of characters typed.
constexpr int kAnyLength = 32767;

// Limits what the user can type into box: at most maxChars characters, each
// with a code from lo to hi, and only what LinkText takes (escapes in a box
// that ControlKeyEscape applies to). Every box that stores a value has one.
// A paste or drop longer than the room left puts in what fits, from its start
// (a control character's escape whole or not at all), as typing stops there.
// Only typing is limited: a longer stored value set by code stays whole (the
// user may shorten it, not lengthen it), and characters outside the range that
// are already there stay too.
void LimitTyping(QLineEdit* box, int maxChars = kAnyLength, char16_t lo = 0, char16_t hi = 0xFFFF);

// The text a box's clamp leaves: hi when its leading number is above hi, lo
// when below lo (both as whole-number texts), the text itself otherwise.
QString ClampLeadingNumber(const QString& text, int lo, int hi);

// Changes the typing limit of a box, as the page's rules move it: the box's
// typing limit takes the new number of characters (0: nothing more can be
// typed), its characters' range unchanged; a box without one gets
// LimitTyping(box, maxChars), which replaces any other validator. Like
// LimitTyping, it never cuts what the box holds.
void SetTypingLimit(QLineEdit* box, int maxChars);
