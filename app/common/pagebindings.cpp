// The binding kinds behind PageForm's Bind* calls (their load and save run
// in pagebindingsrun.cpp).
#include "common/pageform.h"
#include "common/pagebinding.h"

#include "common/dialogs.h"
#include "model/globals.h"
#include "common/mainservices.h"
#include "common/pagehost.h"
#include "common/pagewidgets.h"
#include "common/valuechecks.h"
#include "common/widgethooks.h"

#include "model/numconv.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace {
// Stores the box's text unchanged. shownText is read back from the box, not copied from stored, so
// that only what changes after the show counts as a change.
struct TextBinding final : PageBinding {
    QLineEdit* box = nullptr;
    QString shownText;
    bool Show(const QString& stored) override
    {
        box->setText(stored);
        shownText = box->text();
        return true;
    }
    QString Changed(const QString&) const override
    {
        return Untouched(box->text() == shownText) ? QString() : box->text();
    }
    void Rebase() override { shownText = box->text(); }
    const QObject* Control() const override { return box; }
};

// show turns the stored text into the box's text, and save turns it back. When save gives nothing,
// the content is refused, and SaveRefused reports it to the save.
struct FormattedTextBinding final : PageBinding {
    QLineEdit* box = nullptr;
    TextToStore save;
    StoredToText show;
    QString shownText;
    mutable bool refused = false;
    bool Show(const QString& stored) override
    {
        box->setText(show ? show(stored) : stored);
        shownText = box->text();
        return true;
    }
    QString Changed(const QString&) const override
    {
        refused = false;
        if (Untouched(box->text() == shownText))
            return {};
        const std::optional<QString> v = save(box->text());
        if (!v) {
            refused = true;
            return {};
        }
        // A null result from save becomes an empty string, because a null string tells
        // SaveBindings that nothing changed.
        return v->isNull() ? QStringLiteral("") : *v;
    }
    bool SaveRefused() const override { return refused; }
    void Saved(const QString& stored) override
    {
        // The box redisplays what was stored, through show, so it shows the stored value in
        // display form and the next comparison starts from there.
        box->setText(show ? show(stored) : stored);
        shownText = box->text();
    }
    void Rebase() override { shownText = box->text(); }
    const QObject* Control() const override { return box; }
};

// Ticked only when the stored text equals on exactly. Any other text, including an empty one,
// unticks the box. The save writes on or off.
struct CheckExactBinding final : PageBinding {
    QCheckBox* box = nullptr;
    QString on, off;
    bool shownChecked = false;
    bool Show(const QString& stored) override
    {
        const bool checked = stored == on;
        box->setChecked(checked);
        emit box->clicked(checked); // a value set by code runs the click handler too
        shownChecked = checked;
        return true;
    }
    QString Changed(const QString&) const override
    {
        const bool checked = box->isChecked();
        return Untouched(checked == shownChecked) ? QString() : (checked ? on : off);
    }
    void Rebase() override { shownChecked = box->isChecked(); }
    const QObject* Control() const override { return box; }
};

// The item is chosen with SelectComboValue under rule. The value stored is the item's index as
// text, so the third item stores "2".
struct ComboBinding final : PageBinding {
    QComboBox* box = nullptr;
    ComboRule rule = ComboRule::Exact;
    int shownIndex = -1;
    bool Show(const QString& stored) override
    {
        if (!SelectComboValue(box, stored, rule))
            return false;
        shownIndex = box->currentIndex();
        return true;
    }
    QString Changed(const QString&) const override
    {
        const int i = box->currentIndex();
        // With no item selected (index -1), nothing is stored.
        return (i < 0 || Untouched(i == shownIndex)) ? QString() : QString::number(i);
    }
    void Rebase() override { shownIndex = box->currentIndex(); }
    const QObject* Control() const override { return box; }
    // Clears the selection, and records -1 as shown so that any later pick counts as a change.
    bool ShowNone() override
    {
        box->setCurrentIndex(-1);
        shownIndex = -1;
        return true;
    }
};

