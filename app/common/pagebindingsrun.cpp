// The load and save of a page's bindings: in bind order, under the
// failed-load guard, for every entry of a name.
#include "common/pageform.h"
#include "common/pagebinding.h"

#include "model/globals.h"

#include <QPointer>

#include <algorithm>

namespace {
// The stored values the binding shows at a load: the first entry of its name
// (a name the set lacks reads as the empty text), every entry in set order,
// or the one entry it was bound to.
QStringList EntriesToShow(const PageBinding& b)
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
// the first entry, or the later for a binding that shows every entry.
QString ShownEntry(const PageBinding& b) { return EntriesToShow(b).last(); }
} // namespace

QString PageForm::ValueToSave(const QObject* control) const
{
    for (const auto& b : m_bindings) {
        if (!control || b->Control() != control)
            continue;
        const QString stored = GetParamValue(b->name, gParams);
        if (!b->shown || !WasLoaded(b->name) || (b->saveIf && !b->saveIf()))
            return stored;
        const QString value = b->Changed(ShownEntry(*b));
        return value.isNull() ? stored : value;
    }
    return {};
}

bool PageForm::AllBindingsShown() const
{
    return std::all_of(m_bindings.begin(), m_bindings.end(), [](const auto& b) { return !b->tried || b->shown; });
}

void PageForm::KeepLoadedState()
{
    for (const auto& b : m_bindings) {
        if (b->shown)
            b->Rebase();
    }
}

void PageForm::KeepLoadedBindings()
{
    for (const auto& b : m_bindings) {
        if (b->shown)
            MarkLoaded(b->name);
    }
}

bool PageForm::ShowBinding(PageBinding& b, bool& pageGone)
{
    QPointer<PageForm> self(this);
    ReadParam(b.name);
    // Shown when the control could show every entry it was given.
    bool shown = true;
    for (const QString& stored : EntriesToShow(b)) {
        shown = b.Show(stored) || (b.showsNone && b.ShowNone());
        if (!self) {
            pageGone = true;
            return false;
        }
        if (!shown)
            break;
    }
    if (shown) {
        b.shown = true;
        MarkLoaded(b.name);
    }
    return shown;
}

void PageForm::ReloadBinding(PageBinding& b)
{
    b.shown = false;
    b.acted = false;
    b.name = ResolveName(b.pattern);
    bool pageGone = false;
    ShowBinding(b, pageGone);
}

void PageForm::NoteBindingAct(PageBinding& b)
{
    if (m_loading)
        return;
    b.acted = true;
    if (!b.shown && b.userValueReplaces && !b.name.isEmpty()) {
        // The stored value did not fit the control: the user's value replaces it.
        b.shown = true;
        MarkLoaded(b.name);
    }
}

bool PageForm::LoadBindings()
{
    if (gParams.Count <= 0)
        return false;
    QPointer<PageForm> self(this);
    for (const auto& b : m_bindings) {
        b->shown = false;
        b->tried = false;
        b->acted = false;
        b->name = ResolveName(b->pattern);
    }
    for (const auto& b : m_bindings) {
        if (b->loadIf && !b->loadIf())
            continue; // gated off: the control keeps what it showed
        b->tried = true;
        bool pageGone = false;
        ShowBinding(*b, pageGone);
        if (pageGone || !self)
            return false; // a handler switched pages away
        if (!b->shown && b->mustShow)
            return false; // the load stops at a value its control cannot show
    }
    return true;
}

bool PageForm::SaveBindings()
{
    bool ok = true;
    for (const auto& b : m_bindings) {
        if (!b->shown || !WasLoaded(b->name) || (b->saveIf && !b->saveIf()))
            continue;
        // Every entry of a name that occurs twice gets the one value, so one
        // save never carries two values for one name; a value of some bits
        // starts from the entry the control shows.
        const QString value = b->Changed(ShownEntry(*b));
        if (b->SaveRefused()) {
            ok = false; // this value stays as stored; the others still save
            continue;
        }
        if (value.isNull())
            continue; // untouched
        const QList<int> entries = ParamIndexes(b->name, gParams);
        if (entries.isEmpty()) {
            ok = false; // the set lacks the name
            continue;
        }
        for (int i : entries)
            gParams.Values[i] = value;
        b->Saved(value);
        b->acted = false; // stored: a later save writes only a new action or change
    }
    return ok;
}
