/*
 * Builds the ASCII chart dialog and the text helpers behind it. Each of the 128 buttons maps one
 * code to a caption, a tooltip and an appended text. A click appends AsciiButtonText, so control
 * codes arrive as a backslash and two hex digits. An event filter on the dialog and on each child
 * turns key presses of control characters into the same escapes, with KeyCharCode mapping keys to
 * codes. m_lastKey keeps a press from being counted again as it propagates from a child to its
 * parents, and a key release clears it.
 */
#include "mainwindow/asciichart.h"

#include "model/globals.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Indexed by codes 0 to 31; entries 17 and 19 carry the XON and XOF names.
const char* const kControlNames[32] = {"NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
                                       "VT",  "FF",  "CR",  "SO",  "SI",  "DLE", "XON", "DC2", "XOF", "DC4", "NAK",
                                       "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
const char* const kDigitTips[10] = {"Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};

// Codes missing from the table, 96 among them, get an empty string.
QString punctuationTip(int code)
{
    static const QHash<int, const char*> tips = {
        {33, "Exclamation Point"}, {34, "Double Quotes"},    {35, "Pound Sign"},        {36, "Dollar Sign"},
        {37, "Percent Sign"},      {38, "Ampersand"},        {39, "Single Quote"},      {40, "Left Parenthesis"},
        {41, "Right Parenthesis"}, {42, "Asterisk"},         {43, "Plus Sign"},         {44, "Comma"},
        {45, "Hyphen"},            {46, "Period"},           {47, "Slash"},             {58, "Colon"},
        {59, "Semi-colon"},        {60, "Less Than Sign"},   {61, "Equal Sign"},        {62, "Greater Than Sign"},
        {63, "Question Mark"},     {64, "At Sign"},          {91, "Left Bracket"},      {92, "Backslash"},
        {93, "Right Bracket"},     {94, "Carrot"},           {95, "Underscore"},        {123, "Left Brace"},
        {124, "Pipe"},             {125, "Right Brace"},     {126, "Tilda"},
    };
    return QLatin1String(tips.value(code, ""));
}

// Codes 0 to 31 and 127; space (32) counts as printable.
bool isControl(int code) { return code < 32 || code == 127; }
} // namespace

// Pads to two digits before upper-casing: 10 gives 0A and 127 gives 7F.
QString ToHex2(int code) { return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper(); }

QString AsciiButtonCaption(int code)
{
    // The code must lie in 0 to 127; below 32 it indexes kControlNames directly.
    if (code < 32)
        return QLatin1String(kControlNames[code]);
    if (code == 32)
        return QStringLiteral(" SP");
    if (code == 127)
        return QStringLiteral("DEL");
    // Digits get a # prefix: 53 gives #5.
    if (code >= 48 && code <= 57)
        return QLatin1Char('#') + QChar(code);
    return QString(QChar(code));
}

QString AsciiButtonDescription(int code) { return isControl(code) ? QString() : QString(QChar(code)); }

QString AsciiButtonToolTip(int code)
{
    // Caret notation: 3 + 64 is 67, so code 3 reads ^C.
    if (code < 32)
        return QLatin1Char('^') + QChar(code + 64);
    if (code == 32)
        return QStringLiteral("Space");
    if (code == 127)
        return QStringLiteral("Delete");
    if (code >= 48 && code <= 57)
        return QLatin1String(kDigitTips[code - 48]);
    if ((code >= 65 && code <= 90) || (code >= 97 && code <= 122))
        return QString(QChar(code));
    return punctuationTip(code);
}

QString AsciiButtonText(int code)
{
    // For example, 13 appends \0D and 65 appends A.
    return isControl(code) ? QLatin1Char('\\') + ToHex2(code) : AsciiButtonDescription(code);
}

int KeyCharCode(const QKeyEvent* e)
{
    const int key = e->key();
    const bool ctrl = e->modifiers().testFlag(Qt::ControlModifier);
    // Ctrl+A to Ctrl+Z give 1 to 26 by their distance from Key_A, so Ctrl+C gives 3.
    if (ctrl && key >= Qt::Key_A && key <= Qt::Key_Z)
        return key - Qt::Key_A + 1;
    if (ctrl) {
        switch (key) {
        case Qt::Key_At: return 0;
        case Qt::Key_BracketLeft: return 27;
        case Qt::Key_Backslash: return 28;
        case Qt::Key_BracketRight: return 29;
        case Qt::Key_AsciiCircum: return 30;
        case Qt::Key_Underscore: return 31;
        // Ctrl+Backspace gives DEL (127); plain Backspace falls through to 8 below.
        case Qt::Key_Backspace: return 127;
        default: break;
        }
    }
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    default: break;
    }
    // Any other key counts only when it produced exactly one 7-bit character; function keys, dead
    // keys and non-ASCII text give -1.
    const QString text = e->text();
    if (text.size() == 1 && text.at(0).unicode() < 128)
        return text.at(0).unicode();
    return -1;
}