// values[i] is the stored text of item i. A stored value is matched exactly first, then by number.
struct ComboValuesBinding final : PageBinding {
    QComboBox* box = nullptr;
    QStringList values;
    int shownIndex = -1;
    bool Show(const QString& stored) override
    {
        int index = values.indexOf(stored);
        if (index < 0) {
            // "05" shows the item of "5"
            const auto v = WholeTextNumber(stored);
            for (int i = 0; v && i < values.size() && index < 0; ++i) {
                const auto w = WholeTextNumber(values[i]);
                if (w && *w == *v)
                    index = i;
            }
        }
        // The match must also be an item of the box: a values entry past the box's last item fails
        // the show.
        if (index < 0 || index >= box->count())
            return false;
        box->setCurrentIndex(index);
        // Raises activated as a user pick would, so that handlers connected to it run for a value
        // set by code too.
        emit box->activated(index);
        shownIndex = index;
        return true;
    }
    QString Changed(const QString&) const override
    {
        const int i = box->currentIndex();
        // An item that has no entry in values stores nothing.
        return (i < 0 || Untouched(i == shownIndex) || i >= values.size()) ? QString() : values[i];
    }
    void Rebase() override { shownIndex = box->currentIndex(); }
    const QObject* Control() const override { return box; }
    bool ShowNone() override
    {
        box->setCurrentIndex(-1);
        shownIndex = -1;
        return true;
    }
};

struct CheckBinding final : PageBinding {
    QCheckBox* box = nullptr;
    int64_t mask = 0; // 0: the whole value is 0 or 1
    bool shownChecked = false;
    bool Show(const QString& stored) override
    {
        const auto v = WholeTextNumber(stored);
        // Only whole numbers up to 9e15 in size are read, so the cast to int64 is exact. "1.5" and
        // "abc" fail the show.
        if (!v || *v != std::trunc(*v) || std::fabs(*v) > 9.0e15)
            return false;
        const auto n = static_cast<int64_t>(*v);
        bool on = false;
        if (mask == 0) {
            // Without a mask, a stored "2" fails the show instead of being read as ticked.
            if (n != 0 && n != 1)
                return false;
            on = n == 1;
        } else {
            on = HasBits(n, mask);
        }
        box->setChecked(on);
        emit box->clicked(on); // a value set by code runs the click handler too
        shownChecked = on;
        return true;
    }
    QString Changed(const QString& stored) const override
    {
        const bool on = box->isChecked();
        if (Untouched(on == shownChecked))
            return {};
        if (mask == 0)
            return on ? QStringLiteral("1") : QStringLiteral("0");
        // Another check box of the same value may have saved before: start
        // from what is stored now.
        const auto v = WholeTextNumber(stored);
        // An unreadable stored value starts from 0.
        const int64_t now = v ? static_cast<int64_t>(*v) : 0;
        return QString::number(WithBits(now, mask, on));
    }
    void Rebase() override { shownChecked = box->isChecked(); }
    const QObject* Control() const override { return box; }
};

// indexOf maps the stored text to an item, and valueOf maps the picked item back to the text to
// store.
struct MappedComboBinding final : PageBinding {
    QComboBox* box = nullptr;
    std::function<std::optional<int>(const QString&)> indexOf;
    std::function<QString(int)> valueOf;
    int shownIndex = -1;
    bool Show(const QString& stored) override
    {
        const auto index = indexOf(stored);
        // Index -1 is accepted and shows no item. Nothing, an index below -1, or an index past the
        // last item fails the show.
        if (!index || *index < -1 || *index >= box->count())
            return false;
        box->setCurrentIndex(*index);
        emit box->activated(*index);
        shownIndex = *index;
        return true;
    }
    QString Changed(const QString&) const override
    {
        const int i = box->currentIndex();
        return (i < 0 || Untouched(i == shownIndex)) ? QString() : valueOf(i);
    }
    void Rebase() override { shownIndex = box->currentIndex(); }
    const QObject* Control() const override { return box; }
};

