#include "common/valuechecks.h"

#include "common/controlkeys.h"
#include "common/dialogs.h"
#include "model/numconv.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QEvent>
#include <QValidator>
#include <QDesktopServices>
#include <QUrl>

int16_t GetCheckedIndex(const QList<QAbstractButton*>& buttons)
{
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i] && buttons[i]->isChecked())
            return static_cast<int16_t>(i);
    }
    return 0;
}

bool CheckRange(const QString& text, double min, double max)
{
    const double v = LeadingNumber(text);
    if (v < min || v > max) {
        MsgBox(text + QStringLiteral(" is out of range."), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Error"));
        return false;
    }
    return true;
}

QString KeepChars(const QString& text, uint8_t lo, uint8_t hi)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u <= 0xFF && u >= lo && u <= hi)
            out.append(c);
    }
    return out;
}

QString LinkText(const QString& typed, bool escapes)
{
    QString out;
    out.reserve(typed.size());
    for (const QChar c : typed) {
        const char16_t u = c.unicode();
        if (u >= 32 && u <= 126)
            out.append(c);
        else if (escapes && (u < 32 || u == 127))
            out.append(ControlCharEscape(u));
    }
    return out;
}

bool BreaksCommandLine(const QString& text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.unicode() == 0)
            return true;
    }
    return false;
}

bool ShowHelpTopic(QWidget* owner, const QString& helpFile, int context)
{
    Q_UNUSED(owner);
    Q_UNUSED(context); // the viewer opens the file at its start page
    return QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}

namespace {
// A validator that judges only what the user does to the box, against the
// text the box held before: a stored value set by code is never cut, and one
// over the limit can be edited down but not lengthened. Qt asks the validator
// about text set by code too, so the box's user events mark the judged ones.
class TypingLimit final : public QValidator {
public:
    TypingLimit(QLineEdit* box, int maxChars, char16_t lo, char16_t hi)
        : QValidator(box), m_last(box->text()), m_max(maxChars), m_lo(lo), m_hi(hi)
    {
        // textChanged comes after the judgement: m_last is the text before.
        connect(box, &QLineEdit::textChanged, this, [this](const QString& t) { m_last = t; });
        box->installEventFilter(this);
    }

    void SetMax(int maxChars) { m_max = maxChars; }

    State validate(QString& input, int& pos) const override
    {
        if (!m_userEvent || input == m_last)
            return Acceptable;
        TakeWhatFits(input, pos);
        if (input == m_last)
            return Acceptable; // nothing of what came in was taken
        if (Outside(input) > Outside(m_last))
            return Invalid;
        return Acceptable;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::ContextMenu:
            // Typed or pasted from the keyboard or the box's menu: it lands
            // on the selection, or at the cursor.
            m_landing = Landing(static_cast<QLineEdit*>(watched));
            [[fallthrough]];
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease: {
            // Run the event here so that the edit it makes is judged.
            m_userEvent = true;
            watched->event(e);
            m_userEvent = false;
            m_landing = {};
            return true;
        }
        default:
            return false;
        }
    }

private:
    // Where an edit replaces the text before: [start, end).
    struct Span {
        qsizetype start = -1;
        qsizetype end = -1;
    };
    static Span Landing(const QLineEdit* box)
    {
        if (!box->hasSelectedText())
            return {box->cursorPosition(), box->cursorPosition()};
        return {box->selectionStart(), box->selectionStart() + box->selectionLength()};
    }

    // The part of input the user put in, as the text's head and tail kept
    // from the text before: where the edit landed when that is known and
    // input agrees with it, otherwise the longest start and end that input
    // still shares with the text before.
    void KeptEnds(const QString& input, qsizetype& head, qsizetype& tail) const
    {
        if (m_landing.start >= 0 && m_landing.end <= m_last.size()) {
            head = m_landing.start;
            tail = m_last.size() - m_landing.end;
            if (head + tail <= input.size() && input.startsWith(QStringView(m_last).left(head))
                && input.endsWith(QStringView(m_last).right(tail)))
                return;
        }
        const qsizetype common = qMin(input.size(), m_last.size());
        head = 0;
        while (head < common && input[head] == m_last[head])
            ++head;
        tail = 0;
        while (tail < common - head && input[input.size() - 1 - tail] == m_last[m_last.size() - 1 - tail])
            ++tail;
    }

    // Only what the user put in is judged, so characters of a stored value
    // stay as they are. Of that, the box takes what the command link carries
    // (see LinkText), each character whole (a control character as its whole
    // escape), from the start for as long as it fits: the text may not grow
    // past the limit, or past its own length when it was longer already. A
    // paste longer than the room left is cut there, as typing stops there.
    void TakeWhatFits(QString& input, int& pos) const
    {
        qsizetype head = 0;
        qsizetype tail = 0;
        KeptEnds(input, head, tail);
        const QString added = input.mid(head, input.size() - head - tail);
        const bool escapes = TakesEscapes(qobject_cast<const QLineEdit*>(parent()));
        const qsizetype room = qMax<qsizetype>(m_max, m_last.size()) - head - tail;
        QString taken;
        for (const QChar c : added) {
            const QString one = LinkText(QString(c), escapes);
            if (taken.size() + one.size() > room)
                break;
            taken += one;
        }
        if (taken == added)
            return;
        input = input.left(head) + taken + input.right(tail);
        pos = int(head + taken.size());
    }

    int Outside(const QString& text) const
    {
        int n = 0;
        for (const QChar c : text) {
            if (c.unicode() < m_lo || c.unicode() > m_hi)
                ++n;
        }
        return n;
    }

    QString m_last;
    bool m_userEvent = false;
    Span m_landing;
    int m_max;
    char16_t m_lo;
    char16_t m_hi;
};
} // namespace

void LimitTyping(QLineEdit* box, int maxChars, char16_t lo, char16_t hi)
{
    if (!box)
        return;
    box->setMaxLength(32767); // never cut by length: the validator limits typing
    box->setValidator(new TypingLimit(box, maxChars, lo, hi));
}

void SetTypingLimit(QLineEdit* box, int maxChars)
{
    if (!box)
        return;
    auto* limit = dynamic_cast<const TypingLimit*>(box->validator());
    if (!limit) {
        LimitTyping(box, maxChars);
        return;
    }
    const_cast<TypingLimit*>(limit)->SetMax(maxChars);
}

QString ClampLeadingNumber(const QString& text, int lo, int hi)
{
    if (LeadingNumber(text) > hi)
        return QString::number(hi);
    if (LeadingNumber(text) < lo)
        return QString::number(lo);
    return text;
}
