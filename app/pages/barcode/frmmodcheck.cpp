/*
 * Builds the five user-defined mod-check groups and binds each control to the working-set entry
 * whose name ModCheckTargetOf maps onto it. A load walks gParams in order. Each MODCHK name
 * becomes a check number and a part, ControlOf finds the matching control, and the binding uses
 * ShowValue to display the stored text and ControlText to read it back and save it. A name the
 * page cannot place ends the walk and fails the load. Typing is filtered twice: LimitTyping bounds
 * length and range, and eventFilter drops out-of-range characters with a beep, turns Enter into a
 * focus move and selects the text on focus-in. Leaving a divisor box checks it with
 * DivisorAccepted.
 */
#include "pages/barcode/frmmodcheck.h"

#include "common/dialogs.h"
#include "common/pagewidgets.h"
#include "common/valuechecks.h"
#include "common/widgethooks.h"
#include "model/globals.h"
#include "model/numconv.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <optional>

namespace {
// The name endings of a check's parts.
const struct {
    // Endings are matched with endsWith against the upper-cased name. No ending is a suffix of
    // another, so the table order does not change the result.
    const char* end;
    ModCheckPart part;
} kEnds[] = {{"FACTOR", ModCheckPart::Factor}, {"DIVISOR", ModCheckPart::Divisor}, {"REMAIN", ModCheckPart::Remain},
             {"RIGHT", ModCheckPart::Right},   {"WRAP", ModCheckPart::Wrap},       {"ADD", ModCheckPart::Add}};
} // namespace

ModCheckTarget ModCheckTargetOf(const QString& name)
{
    ModCheckTarget t;
    const QString n = name.toUpper();
    // A name without the prefix returns the default target: part None and not bad, which the
    // loader skips.
    if (!n.startsWith(QLatin1String("MODCHK")))
        return t;
    // Only the seventh character is taken as the digit, so "MODCHK3DIVISOR" gives check 4. A name
    // of six characters gets a null QChar, which fails digitOk.
    const QChar digit = n.size() > 6 ? n[6] : QChar();
    const bool digitOk = digit.unicode() >= '0' && digit.unicode() <= '9';
    for (const auto& e : kEnds) {
        if (n.endsWith(QLatin1String(e.end))) {
            // Digits 5 to 9 would give checks 6 to 10, beyond the five groups, so such a name is
            // marked bad rather than skipped.
            if (!digitOk || digit.unicode() - '0' + 1 > 5) {
                t.bad = true;
                return t;
            }
            t.part = e.part;
            t.check = digit.unicode() - '0' + 1;
            return t;
        }
    }
    // A MODCHK name with an unknown ending stays part None when its seventh character is a digit,
    // and is bad when it is not.
    if (!digitOk)
        t.bad = true;
    return t;
}

bool DivisorAccepted(const QString& text)
{
    // Only the exact text "0" passes as zero. Any other text must be read by WholeTextNumber as a
    // number from 1 to 255.
    if (text == QLatin1String("0"))
        return true;
    const auto v = WholeTextNumber(text);
    return v && *v >= 1 && *v <= 255;
}

frmModCheck::frmModCheck(QWidget* parent) : PageForm(staticMetaObject, parent)
{
    for (int k = 1; k <= 5; ++k) {
        // The groups stand 1050 apart starting at 60, so group 5 starts at 4260.
        const int top = 60 + (k - 1) * 1050;
        Frame20[k] = MakeControl<QGroupBox>(this, Element("Frame20", k).constData(), 120, top, 8160, 1005,
                                            QStringLiteral("User Defined %1").arg(k));
        QGroupBox* f = Frame20[k];
        lblFactors[k] =
            MakeControl<QLabel>(f, Element("lblFactors", k).constData(), 150, 330, 780, 255, QStringLiteral("Factors"));
        txtModCkFact[k] =
            MakeControl<QLineEdit>(f, Element("txtModCkFact", k).constData(), 960, 300, 1800, 330, QStringLiteral(" "));
        lblDivisor[k] = MakeControl<QLabel>(f, Element("lblDivisor", k).constData(), 2940, 330, 1500, 255,
                                            QStringLiteral("Divisor: (1-255)"));
        txtModCkDivisor[k] = MakeControl<QLineEdit>(f, Element("txtModCkDivisor", k).constData(), 4500, 300, 720, 330,
                                                    QStringLiteral(" "));
        CheckModCkRemain[k] = MakeControl<QCheckBox>(f, Element("CheckModCkRemain", k).constData(), 150, 645, 1500, 285,
                                                     QStringLiteral("Remain"));
        CheckModCkRight[k] = MakeControl<QCheckBox>(f, Element("CheckModCkRight", k).constData(), 1800, 645, 1500, 285,
                                                    QStringLiteral("Right"));
        CheckModCkWrap[k] = MakeControl<QCheckBox>(f, Element("CheckModCkWrap", k).constData(), 3450, 645, 1500, 285,
                                                   QStringLiteral("Wrap"));
        CheckModCkAdd[k] = MakeControl<QCheckBox>(f, Element("CheckModCkAdd", k).constData(), 5100, 645, 1500, 285,
                                                  QStringLiteral("Add"));
        // Typing only: the factors are digits 1 to 9 (at most 10), the divisor
        // digits 0 to 9 (at most 3); a stored value stays as it is.
        LimitTyping(txtModCkFact[k], 10, u'1', u'9');
        LimitTyping(txtModCkDivisor[k], 3, u'0', u'9');
        // Installed after the limits, so it sees the keys first.
        txtModCkFact[k]->installEventFilter(this);
        txtModCkDivisor[k]->installEventFilter(this);
        // k is captured by value, so each divisor box checks its own group.
        OnFocusLost(txtModCkDivisor[k], [this, k] { txtModCkDivisor_LostFocus(k); });
    }
}