// buttons[i] stands for values[i]. The group stores the number of its checked button.
struct OptionValuesBinding final : PageBinding {
    QList<QAbstractButton*> buttons;
    QList<int> values;
    int shownIndex = -1; // -1: no button selected when shown
    // The first checked button counts, and null entries are skipped. -1 means none is checked.
    int Checked() const
    {
        for (int i = 0; i < buttons.size(); ++i) {
            if (buttons[i] && buttons[i]->isChecked())
                return i;
        }
        return -1;
    }
    bool Show(const QString& stored) override
    {
        // The stored text is read by its leading number: "2abc" selects the button for 2, and
        // unreadable text reads as 0. "2.5" matches no button, because the comparison is exact.
        const double v = LeadingNumber(stored);
        for (int i = 0; i < values.size() && i < buttons.size(); ++i) {
            if (buttons[i] && double(values[i]) == v) {
                buttons[i]->setChecked(true);
                emit buttons[i]->clicked(true);
                shownIndex = i;
                return true;
            }
        }
        // No button stands for it: the group stays as it is, the value is kept.
        shownIndex = Checked();
        // The show never fails, so a value with no button stays stored until the user picks one.
        return true;
    }
    QString Changed(const QString&) const override
    {
        const int i = Checked();
        return (i < 0 || Untouched(i == shownIndex) || i >= values.size()) ? QString() : QString::number(values[i]);
    }
    void Rebase() override { shownIndex = Checked(); }
    const QObject* Control() const override { return buttons.value(0); }
};

// The leading number is floored before it is compared with zero. "0.7" counts as zero, "-0.3"
// floors to -1 and does not, and empty text reads as 0.
struct CheckZeroBinding final : PageBinding {
    QCheckBox* box = nullptr;
    bool tickedOnZero = true;
    bool shownChecked = false;
    bool Show(const QString& stored) override
    {
        const bool zero = std::floor(LeadingNumber(stored)) == 0;
        const bool on = zero == tickedOnZero;
        box->setChecked(on);
        emit box->clicked(on);
        shownChecked = on;
        return true;
    }
    QString Changed(const QString&) const override
    {
        const bool on = box->isChecked();
        if (Untouched(on == shownChecked))
            return {};
        // Only "0" or "1" is written, so a stored 5 becomes "1" once the box is changed.
        return (on == tickedOnZero) ? QStringLiteral("0") : QStringLiteral("1");
    }
    void Rebase() override { shownChecked = box->isChecked(); }
    const QObject* Control() const override { return box; }
};

// The stored values 0, 1 and 2 stand for unchecked, checked and partly checked.
struct CheckStateBinding final : PageBinding {
    QCheckBox* box = nullptr;
    Qt::CheckState shownState = Qt::Unchecked;
    bool Show(const QString& stored) override
    {
        const auto v = WholeTextNumber(stored);
        const auto n = v ? ToInt32(*v) : std::nullopt;
        // The number is rounded first: "1.6" reads as 1.6, rounds to 2 and shows as partly
        // checked. "3" and "-1" fail the show.
        if (!n || *n < 0 || *n > 2)
            return false;
        const Qt::CheckState state = *n == 0 ? Qt::Unchecked : *n == 1 ? Qt::Checked : Qt::PartiallyChecked;
        ShowCheckState(box, state);
        shownState = state;
        return true;
    }
    QString Changed(const QString&) const override
    {
        const Qt::CheckState state = box->checkState();
        if (Untouched(state == shownState))
            return {};
        return QString::number(state == Qt::Unchecked ? 0 : state == Qt::Checked ? 1 : 2);
    }
    void Rebase() override { shownState = box->checkState(); }
    const QObject* Control() const override { return box; }
};

struct CheckLeadingBinding final : PageBinding {
    QCheckBox* box = nullptr;
    int64_t mask = 0;
    bool shownChecked = false;
    bool Show(const QString& stored) override
    {
        // Reads the leading number rounded to int32, so "5 kb" reads as 5. Unreadable text reads
        // as 0 and still shows. Only a number outside the int32 range fails.
        const auto n = LeadingInt32(stored);
        if (!n)
            return false;
        const bool on = HasBits(*n, mask);
        box->setChecked(on);
        shownChecked = on;
        return true;
    }
    QString Changed(const QString& stored) const override
    {
        const bool on = box->isChecked();
        if (Untouched(on == shownChecked))
            return {};
        // Another box of the same value may have saved before: start from
        // what is stored now.
        return QString::number(WithBits(LeadingInt32(stored).value_or(0), mask, on));
    }
    void Rebase() override { shownChecked = box->isChecked(); }
    const QObject* Control() const override { return box; }
};

