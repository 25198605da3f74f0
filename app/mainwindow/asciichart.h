// The ASCII chart "ASCII Chart": one button per 7-bit character code; the
// buttons compose a text in which control characters stand as a backslash
// and two upper-case hexadecimal digits. "Co&py" puts the text on the
// clipboard; the chart hands nothing back to its opener.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QButtonGroup;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

// "00" .. "7F": the code in upper-case hexadecimal, two digits.
QString ToHex2(int code);
// Caption, description and tooltip of the button for a code (0 to 127).
QString AsciiButtonCaption(int code);
QString AsciiButtonDescription(int code);
QString AsciiButtonToolTip(int code);
// What clicking the button for a code appends: "\" and ToHex2 for the
// control codes (0 to 31, 127), the character itself otherwise.
QString AsciiButtonText(int code);
// The character code a key press stands for (Ctrl+letter, Return, Tab,
// Backspace, Escape, Ctrl+Backspace 127 ...), -1 for none.
int KeyCharCode(const QKeyEvent* e);
// The escape the chart adds for this key is the key's whole effect: the text
// box's own handling of it (deleting text, Escape closing the chart) does not
// follow.
bool EscapeIsWholeEffect(const QKeyEvent* e);

class frmASCII : public QDialog {
    Q_OBJECT
public:
    // Reads gAsciiChartMode: 1 makes the buttons a group (the last clicked
    // stays pressed), any other mode plain push buttons.
    explicit frmASCII(QWidget* parent = nullptr);

    // Button n (1 to 128) stands for the code n - 1.
    QToolButton* Button(int n) const { return m_buttons.value(n - 1); }
    void tlbASCII_ButtonClick(int n);

    QWidget* tlbASCII = nullptr;
    QLineEdit* txtAsciiCode = nullptr;
    QPushButton* BtnCpy2ClipBoard = nullptr;
    QPushButton* BtnClear = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Append(const QString& text);
    QList<QToolButton*> m_buttons;
    QButtonGroup* m_group = nullptr;
    struct LastKey {
        const QEvent* event = nullptr;
        int key = 0;
        Qt::KeyboardModifiers modifiers;
        quint64 timestamp = 0;
        bool operator==(const LastKey&) const = default;
    };
    LastKey m_lastKey;
};
