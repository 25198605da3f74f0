// PageForm: the base of every page shown in the main window's page area. It
// holds a page's life and hands its two other jobs to the parts it owns: the
// stored values to a BindingEngine (bindingengine.h), the navigation strip and
// the page's least size to a PageLayout (pagelayout.h).
//
// Life of a page (driven by the main window's ShowPage):
//   created -> FormLoad() (fits the page area; some pages load here)
//   -> Activate() each time it becomes the shown page: places the navigation
//      strip bottom-centred, enables it and loads the controls from gParams
//      ("Error loading values." when that fails)
//   -> QueryUnload() when it is left or the program closes: stores the controls
//      into gParams, then follows the page's unload policy.
//
// Stored values, one way: each control is bound once, in the constructor (or,
// for controls the page finds in the set, while it loads), with a value rule
// (bindingrules.h):
//
//   BindText(txtDelay, QStringLiteral("EXAMPLEDELAY"));
//   BindCombo(cboMode, QStringLiteral("EXAMPLEMODE"), Rule::Index(ComboRule::Exact));
//   BindCheck(chkEcho, QStringLiteral("EXAMPLEFLAGS"), Rule::Bits(0x04)).When(rev20, rev20);
//
//   bool DoLoadFormValues() override { return LoadBindings(); }
//   bool DoSaveFormValues() override { return SaveBindings(); }
//
// The engine keeps the guard for every binding: a value is written only when
// its control showed it at the latest load and then the user acted on it or a
// page rule moved it, so a page shown and left untouched changes nothing, and
// a page whose load stopped half-way (or never ran) overwrites nothing its
// controls never showed. A stored value the page reads without showing it (a
// revision, another page's switch) is read with StoredValue.
// docs/writing-a-page.md walks through a whole page.
#pragma once

#include "common/bindingengine.h"
#include "common/bindingrules.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>
#include <memory>

class PageLayout;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

class PageForm : public QWidget {
    Q_OBJECT
public:
    enum class UnloadPolicy {
        NoValues,                // holds no parameters: simply unloads
        AskRetry,                // failed save: "Error saving setup values..." Retry keeps the page
        IgnoreResult,            // failed save is ignored
        IgnoreThenUpdateTree,    // failed save ignored, then the options tree is brought up to date
    };

    // form: the page class's own staticMetaObject. The class's name is the
    // form name that the page table, the window and the tests know it by.
    PageForm(const QMetaObject& form, QWidget* parent, bool hasNavStrip = true);
    // A page under a form name of its own (a test's stand-in for a form).
    PageForm(const QString& formName, QWidget* parent, bool hasNavStrip = true);
    ~PageForm() override;

    QString FormName() const { return objectName(); }

    // The page contract. LoadFormValues: false when the working set is empty or
    // a step fails. SaveFormValues: false when a step fails.
    bool LoadFormValues();
    bool SaveFormValues();
    virtual bool HasLoadFormValues() const { return false; }
    virtual UnloadPolicy Policy() const { return UnloadPolicy::NoValues; }

    // Framework calls.
    void FormLoad();             // once, after creation
    void Activate();             // each time the page is shown
    bool QueryUnload();          // false: the page refuses to unload
    void Reset();                // cmdReset
    void FitToPageArea();        // size of the page area (at least MinimumPageSize), top-left 0,0

    // The least size at which every shown control of the page can be seen:
    // the room its controls take and, below them, the navigation strip. A
    // page area smaller than this scrolls. minimumPageSizeChanged tells when
    // a control shown, hidden, moved or resized changes it.
    QSize MinimumPageSize() const;

    // The guard, as the latest load left it.
    bool LastLoadSucceeded() const { return m_values.LastLoadSucceeded(); }
    // The latest load showed name's stored value in a control.
    bool WasShown(const QString& name) const { return m_values.WasShown(name); }
    // Every name the page read (its bindings, StoredValue) or wrote since it
    // was made, in upper case.
    const QSet<QString>& NamesUsed() const { return m_values.NamesUsed(); }
    // True while LoadFormValues runs: handlers that also run on a user's pick
    // tell a load from the user's action by it.
    bool Loading() const { return m_values.Loading(); }
    // The text a save would store now for the binding of control: the user's
    // change, or the stored value when the save would write nothing (the
    // control never showed it, or it is unchanged). Empty when control has no
    // binding. Rules that follow what will be saved read it; a handler that
    // reads it on the user's pick is connected after the control's binding
    // is made, so that the binding has noted the pick first.
    QString ValueToSave(const QObject* control) const { return m_values.ValueToSave(control); }