// The control is given as functions: show, state, save and an optional saved. A change is found by
// comparing state() with the state recorded at the show. There is no Control(), so ValueToSave
// never finds this binding.
struct CustomBinding final : PageBinding {
    CustomControl c;
    QString shownState;
    mutable bool refused = false;
    bool Show(const QString& stored) override
    {
        if (!c.show(stored))
            return false;
        shownState = c.state();
        return true;
    }
    QString Changed(const QString&) const override
    {
        refused = false;
        if (Untouched(c.state() == shownState))
            return {};
        const std::optional<QString> v = c.save();
        if (!v) {
            refused = true;
            return {};
        }
        // As in FormattedTextBinding, a null result is stored as an empty string so that it is not
        // read as untouched.
        return v->isNull() ? QStringLiteral("") : *v;
    }
    bool SaveRefused() const override { return refused; }
    void Saved(const QString& stored) override
    {
        if (c.saved)
            c.saved(stored);
        Rebase();
    }
    void Rebase() override { shownState = c.state(); }
};

// The user's own action on a bound control marks its binding acted. Code
// raises the same signals while a page loads (a value set by code runs the
// click handler); those are not the user's.
void NoteActs(PageForm* page, QObject* context, PageBinding* b, const QList<QWidget*>& controls)
{
    for (QWidget* w : controls)
        OnUserAct(w, context, [page, b] { b->acted = b->acted || !page->Loading(); });
}
// Turns each form of control into the list of widgets whose user actions are noted.
QList<QWidget*> Widgets(QWidget* control) { return {control}; }
QList<QWidget*> Widgets(const QList<QWidget*>& controls) { return controls; }
QList<QWidget*> Widgets(const QList<QAbstractButton*>& buttons)
{
    QList<QWidget*> out;
    for (QAbstractButton* b : buttons)
        out << b;
    return out;
}
} // namespace

// The page owns each binding in m_bindings, and the caller gets a plain pointer to it. pattern is
// kept, and name is resolved again at each load.
template <class B, class W>
B* PageForm::AddBinding(W control, const QString& name)
{
    auto b = std::make_unique<B>();
    B* raw = b.get();
    raw->pattern = name;
    QObject* context = this;
    // A binding made during a load gets its own notes owner, so the next load, which drops
    // madeAtLoad, drops its notes too.
    if (Loading()) {
        raw->madeAtLoad = std::make_unique<QObject>();
        context = raw->madeAtLoad.get(); // its notes go with it
    }
    m_bindings.push_back(std::move(b));
    NoteActs(this, context, raw, Widgets(control));
    return raw;
}

BindingRef PageForm::BindText(QLineEdit* box, const QString& name)
{
    auto* b = AddBinding<TextBinding>(box, name);
    b->box = box;
    return {this, b};
}

BindingRef PageForm::BindText(QLineEdit* box, const QString& name, TextToStore save, StoredToText show)
{
    auto* b = AddBinding<FormattedTextBinding>(box, name);
    b->box = box;
    // Without a save function, any typed text is stored as it is.
    b->save = save ? std::move(save) : TextToStore([](const QString& t) { return std::optional<QString>(t); });
    b->show = std::move(show);
    return {this, b};
}

BindingRef PageForm::BindCheckExact(QCheckBox* box, const QString& name, const QString& on, const QString& off)
{
    auto* b = AddBinding<CheckExactBinding>(QList<QAbstractButton*>{box}, name);
    b->box = box;
    b->on = on;
    b->off = off;
    return {this, b};
}

BindingRef PageForm::BindCombo(QComboBox* box, const QString& name, ComboRule rule)
{
    auto* b = AddBinding<ComboBinding>(box, name);
    b->box = box;
    b->rule = rule;
    return {this, b};
}

BindingRef PageForm::BindComboValues(QComboBox* box, const QString& name, const QStringList& values)
{
    auto* b = AddBinding<ComboValuesBinding>(box, name);
    b->box = box;
    b->values = values;
    return {this, b};
}

