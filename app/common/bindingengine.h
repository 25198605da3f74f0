// The binding engine: every control of a page bound to a stored value of
// gParams, loaded and saved under one guard. PageForm owns one and hands its
// Bind* calls to it; pages never reach the engine itself.
//
// The guard, kept here alone for every binding:
//  - a binding writes back only when its control showed the stored value at
//    the latest load (a control that could not show it, one the load never
//    reached, or a page that never loaded, writes nothing);
//  - and only when the user acted on the control (a pick, also of the item
//    shown; typing or pasting; a click) or it shows something else than what
//    it showed (a page rule moved it): a page shown and left untouched
//    changes nothing ("05" stays "05");
//  - a save writes every entry of a name that occurs twice, so one save never
//    carries two values for one name;
//  - the signals a load raises by code are never the user's.
#pragma once

#include "common/bindingrules.h"

#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BindingEngine;
class BoundControl;
class QObject;
struct Binding;

// The binding a Bind* call made: its modifiers chain on it
// (BindText(...).When(...).MustShow()).
class BindingRef {
public:
    BindingRef() = default;
    // While loadIf is false at a load the control is left alone and the value
    // is neither shown nor written (a revision gate); while saveIf is false
    // at a save the value is not written (a control the page's rules lock or
    // take over). An empty condition always holds.
    BindingRef When(std::function<bool()> loadIf, std::function<bool()> saveIf = {}) const;
    // The control must show its stored value: when it cannot, LoadBindings
    // stops there and returns false; the bindings after it are left as they
    // are and write nothing.
    BindingRef MustShow() const;
    // The control shows every entry of its name in set order, so of a name
    // that occurs twice the later entry wins; it counts as shown when it could
    // show each of them. (Without it the first entry shows.)
    BindingRef ShowsEveryEntry() const;
    // The control shows entry index of the set instead of the first entry of
    // its name (a page that binds the entries it finds, in set order, while it
    // loads).
    BindingRef ShowsEntry(int index) const;
    // A page rule that decides the value itself: while rewrite gives a value,
    // the save writes it, also when the user did nothing (no function on an
    // I/O point that is not in use). The guard and the save condition of
    // When still apply; the control is left as it is.
    BindingRef SavesInstead(std::function<std::optional<QString>()> rewrite) const;
    // The user's action on the control is stored at once, not when the page
    // is saved (a button that sets a value as it is clicked).
    BindingRef StoresAtOnce() const;
    // The user's action on the control also stores value() into name at
    // once, in every entry the set holds of it (a switch that sets other
    // values when it is clicked); only when the control showed its stored
    // value, never during a load.
    BindingRef AlsoStores(const QString& name, std::function<QString()> value) const;
    // The user acted on the control (a handler of the page's own: a slider
    // moved, a cell toggled): the save writes what it shows, also when that is
    // what it showed. Nothing is noted while a load runs.
    void NoteAct() const;
    // Shows the stored value afresh (outside the page's load, e.g. when a
    // pick gives a shared control another value to show): an action of the
    // user not yet saved is forgotten. It does not count towards the load's
    // outcome.
    void Reload() const;

private:
    friend class BindingEngine;
    BindingRef(BindingEngine* engine, Binding* binding) : m_engine(engine), m_binding(binding) {}
    BindingRef With(const std::function<void(Binding&)>& set) const;
    BindingEngine* m_engine = nullptr;
    Binding* m_binding = nullptr;
};

class BindingEngine {
public:
    // resolve turns a bound name pattern into the name the page shows now
    // (PageForm::ResolveName).
    explicit BindingEngine(std::function<QString(const QString&)> resolve);
    ~BindingEngine();
    BindingEngine(const BindingEngine&) = delete;
    BindingEngine& operator=(const BindingEngine&) = delete;

    // ---- the load bracket (PageForm::LoadFormValues)
    // A load starts: nothing counts as shown any more, and the bindings the
    // latest load made go.
    void BeginLoad();
    void EndLoad(bool ok);
    bool Loading() const { return m_loading; }
    bool LastLoadSucceeded() const { return m_lastLoadOk; }

    // ---- binding (see PageForm)
    BindingRef Bind(const QString& name, std::unique_ptr<BoundControl> control);
    bool LoadBindings();
    bool SaveBindings();
    bool AllBindingsShown() const;
    void CountControlsAsShown();

    // ---- questions
    bool WasShown(const QString& name) const;
    QString ValueToSave(const QObject* control) const;
    QString StoredValue(const QString& name) const;
    const QSet<QString>& NamesUsed() const { return m_namesUsed; }


private:
    friend class BindingRef;
    enum class Decision { Skip, Nothing, Refused, Write, Rewrite };
    // Whether and what a save writes for b now.
    Decision Decide(const Binding& b, QString& value) const;
    bool Shown(const Binding& b) const;
    void TakeAsShown(Binding& b);
    bool ShowsAsShown(const Binding& b) const;
    // Shows b's stored value(s) under its resolved name; false when its
    // control could not. pageGone: a handler deleted the page meanwhile.
    bool Show(Binding& b, bool& pageGone);
    bool SaveOne(Binding& b);
    void UserActed(Binding& b, bool notedByPage);
    void Reload(Binding& b);
    // Writes value into every entry of name; false when the set lacks it.
    bool WriteEveryEntry(const QString& name, const QString& value);
    void NoteUsed(const QString& name) const;

    std::function<QString(const QString&)> m_resolve;
    std::vector<std::unique_ptr<Binding>> m_bindings;
    int m_load = 0;    // the number of the latest load
    int m_showing = 0; // the engine is showing stored values (nested)
    bool m_loading = false;
    bool m_lastLoadOk = false;
    mutable QSet<QString> m_namesUsed;
    std::shared_ptr<int> m_alive;       // expires with the engine: a handler may delete the page
};

