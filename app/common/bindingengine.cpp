#include "common/bindingengine.h"

#include "common/boundcontrols.h"
#include "common/widgethooks.h"
#include "model/globals.h"

#include <QList>
#include <QObject>
#include <QPair>

#include <algorithm>

// One stored value bound to one control.
struct Binding {
    QString pattern; // as bound
    QString name;    // as resolved by the latest load
    std::unique_ptr<BoundControl> control;
    // What the control showed (at the load, or the latest save): a control
    // that shows something else was moved, by the user or a page rule.
    QVariant shownState;
    // The one "shown" fact of the guard: the number of the load in which the
    // control showed the stored value (or the user's value replaced it).
    int shownIn = -1;
    bool tried = false; // the latest LoadBindings tried to show it
    // The user picked, typed or clicked in the control since the latest load
    // or save: the save writes what it shows, also when that is what it showed.
    bool acted = false;
    bool madeAtLoad = false; // the next load drops it (the page makes it afresh)
    bool mustShow = false;
    bool everyEntry = false;
    bool storesAtOnce = false;
    int entry = -1; // >= 0: shows that entry of the set, not the first of its name
    std::function<bool()> loadIf, saveIf;
    std::function<std::optional<QString>()> savesInstead;
    QList<QPair<QString, std::function<QString()>>> alsoStores;
    // The connections that note the user's actions go with the binding.
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
};

namespace {
// The stored values the binding shows at a load: the first entry of its name
// (a name the set lacks reads as the empty text), every entry in set order,
// or the one entry it was bound to.
QStringList EntriesToShow(const Binding& b)
{
    if (b.entry >= 0)
        return {b.entry < gParams.Count ? gParams.Values[b.entry] : QString()};
    if (!b.everyEntry)
        return {GetParamValue(b.name, gParams)};
    QStringList out;
    for (int i : ParamIndexes(b.name, gParams))
        out << gParams.Values[i];
    if (out.isEmpty())
        out << QString();
    return out;
}

// The stored value the binding's control shows: of a name that occurs twice
// the first entry, or the later for a binding that shows every entry. A value
// of some bits starts from it.
QString ShownEntry(const Binding& b) { return EntriesToShow(b).last(); }

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
} // namespace

BindingEngine::BindingEngine(std::function<QString(const QString&)> resolve)
    : m_resolve(std::move(resolve)), m_alive(std::make_shared<int>(0))
{
}

BindingEngine::~BindingEngine() = default;

// ---------------------------------------------------------------- bookkeeping

bool BindingEngine::Shown(const Binding& b) const { return b.shownIn == m_load && m_load > 0; }

void BindingEngine::NoteUsed(const QString& name) const { m_namesUsed.insert(name.toUpper()); }

void BindingEngine::BeginLoad()
{
    m_loading = true;
    ++m_load; // what the latest load showed no longer counts
    m_bindings.erase(std::remove_if(m_bindings.begin(), m_bindings.end(), [](const auto& b) { return b->madeAtLoad; }),
                     m_bindings.end());
    for (const auto& b : m_bindings)
        b->tried = false;
}

void BindingEngine::EndLoad(bool ok)
{
    m_loading = false;
    m_lastLoadOk = ok;
}

BindingRef BindingEngine::Bind(const QString& name, std::unique_ptr<BoundControl> control)
{
    auto owned = std::make_unique<Binding>();
    Binding* b = owned.get();
    b->pattern = name; // resolved by each load
    b->madeAtLoad = m_loading;
    b->control = std::move(control);
    for (QWidget* w : b->control->Watched())
        OnUserAct(w, b->context.get(), [this, b] { UserActed(*b, false); });
    m_bindings.push_back(std::move(owned));
    return {this, b};
}

bool BindingEngine::WasShown(const QString& name) const
{
    return std::any_of(m_bindings.begin(), m_bindings.end(),
                       [&](const auto& b) { return Shown(*b) && SameName(b->name, name); });
}

bool BindingEngine::AllBindingsShown() const
{
    return std::all_of(m_bindings.begin(), m_bindings.end(), [this](const auto& b) { return !b->tried || Shown(*b); });
}

void BindingEngine::TakeAsShown(Binding& b) { b.shownState = b.control->State(); }

bool BindingEngine::ShowsAsShown(const Binding& b) const { return b.control->State() == b.shownState; }

void BindingEngine::CountControlsAsShown()
{
    for (const auto& b : m_bindings) {
        if (Shown(*b))
            TakeAsShown(*b);
    }
}

QString BindingEngine::StoredValue(const QString& name) const
{
    NoteUsed(name);
    return GetParamValue(name, gParams);
}

bool BindingEngine::WriteEveryEntry(const QString& name, const QString& value)
{
    NoteUsed(name);
    const QList<int> entries = ParamIndexes(name, gParams);
    for (int i : entries)
        gParams.Values[i] = value;
    return !entries.isEmpty();
}

// ---------------------------------------------------------------- load

bool BindingEngine::Show(Binding& b, bool& pageGone)
{
    const std::weak_ptr<int> alive = m_alive;
    NoteUsed(b.name); // the name is read in this load, shown or not
    bool shown = true;
    ++m_showing;
    for (const QString& stored : EntriesToShow(b)) {
        shown = b.control->Show(stored);
        if (alive.expired()) {
            pageGone = true;
            return false;
        }
        if (!shown)
            break;
    }
    --m_showing;
    if (shown) {
        b.shownIn = m_load;
        TakeAsShown(b);
    }
    return shown;
}