    // The setup mode changed while this page is shown (Advanced-only controls).
    virtual void OnSetupModeChanged(bool advanced) {}

    // One form serving several tree keys: the caption of the key it shows
    // ("COM1", "MESSAGE2"), set by the window before the page is activated.
    QString ParamArg() const { return windowTitle(); }

    // Navigation strip (null on pages without one).
    QFrame* fraNavigate = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdReset = nullptr;

signals:
    void activated();
    void minimumPageSizeChanged();

protected:
    // Overridden by the pages.
    virtual bool DoLoadFormValues() { return true; }
    virtual bool DoSaveFormValues() { return true; }
    virtual bool LoadsAtCreation() const { return false; }     // fills its controls in FormLoad, not Activate
    virtual bool IgnoresResetResult() const { return false; }
    virtual void OnActivate() {}                               // after the strip, before the load
    virtual void OnActivated() {}                              // after the load
    virtual void OnUnloaded() {}                               // the page is being left for good
    virtual void OnFormLoaded() {}                             // end of FormLoad, once after creation
    virtual void NextClicked();
    virtual void PreviousClicked();

    // ---- stored values: one Bind call per kind of control, each with a value
    // rule (bindingrules.h), and modifiers on the BindingRef it returns.
    // The bindings load in the order they were made and save in the same
    // order. Bindings made while a load runs (controls or names the page finds
    // in the set) belong to that load: the next load drops them before it
    // starts, and the page makes them afresh.
    BindingRef BindText(QLineEdit* box, const QString& name, TextRule rule = Rule::AsStored());
    BindingRef BindCheck(QCheckBox* box, const QString& name, CheckRule rule = Rule::OneOrZero());
    BindingRef BindCombo(QComboBox* box, const QString& name, ListRule rule);
    // An option-button group: the rule reads the index of the selected button.
    BindingRef BindOptions(const QList<QAbstractButton*>& buttons, const QString& name, ListRule rule);
    // A control the page shows and reads by its own rule (see CustomControl).
    BindingRef BindCustom(const QString& name, CustomControl control);
    // A page serving several tree keys binds names with a pattern (such as
    // "COM<n>BAUD") and turns it into the name of the key it shows here.
    virtual QString ResolveName(const QString& pattern) const { return pattern; }
    // Shows every binding's stored value. False on an empty working set
    // (nothing is shown then) or when a binding that must show could not.
    bool LoadBindings() { return m_values.LoadBindings(); }
    // False when a binding's name is missing from gParams or a rule refused
    // its control's state; the others still save.
    bool SaveBindings() { return m_values.SaveBindings(); }
    // True when every binding the latest load tried showed its stored value
    // (a page whose stored values must all show fails its load otherwise).
    bool AllBindingsShown() const { return m_values.AllBindingsShown(); }
    // The controls as they stand now count as what the load showed: a rule
    // that moved a control during the load writes nothing unless the user
    // changes that control afterwards. Call at the end of a load.
    void CountControlsAsShown() { m_values.CountControlsAsShown(); }
    // A stored value the page reads without showing it in a control (a
    // revision, another page's switch); it is never written back from here.
    QString StoredValue(const QString& name) const { return m_values.StoredValue(name); }

    // The room the shown controls take from the page's top-left corner, strip
    // aside, and a margin after the last. A page that places controls after
    // its own size gives its least room instead.
    virtual QSize ContentSize() const;
    // The margin ContentSize leaves after the controls.
    static constexpr int kContentMarginPx = 8;

private:
    bool RunLoadWithMessage();

    BindingEngine m_values;
    PageLayout* m_layout; // a child of the page
};
