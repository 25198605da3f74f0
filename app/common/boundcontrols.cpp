#include "common/boundcontrols.h"

#include "common/pagewidgets.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <type_traits>

namespace {
// A text box: its state is its text. After a save it shows the stored form of
// what it saved ("0012" typed, "12" stored and shown).
struct TextBox {
    using State = QString;
    static constexpr bool kShowsSavedForm = true;
    QLineEdit* box;
    int Items() const { return 0; }
    bool CanShow(const QString&) const { return true; }
    void Show(const QString& text) const { box->setText(text); }
    QString Now() const { return box->text(); }
    bool Nothing(const QString&) const { return false; }
    QObject* Control() const { return box; }
    QList<QWidget*> Watched() const { return {box}; }
};

// A check box: its state is its check state (grayed only where the rule shows it).
struct CheckBox {
    using State = Qt::CheckState;
    static constexpr bool kShowsSavedForm = false;
    QCheckBox* box;
    int Items() const { return 0; }
    bool CanShow(Qt::CheckState) const { return true; }
    void Show(Qt::CheckState state) const
    {
        ShowCheckState(box, state);
        emit box->clicked(box->isChecked()); // a value set by code runs the click handler too
    }
    Qt::CheckState Now() const { return box->checkState(); }
    bool Nothing(Qt::CheckState) const { return false; }
    QObject* Control() const { return box; }
    QList<QWidget*> Watched() const { return {box}; }
};

// A list: its state is the index of its item, -1 none.
struct ListBox {
    using State = int;
    static constexpr bool kShowsSavedForm = false;
    QComboBox* box;
    int Items() const { return box->count(); }
    bool CanShow(int item) const { return item >= -1 && item < box->count(); }
    void Show(int item) const
    {
        box->setCurrentIndex(item);
        emit box->activated(item); // as a pick: the click handler runs, also on the item selected already
    }
    int Now() const { return box->currentIndex(); }
    bool Nothing(int item) const { return item < 0; }
    QObject* Control() const { return box; }
    QList<QWidget*> Watched() const { return {box}; }
};

// An option-button group: its state is the index of the selected button, -1
// none. An exclusive group cannot show "none": it then stays as it was.
struct OptionGroup {
    using State = int;
    static constexpr bool kShowsSavedForm = false;
    QList<QAbstractButton*> buttons;
    int Items() const { return int(buttons.size()); }
    bool CanShow(int button) const { return button >= -1 && button < buttons.size(); }
    void Show(int button) const
    {
        QAbstractButton* b = button >= 0 ? buttons[button] : nullptr;
        if (!b)
            return;
        b->setChecked(true);
        emit b->clicked(true);
    }
    int Now() const
    {
        for (int i = 0; i < buttons.size(); ++i) {
            if (buttons[i] && buttons[i]->isChecked())
                return i;
        }
        return -1;
    }
    bool Nothing(int button) const { return button < 0; }
    QObject* Control() const { return buttons.value(0); }
    QList<QWidget*> Watched() const
    {
        QList<QWidget*> out;
        for (QAbstractButton* b : buttons)
            out << b;
        return out;
    }
};

// A control of one of the kinds above joined with its value rule.
template <class Adapter>
class RuledControl final : public BoundControl {
public:
    using State_ = typename Adapter::State;
    RuledControl(Adapter a, ValueRule<State_> rule) : m_a(std::move(a)), m_rule(std::move(rule)) {}

    bool Show(const QString& stored) override
    {
        const std::optional<State_> state = m_rule.show(stored, m_a.Items());
        if (!state || !m_a.CanShow(*state))
            return false;
        m_a.Show(*state);
        return true;
    }
    QVariant State() const override
    {
        if constexpr (std::is_enum_v<State_>)
            return int(m_a.Now());
        else
            return QVariant::fromValue(m_a.Now());
    }
    bool ShowsNothing() const override { return m_a.Nothing(m_a.Now()); }
    std::optional<QString> ToStore(const QString& stored) const override { return m_rule.store(m_a.Now(), stored); }
    void Saved(const QString& value) override
    {
        if constexpr (Adapter::kShowsSavedForm) {
            const std::optional<State_> state = m_rule.show(value, m_a.Items());
            if (state && *state != m_a.Now())
                m_a.Show(*state);
        }
    }
    const QObject* Control() const override { return m_a.Control(); }
    QList<QWidget*> Watched() const override { return m_a.Watched(); }

private:
    Adapter m_a;
    ValueRule<State_> m_rule;
};

class CustomBound final : public BoundControl {
public:
    explicit CustomBound(CustomControl c) : m_c(std::move(c)) {}
    bool Show(const QString& stored) override { return m_c.show(stored); }
    QVariant State() const override { return m_c.state(); }
    std::optional<QString> ToStore(const QString&) const override { return m_c.save(); }
    void Saved(const QString& value) override
    {
        if (m_c.saved)
            m_c.saved(value);
    }
    const QObject* Control() const override { return nullptr; }
    QList<QWidget*> Watched() const override { return m_c.watched; }
    bool UserValueReplaces() const override { return m_c.userValueReplaces; }

private:
    CustomControl m_c;
};
} // namespace

std::unique_ptr<BoundControl> MakeBoundControl(QLineEdit* box, TextRule rule)
{
    return std::make_unique<RuledControl<TextBox>>(TextBox{box}, std::move(rule));
}

std::unique_ptr<BoundControl> MakeBoundControl(QCheckBox* box, CheckRule rule)
{
    return std::make_unique<RuledControl<CheckBox>>(CheckBox{box}, std::move(rule));
}

std::unique_ptr<BoundControl> MakeBoundControl(QComboBox* box, ListRule rule)
{
    return std::make_unique<RuledControl<ListBox>>(ListBox{box}, std::move(rule));
}

std::unique_ptr<BoundControl> MakeBoundControl(const QList<QAbstractButton*>& buttons, ListRule rule)
{
    return std::make_unique<RuledControl<OptionGroup>>(OptionGroup{buttons}, std::move(rule));
}

std::unique_ptr<BoundControl> MakeBoundControl(CustomControl control)
{
    return std::make_unique<CustomBound>(std::move(control));
}