bool BindingEngine::LoadBindings()
{
    if (gParams.Count <= 0)
        return false;
    const std::weak_ptr<int> alive = m_alive;
    for (const auto& b : m_bindings) {
        b->shownIn = -1;
        b->tried = false;
        b->acted = false;
        b->name = m_resolve ? m_resolve(b->pattern) : b->pattern;
    }
    // By index: a handler the load runs may bind more.
    for (size_t i = 0; i < m_bindings.size(); ++i) {
        Binding& b = *m_bindings[i];
        if (b.loadIf && !b.loadIf())
            continue; // gated off: the control keeps what it showed
        b.tried = true;
        bool pageGone = false;
        Show(b, pageGone);
        if (pageGone || alive.expired())
            return false; // a handler switched pages away
        if (!Shown(b) && b.mustShow)
            return false; // the load stops at a value its control cannot show
    }
    return true;
}

void BindingEngine::Reload(Binding& b)
{
    b.shownIn = -1;
    b.acted = false;
    b.name = m_resolve ? m_resolve(b.pattern) : b.pattern;
    bool pageGone = false;
    Show(b, pageGone);
}

// ---------------------------------------------------------------- save

BindingEngine::Decision BindingEngine::Decide(const Binding& b, QString& value) const
{
    if (!Shown(b) || (b.saveIf && !b.saveIf()))
        return Decision::Skip;
    if (b.savesInstead) {
        if (const std::optional<QString> v = b.savesInstead()) {
            value = *v;
            return Decision::Rewrite;
        }
    }
    if ((!b.acted && ShowsAsShown(b)) || b.control->ShowsNothing())
        return Decision::Nothing;
    const std::optional<QString> v = b.control->ToStore(ShownEntry(b));
    if (!v)
        return Decision::Refused;
    value = v->isNull() ? QStringLiteral("") : *v;
    return Decision::Write;
}

bool BindingEngine::SaveOne(Binding& b)
{
    QString value;
    const Decision decision = Decide(b, value);
    switch (decision) {
    case Decision::Skip:
    case Decision::Nothing:
        return true;
    case Decision::Refused:
        return false; // this value stays as stored; the others still save
    case Decision::Write:
    case Decision::Rewrite:
        break;
    }
    if (!WriteEveryEntry(b.name, value))
        return false; // the set lacks the name
    // Stored: a later save writes only a new action or change. A value the
    // page's rule wrote leaves the control as it is.
    if (decision == Decision::Write)
        b.control->Saved(value);
    TakeAsShown(b);
    b.acted = false;
    return true;
}

bool BindingEngine::SaveBindings()
{
    bool ok = true;
    for (size_t i = 0; i < m_bindings.size(); ++i)
        ok = SaveOne(*m_bindings[i]) && ok;
    return ok;
}

QString BindingEngine::ValueToSave(const QObject* control) const
{
    if (!control)
        return {};
    for (const auto& b : m_bindings) {
        if (b->control->Control() != control)
            continue;
        QString value;
        const Decision d = Decide(*b, value);
        return (d == Decision::Write || d == Decision::Rewrite) ? value : GetParamValue(b->name, gParams);
    }
    return {};
}

// ---------------------------------------------------------------- the user's actions

void BindingEngine::UserActed(Binding& b, bool notedByPage)
{
    if (m_loading || m_showing > 0)
        return; // the signals a load raises by code are not the user's
    b.acted = true;
    if (notedByPage && !Shown(b) && b.control->UserValueReplaces() && !b.name.isEmpty()) {
        // The stored value did not fit the control: the user's value replaces it.
        b.shownIn = m_load;
    }
    if (!Shown(b))
        return;
    if (b.storesAtOnce)
        SaveOne(b);
    for (const auto& [name, value] : b.alsoStores)
        WriteEveryEntry(name, value());
}

// ---------------------------------------------------------------- BindingRef

BindingRef BindingRef::With(const std::function<void(Binding&)>& set) const
{
    if (m_binding)
        set(*m_binding);
    return *this;
}

BindingRef BindingRef::When(std::function<bool()> loadIf, std::function<bool()> saveIf) const
{
    return With([&](Binding& b) {
        b.loadIf = std::move(loadIf);
        b.saveIf = std::move(saveIf);
    });
}

BindingRef BindingRef::MustShow() const
{
    return With([](Binding& b) { b.mustShow = true; });
}

BindingRef BindingRef::ShowsEveryEntry() const
{
    return With([](Binding& b) { b.everyEntry = true; });
}

BindingRef BindingRef::ShowsEntry(int index) const
{
    return With([index](Binding& b) { b.entry = index; });
}

BindingRef BindingRef::SavesInstead(std::function<std::optional<QString>()> rewrite) const
{
    return With([&](Binding& b) { b.savesInstead = std::move(rewrite); });
}

BindingRef BindingRef::StoresAtOnce() const
{
    return With([](Binding& b) { b.storesAtOnce = true; });
}

BindingRef BindingRef::AlsoStores(const QString& name, std::function<QString()> value) const
{
    return With([&](Binding& b) { b.alsoStores.append({name, std::move(value)}); });
}

void BindingRef::NoteAct() const
{
    if (m_engine && m_binding)
        m_engine->UserActed(*m_binding, true);
}

void BindingRef::Reload() const
{
    if (m_engine && m_binding)
        m_engine->Reload(*m_binding);
}