bool EscapeIsWholeEffect(const QKeyEvent* e)
{
    // Backspace (8), Ctrl+Backspace (127) and the platform's delete-line key
    // would delete part of what was just composed; Escape (27) would close
    // the chart and lose it.
    switch (KeyCharCode(e)) {
    case 8:
    case 27:
    case 127:
        return true;
    default:
        // Other control keys, such as Tab or Return, add their escape and then still reach the
        // text box.
        return e->matches(QKeySequence::DeleteCompleteLine);
    }
}

frmASCII::frmASCII(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmASCII"));
    setWindowTitle(QStringLiteral("ASCII Chart"));
    setModal(true);

    tlbASCII = new QWidget(this);
    tlbASCII->setObjectName(QStringLiteral("tlbASCII"));
    auto* grid = new QGridLayout(tlbASCII);
    grid->setSpacing(1);
    // The mode is read once here, so a later change to gAsciiChartMode does not affect an open
    // chart.
    const bool grouped = gAsciiChartMode == 1;
    if (grouped) {
        m_group = new QButtonGroup(this);
        m_group->setExclusive(true);
    }
    for (int code = 0; code < 128; ++code) {
        auto* b = new QToolButton(tlbASCII);
        // A button's text takes "&" as the mark of its access key: doubled,
        // the "&" key shows its own character (and no key has an access key).
        b->setText(AsciiButtonCaption(code).replace(QLatin1Char('&'), QStringLiteral("&&")));
        b->setToolTip(AsciiButtonToolTip(code));
        b->setAutoRaise(false);
        // Buttons take no focus, so typing keeps going to the text box.
        b->setFocusPolicy(Qt::NoFocus);
        b->setCheckable(grouped);
        if (m_group)
            m_group->addButton(b, code + 1);
        const int n = code + 1;
        // n is captured by value so that each button reports its own number.
        connect(b, &QToolButton::clicked, this, [this, n] { tlbASCII_ButtonClick(n); });
        // Sixteen columns: code 65 lands in row 4, column 1.
        grid->addWidget(b, code / 16, code % 16);
        m_buttons << b;
    }

    txtAsciiCode = new QLineEdit(this);
    txtAsciiCode->setObjectName(QStringLiteral("txtAsciiCode"));
    BtnCpy2ClipBoard = new QPushButton(QStringLiteral("Co&py"), this);
    BtnCpy2ClipBoard->setObjectName(QStringLiteral("BtnCpy2ClipBoard"));
    BtnClear = new QPushButton(QStringLiteral("&Clear"), this);
    BtnClear->setObjectName(QStringLiteral("BtnClear"));
    cmdOK = new QPushButton(QStringLiteral("E&xit"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    // None of the push buttons is auto-default, so Enter in the text box does not press Copy,
    // Clear or Exit.
    for (QPushButton* b : {BtnCpy2ClipBoard, BtnClear, cmdOK})
        b->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(txtAsciiCode, 1);
    row->addWidget(BtnCpy2ClipBoard);
    row->addWidget(BtnClear);
    row->addWidget(cmdOK);
    auto* top = new QVBoxLayout(this);
    top->addWidget(tlbASCII);
    top->addLayout(row);

    connect(BtnCpy2ClipBoard, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(txtAsciiCode->text()); });
    connect(BtnClear, &QPushButton::clicked, this, [this] { txtAsciiCode->clear(); });
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    // The window sees every key before the focused control.
    installEventFilter(this);
    // Only the children that exist now get the filter; widgets added later would not.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// Always appends at the end, whatever the cursor position or selection.
void frmASCII::Append(const QString& text) { txtAsciiCode->setText(txtAsciiCode->text() + text); }

void frmASCII::tlbASCII_ButtonClick(int n)
{
    // Numbers outside 1 to 128 are ignored.
    if (n < 1 || n > 128)
        return;
    Append(AsciiButtonText(n - 1));
}

bool frmASCII::eventFilter(QObject* watched, QEvent* e)
{
    // A key a child leaves alone travels on to its parent as the same event:
    // it counts once.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Events live on the stack: the address alone may come back for the next key.
        const LastKey seen{e, k->key(), k->modifiers(), k->timestamp()};
        // The same event at the same address with the same key, modifiers and timestamp was
        // already handled lower down, so nothing is appended twice.
        if (seen == m_lastKey)
            return QDialog::eventFilter(watched, e);
        m_lastKey = seen;
        const int code = KeyCharCode(k);
        // Printable characters are left for the text box to type; only control codes are turned
        // into escapes here.
        if (code >= 0 && isControl(code)) {
            Append(QLatin1Char('\\') + ToHex2(code));
            // Consumed only for Backspace, Ctrl+Backspace, Escape and the delete-line key;
            // returning true stops the event before the text box or the dialog handles it.
            if (EscapeIsWholeEffect(k))
                return true;
        }
        // Otherwise not consumed: the focused control handles the key as usual.
    } else if (e->type() == QEvent::KeyRelease) {
        // A release ends the press, so the next identical press counts anew.
        m_lastKey = {};
    }
    return QDialog::eventFilter(watched, e);
}