QWidget* frmModCheck::ControlOf(const ModCheckTarget& t) const
{
    // Check 0, which is what a part-None target carries, yields no control, and neither does any
    // check above 5.
    if (t.check < 1 || t.check > 5)
        return nullptr;
    switch (t.part) {
    case ModCheckPart::Factor:
        return txtModCkFact[t.check];
    case ModCheckPart::Divisor:
        return txtModCkDivisor[t.check];
    case ModCheckPart::Remain:
        return CheckModCkRemain[t.check];
    case ModCheckPart::Right:
        return CheckModCkRight[t.check];
    case ModCheckPart::Wrap:
        return CheckModCkWrap[t.check];
    case ModCheckPart::Add:
        return CheckModCkAdd[t.check];
    case ModCheckPart::None:
        break;
    }
    return nullptr;
}

QString frmModCheck::ControlText(QWidget* w)
{
    if (auto* box = qobject_cast<QLineEdit*>(w))
        return box->text();
    if (auto* check = qobject_cast<QCheckBox*>(w))
        return QString::number(int(check->checkState() == Qt::Checked            ? 1
                                   : check->checkState() == Qt::PartiallyChecked ? 2
                                                                                 : 0));
    return {};
}

bool frmModCheck::ShowValue(QWidget* w, const QString& value)
{
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
        box->setText(value);
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        const auto v = WholeTextNumber(value);
        // Any other text leaves the check box unchanged and returns false. A line edit takes any
        // text, and a widget of neither kind returns true.
        if (!v || (*v != 0 && *v != 1 && *v != 2))
            return false;
        ShowCheckState(check, *v == 1 ? Qt::Checked : *v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    }
    return true;
}

bool frmModCheck::DoLoadFormValues()
{
    // Every entry of a check's is bound afresh, in set order, up to a name
    // the page cannot place: of a name that occurs twice the later entry
    // wins, and a check box that cannot show its entry stops the load there.
    bool badName = false;
    for (int i = 0; i < gParams.Count; ++i) {
        const ModCheckTarget t = ModCheckTargetOf(gParams.Names[i]);
        // The break leaves the later entries unbound, but those bound so far still get loaded
        // below.
        if (t.bad) {
            badName = true;
            break;
        }
        QWidget* w = ControlOf(t);
        // Entries of part None, such as names outside MODCHK, get no binding.
        if (!w)
            continue;
        BindCustom(gParams.Names[i], {.show = [w](const QString& stored) { return ShowValue(w, stored); },
                                      .state = [w] { return ControlText(w); },
                                      .save = [w] { return std::optional<QString>(ControlText(w)); },
                                      .watched = {w}})
            .ShowsEntry(i)
            .MustShow();
    }
    // LoadBindings runs even after a bad name, so controls bound before it are still filled.
    // badName only changes the result.
    const bool ok = LoadBindings() && !badName;
    // What the controls show now is what the load showed (the later entry
    // of a name that occurs twice).
    CountControlsAsShown();
    return ok;
}

bool frmModCheck::DoSaveFormValues() { return SaveBindings(); }

bool frmModCheck::eventFilter(QObject* watched, QEvent* e)
{
    // Events for anything other than a line edit go to PageForm unchanged.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return PageForm::eventFilter(watched, e);
    if (e->type() == QEvent::FocusIn) {
        // The whole text is selected for typing over (a factor box only
        // when it holds something).
        static_cast<QObject*>(box)->event(e);
        if (!box->text().isEmpty())
            box->selectAll();
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        focusNextChild(); // Enter moves on as Tab does
        return true;
    }
    const QString text = k->text();
    // Keys without printable text, control characters and Ctrl shortcuts pass through, so editing
    // and copy or paste keys still reach the box.
    if (text.isEmpty() || text[0].unicode() < 32 || (k->modifiers() & Qt::ControlModifier))
        return false;
    // Factor boxes take 1 to 9 and divisor boxes 0 to 9. For example, a "0" typed into a factor
    // box beeps and is dropped.
    const bool isFactor = std::find(txtModCkFact.begin(), txtModCkFact.end(), box) != txtModCkFact.end();
    const char16_t lo = isFactor ? u'1' : u'0';
    const char16_t c = text[0].unicode();
    if (c < lo || c > u'9') {
        QApplication::beep();
        return true; // dropped
    }
    return false;
}

void frmModCheck::txtModCkDivisor_LostFocus(int k)
{
    QLineEdit* box = txtModCkDivisor[k];
    if (DivisorAccepted(box->text()))
        return;
    // The three-digit limit lets "300" be typed. It fails the check, becomes "0" (which
    // DivisorAccepted passes) and gets focus back with its text selected before the message shows.
    box->setText(QStringLiteral("0"));
    box->setFocus();
    box->selectAll();
    MsgBox(QStringLiteral("Divisor must be between 1 and 255."), MsgButtons::Ok, MsgIcon::Information,
           QStringLiteral("Divisor Values"));
}