// Mask 0 means the whole value is 0 or 1.
BindingRef PageForm::BindCheck(QCheckBox* box, const QString& name) { return BindCheck(box, name, 0); }

BindingRef PageForm::BindCheck(QCheckBox* box, const QString& name, int64_t mask)
{
    auto* b = AddBinding<CheckBinding>(QList<QAbstractButton*>{box}, name);
    b->box = box;
    b->mask = mask;
    return {this, b};
}

BindingRef PageForm::BindCheckState(QCheckBox* box, const QString& name)
{
    auto* b = AddBinding<CheckStateBinding>(QList<QAbstractButton*>{box}, name);
    b->box = box;
    return {this, b};
}

BindingRef PageForm::BindCheckLeading(QCheckBox* box, const QString& name, int64_t mask)
{
    auto* b = AddBinding<CheckLeadingBinding>(QList<QAbstractButton*>{box}, name);
    b->box = box;
    b->mask = mask;
    return {this, b};
}

BindingRef PageForm::BindComboMapped(QComboBox* box, const QString& name,
                                     std::function<std::optional<int>(const QString&)> indexOf,
                                     std::function<QString(int)> valueOf)
{
    auto* b = AddBinding<MappedComboBinding>(box, name);
    b->box = box;
    b->indexOf = std::move(indexOf);
    b->valueOf = std::move(valueOf);
    return {this, b};
}

BindingRef PageForm::BindOptionValues(const QList<QAbstractButton*>& buttons, const QString& name,
                                      const QList<int>& values)
{
    auto* b = AddBinding<OptionValuesBinding>(buttons, name);
    b->buttons = buttons;
    b->values = values;
    return {this, b};
}

BindingRef PageForm::BindCheckZero(QCheckBox* box, const QString& name, bool tickedOnZero)
{
    auto* b = AddBinding<CheckZeroBinding>(QList<QAbstractButton*>{box}, name);
    b->box = box;
    b->tickedOnZero = tickedOnZero;
    return {this, b};
}

BindingRef PageForm::BindCustom(const QString& name, CustomControl control)
{
    auto* b = AddBinding<CustomBinding>(control.watched, name);
    // userValueReplaces is read before control is moved into the binding.
    b->userValueReplaces = control.userValueReplaces;
    b->c = std::move(control);
    return {this, b};
}

// When loadIf gives false, the load leaves the control as it is and does not try it. When saveIf
// gives false, the save skips the binding, and ValueToSave gives the stored value. A null binding
// leaves the call with no effect, and the ref is returned for chaining.
BindingRef BindingRef::When(std::function<bool()> loadIf, std::function<bool()> saveIf) const
{
    if (m_binding) {
        m_binding->loadIf = std::move(loadIf);
        m_binding->saveIf = std::move(saveIf);
    }
    return *this;
}

// LoadBindings then returns false at this binding when its value cannot be shown, and the bindings
// after it are not tried.
BindingRef BindingRef::MustShow() const
{
    if (m_binding)
        m_binding->mustShow = true;
    return *this;
}

// Each entry of the name is shown in set order, so the control ends up showing the last. The save
// writes one value to every entry.
BindingRef BindingRef::EveryEntry() const
{
    if (m_binding)
        m_binding->everyEntry = true;
    return *this;
}

// The index is a position in gParams. An index at or past Count shows empty text.
BindingRef BindingRef::AtEntry(int index) const
{
    if (m_binding)
        m_binding->entry = index;
    return *this;
}

// When Show fails, ShowNone is tried. Only the two plain combo bindings can clear their selection;
// for the others ShowNone gives false, so the show still fails.
BindingRef BindingRef::ShowsNone() const
{
    if (m_binding)
        m_binding->showsNone = true;
    return *this;
}

// Has no effect while the page loads. Otherwise it marks the binding acted and, for a binding
// whose value the user's action replaces, counts the unshown value as shown.
void BindingRef::NoteAct() const
{
    if (m_page && m_binding)
        m_page->NoteBindingAct(*m_binding);
}

// Clears shown and acted, resolves the name again and shows the value again. Whether the show
// succeeded is not returned.
void BindingRef::Reload() const
{
    if (m_page && m_binding)
        m_page->ReloadBinding(*m_binding);
}
