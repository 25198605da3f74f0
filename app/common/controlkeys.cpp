/*
 * Turns Ctrl+key releases in marked text boxes into backslash escapes of a control code. KeyCode
 * maps a Qt key to a desktop virtual-key code. ControlKeyEscapeText subtracts 64 from that code
 * and formats the result with ControlCharEscape. The EscapeFilter that ControlKeyEscape installs
 * writes the result over the box's text, and the property it sets lets TakesEscapes recognise such
 * boxes.
 */
#include "common/controlkeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

namespace {
// Marks a box that ControlKeyEscape applies to.
constexpr char kTakesEscapes[] = "takesControlEscapes";

// The Qt key mapped back to its code among the desktop's virtual-key codes;
// 0 for keys without one.
int KeyCode(int key, bool keypad)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key; // 65 to 90, as the upper-case letters
    // Main-row digits fall through to the final switch's default and get 0, so only keypad digits
    // map.
    if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9)
        return 96 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    if (keypad) {
        switch (key) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        // Keypad minus and period get 109 and 110 here, before the final switch gives the main-row
        // keys 189 and 190.
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    switch (key) {
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    case Qt::Key_Semicolon: return 186;
    case Qt::Key_Equal: return 187;
    case Qt::Key_Comma: return 188;
    case Qt::Key_Minus: return 189;
    case Qt::Key_Period: return 190;
    case Qt::Key_Slash: return 191;
    case Qt::Key_QuoteLeft: return 192;
    case Qt::Key_BracketLeft: return 219;
    case Qt::Key_Backslash: return 220;
    case Qt::Key_BracketRight: return 221;
    case Qt::Key_Apostrophe: return 222;
    default: return 0;
    }
}

class EscapeFilter final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // Acting on release, after the box has handled the press, lets the escape replace whatever
        // the press did to the text.
        if (e->type() == QEvent::KeyRelease) {
            auto* k = static_cast<QKeyEvent*>(e);
            const QString esc = ControlKeyEscapeText(k->key(), k->modifiers());
            if (!esc.isNull()) {
                if (auto* box = qobject_cast<QLineEdit*>(watched))
                    box->setText(esc);
            }
        }
        // The event is never consumed, so the box still sees every key.
        return false;
    }
};
} // namespace

QString ControlKeyEscapeText(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    const Qt::KeyboardModifiers held = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Only Ctrl with no Shift, Alt or Meta counts; the keypad flag only picks the codes.
    if (held != Qt::ControlModifier || qtKey == Qt::Key_V)
        return {};
    const int code = KeyCode(qtKey, keypad);
    // Unmapped keys (0) and codes up to 64 give no escape; Ctrl+F1 is 112 and gives "\048".
    if (code <= 64)
        return {};
    return ControlCharEscape(code - 64);
}

QString ControlCharEscape(int code)
{
    // The arg pads to three digits but never cuts: 1 gives "\001", 1234 gives "\1234".
    return QStringLiteral("\\") + QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
}

void ControlKeyEscape(QLineEdit* box)
{
    if (!box)
        return;
    // The filter is made a child of the box.
    box->installEventFilter(new EscapeFilter(box));
    box->setProperty(kTakesEscapes, true);
}

bool TakesEscapes(const QLineEdit* box) { return box && box->property(kTakesEscapes).toBool(); }
