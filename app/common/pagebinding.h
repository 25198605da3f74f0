// The binding of one control to one stored value, shared by the page form
// and its binding kinds (pagebindings.cpp). Not for pages: they bind through
// PageForm's Bind* calls.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

// One control bound to one stored value.
struct PageBinding {
    virtual ~PageBinding() = default;
    QString pattern; // as bound
    QString name;    // as resolved by the latest load
    bool shown = false;
    bool tried = false; // the latest load tried to show it
    bool mustShow = false; // a failure to show stops the load
    bool showsNone = false; // shows no item for a value it cannot show
    bool everyEntry = false; // shows every entry of its name in set order (the later wins)
    int entry = -1;          // >= 0: shows that entry of the set, not the first of its name
    // Made while a load ran: the next load drops it (the page makes it
    // afresh), and with it the notes of the user's actions on its controls.
    std::unique_ptr<QObject> madeAtLoad;
    // The user picked, typed or clicked in the control since the latest load
    // or save: the save writes what it shows, also when that is the item it
    // showed at the load.
    bool acted = false;
    // The user's action on a control that did not show its stored value
    // makes what it shows the value to store.
    bool userValueReplaces = false;
    std::function<bool()> loadIf, saveIf;
    // Shows the stored text; false when the control cannot show it.
    virtual bool Show(const QString& stored) = 0;
    // What the control shows now counts as shown.
    virtual void Rebase() = 0;
    // The text to store, or a null string when the user changed nothing.
    // stored: the stored value the control shows (bits of it are kept).
    virtual QString Changed(const QString& stored) const = 0;
    // The latest Changed() refused the control's content: nothing is stored.
    virtual bool SaveRefused() const { return false; }
    // The value Changed() gave is now stored: what the control shows counts
    // as shown, so a later change back is a change again.
    virtual void Saved(const QString& stored) { Rebase(); }
    // Nothing to store: the control shows what it showed and the user did
    // nothing since.
    bool Untouched(bool showsAsShown) const { return showsAsShown && !acted; }
    // The control (or the first button of a group) the binding shows its value in.
    virtual const QObject* Control() const { return nullptr; }
    // Shows no item (a list); false when the control cannot.
    virtual bool ShowNone() { return false; }
};
