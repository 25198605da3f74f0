// PageForm: the base of every page shown in the main window's page area.
//
// Life of a page (driven by the main window's ShowPage):
//   created -> FormLoad() (fits the page area; some pages load here)
//   -> Activate() each time it becomes the shown page: places the navigation
//      strip bottom-centred, enables it and loads the controls from gParams
//      ("Error loading values." when that fails)
//   -> QueryUnload() when it is left or the program closes: stores the controls
//      into gParams, then follows the page's unload policy.
//
// Failed-load guard: a page writes back only what its controls showed. The
// Bind* helpers do this by themselves; hand-written loads read with
// LoadParam() (a text box shows any text) or ReadParam() + MarkLoaded() once
// the control really shows the value, and write with StoreParam(), which
// writes only names the latest load marked. A page whose load stopped
// half-way (or never ran) cannot overwrite stored values with controls that
// never showed them.
#pragma once

#include "common/combohelp.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct PageBinding;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

class PageForm;

// A control the page shows and reads by a rule of its own (a slider, buttons
// standing for a value, a grid): PageForm::BindCustom. Its binding keeps the
// bookkeeping every binding keeps: what the load showed, whether the user
// acted, and the guard.
struct CustomControl {
    // Shows the stored text; false when the control cannot show it.
    std::function<bool(const QString& stored)> show;
    // What the control shows now; the save compares it with what it showed
    // at the load.
    std::function<QString()> state;
    // The text to store; no value: the control's content is refused (the
    // stored value stays and the save reports false).
    std::function<std::optional<QString>()> save;
    // Runs once the value is stored (the control may show it as stored).
    std::function<void(const QString& stored)> saved = {};
    // The user's own actions on these controls (a pick, typing, a click)
    // count as acted; a handler of the page's own calls NoteAct.
    QList<QWidget*> watched = {};
    // A NoteAct on a control that could not show its stored value makes the
    // user's value the one to store (a slider the user moved).
    bool userValueReplaces = false;
};

// The binding a Bind* call made: its modifiers chain on it
// (BindText(...).When(...).MustShow()).
class BindingRef {
public:
    BindingRef() = default;
    // While loadIf is false at a load the control is left alone and the
    // value is neither shown nor written (a revision gate); while saveIf is
    // false at a save the value is not written (a control the page's rules
    // lock or take over).
    BindingRef When(std::function<bool()> loadIf, std::function<bool()> saveIf = {}) const;
    // It must show its stored value: when it cannot, LoadBindings stops
    // there and returns false; the bindings after it are left as they are
    // and write nothing.
    BindingRef MustShow() const;
    // It shows every entry of its name, in set order, so of a name that
    // occurs twice the later entry wins; it is shown when its control could
    // show each of them. (Any binding's save writes every entry of its name.)
    BindingRef EveryEntry() const;
    // A list that shows no item for a stored value it cannot show (instead
    // of leaving the control as it was): the stored value is kept until the
    // user picks an item, and then the pick is stored.
    BindingRef ShowsNone() const;
    // It shows the stored value of entry index of the set instead of the
    // first entry of its name (a page that binds the entries it finds, in
    // set order, while it loads).
    BindingRef AtEntry(int index) const;
    // The user acted on the control (a handler of the page's own: a slider
    // moved, a cell toggled): the save writes what it shows, also when that
    // is what the load showed. Nothing is noted while a load runs.
    void NoteAct() const;
    // Shows the stored value afresh (outside the page's load, e.g. when a
    // pick gives a shared control another value to show): an action of the
    // user not yet saved is forgotten. It does not count towards the load's
    // outcome.
    void Reload() const;

private:
    friend class PageForm;
    BindingRef(PageForm* page, PageBinding* binding) : m_page(page), m_binding(binding) {}
    PageForm* m_page = nullptr;
    PageBinding* m_binding = nullptr;
};

// A converted text box (PageForm::BindText): the box's text to the value to
// store (no value: refused), and the stored value to the box's text.
using TextToStore = std::function<std::optional<QString>(const QString& boxText)>;
using StoredToText = std::function<QString(const QString& stored)>;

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

    // The failed-load guard.
    bool LastLoadSucceeded() const { return m_lastLoadOk; }
    bool WasLoaded(const QString& name) const { return m_loaded.contains(name.toUpper()); }
    // Every name the page read (LoadParam, ReadParam, MarkLoaded, its
    // bindings) or asked to write since it was made, in upper case.
    const QSet<QString>& NamesUsed() const { return m_namesUsed; }
    // True while LoadFormValues runs: handlers that also run on a user's pick
    // tell a load from the user's action by it.
    bool Loading() const { return m_loading; }
    // The text a save would store now for the binding of control: the user's
    // change, or the stored value when the save would write nothing (the
    // control never showed it, or it is unchanged). Empty when control has no
    // binding. Rules that follow what will be saved read it; a handler that
    // reads it on the user's pick is connected after the control's binding
    // is made, so that the binding has noted the pick first.
    QString ValueToSave(const QObject* control) const;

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

    // Reads a stored value and notes that its control showed it (a text box
    // shows any text).
    QString LoadParam(const QString& name);
    // Reads a stored value without noting it as shown: call MarkLoaded once the
    // control really shows it. Until then the name is "read, not shown".
    QString ReadParam(const QString& name);
    // Marks a name as shown by its control.
    void MarkLoaded(const QString& name);
    // Writes a value back into the existing entries of gParams (every entry
    // of a name that occurs twice), only when the latest load showed it.
    // Returns true when the value is stored or skipped by the guard, false
    // when gParams lacks the name. Skipping a name that a load which
    // succeeded in full never read is a page fault: it is reported to the
    // guard-skip handler (tests fail on it).
    bool StoreParam(const QString& name, const QString& value);
    // Writes a value that follows at once from a control's value (a switch
    // that sets other values when the user clicks it): only when the latest
    // load showed source in its control, also when another step of that load
    // failed, and never during a load. True when stored.
    bool StoreDerivedFrom(const QString& source, const QString& name, const QString& value);

    // One line per control. The bindings load in the order they were made and
    // save in the same order; each writes back only when its control showed
    // the stored value and then either the user acted on it (a pick, also of
    // the item shown; typing or pasting; a click) or it shows something else
    // than at the load (a page rule moved it), so a page shown and left
    // untouched changes nothing ("05" stays "05"). A save writes every entry
    // of the name. The signals a load raises by code are not the user's.
    BindingRef BindText(QLineEdit* box, const QString& name);
    BindingRef BindCombo(QComboBox* box, const QString& name, ComboRule rule);
    // Item i of box stands for values[i]; a stored value matching none shows nothing.
    BindingRef BindComboValues(QComboBox* box, const QString& name, const QStringList& values);
    // Whole value: "1" checked, "0" unchecked (any other value shows nothing).
    BindingRef BindCheck(QCheckBox* box, const QString& name);
    // Bits of a stored whole number: checked when every bit of mask is set;
    // saving changes only those bits.
    BindingRef BindCheck(QCheckBox* box, const QString& name, int64_t mask);
    // A text box whose stored value the page converts. save turns the box's
    // text into the value to store, or refuses it (no value): that value then
    // stays as stored and SaveBindings reports false, while the other bindings
    // still save. show turns the stored text into what the box shows (none:
    // as stored). Like every binding it writes only when the user changed the
    // box; after the write the box shows the stored value (through show).
    BindingRef BindText(QLineEdit* box, const QString& name, TextToStore save, StoredToText show = {});
    // Checked exactly when the stored value is the text on; any other value
    // shows unchecked. A change by the user stores on or off.
    BindingRef BindCheckExact(QCheckBox* box, const QString& name, const QString& on = QStringLiteral("1"),
                              const QString& off = QStringLiteral("0"));
    // A list whose items stand for stored values by the page's own rule:
    // indexOf gives the item a stored value shows (-1: no item, shown as
    // such), no value when the list cannot show it; valueOf the text stored
    // for item i.
    BindingRef BindComboMapped(QComboBox* box, const QString& name,
                               std::function<std::optional<int>(const QString&)> indexOf,
                               std::function<QString(int)> valueOf);
    // An option-button group whose button i stands for values[i]: the first
    // button whose value equals the leading number of the stored value is
    // selected. A stored value that matches none leaves the group as it was
    // and is kept; a button the user picks afterwards writes its value.
    BindingRef BindOptionValues(const QList<QAbstractButton*>& buttons, const QString& name, const QList<int>& values);
    // A check box ticked when the floor of the stored value's leading number
    // is 0 (tickedOnZero) or when it is not 0 (!tickedOnZero); an empty value
    // counts as 0. A change by the user stores "0" or "1" accordingly.
    BindingRef BindCheckZero(QCheckBox* box, const QString& name, bool tickedOnZero);
    // A check box with three states: the stored whole number (rounded, halves
    // to even) 0 clear, 1 ticked, 2 grayed; any other value or a text that is
    // no number shows nothing. Grayed is only ever shown: the user's click
    // takes the box out of it, and from then on clicks tick and clear.
    BindingRef BindCheckState(QCheckBox* box, const QString& name);
    // Bits of the stored value's leading number (0 when there is none),
    // rounded to a 32-bit whole number (beyond 32 bits shows nothing): checked
    // when every bit of mask is set; saving changes only those bits.
    BindingRef BindCheckLeading(QCheckBox* box, const QString& name, int64_t mask);
    // A control the page shows and reads by its own rule (see CustomControl).
    // Bindings made while a load runs (controls or names the page finds in
    // the set) belong to that load: the next load drops them before it
    // starts, and the page makes them afresh, so a load that fails before
    // making them leaves none that could write.
    BindingRef BindCustom(const QString& name, CustomControl control);
    // A page serving several tree keys binds names with a pattern (such as
    // "COM<n>BAUD") and turns it into the name of the key it shows here.
    virtual QString ResolveName(const QString& pattern) const { return pattern; }
    // False on an empty working set (nothing is shown then) or a failed step.
    bool LoadBindings();
    // False when a binding's name is missing from gParams or a binding refused
    // the text of its control; the others still save.
    bool SaveBindings();
    // True when every binding the latest load tried showed its stored value
    // (a page whose stored values must all show fails its load otherwise).
    bool AllBindingsShown() const;
    // The controls as they stand now count as what the load showed: a rule
    // that moved a control during the load writes nothing unless the user
    // changes that control afterwards. Call at the end of a load.
    void KeepLoadedState();
    // A load that leaves the bindings as the latest load showed them, with
    // the user's actions not yet saved (a page whose Reset keeps the edits
    // made on it): what they showed counts as shown again, instead of
    // LoadBindings showing the stored values afresh.
    void KeepLoadedBindings();

    // The room the shown controls take from the page's top-left corner, strip
    // aside, and a margin after the last. A page that places controls after
    // its own size gives its least room instead.
    virtual QSize ContentSize() const;
    // The margin ContentSize leaves after the controls.
    static constexpr int kContentMarginPx = 8;


    void PlaceNavStrip();
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    friend class BindingRef;
    bool RunLoadWithMessage();
    // A new binding of kind B for control, which notes the user's actions on it.
    template <class B, class W>
    B* AddBinding(W control, const QString& name);
    // Shows the stored value(s) of one binding (its name resolved); true when
    // its control showed them. False also when a handler deleted the page.
    bool ShowBinding(PageBinding& b, bool& pageGone);
    void NoteBindingAct(PageBinding& b);
    void ReloadBinding(PageBinding& b);

    std::vector<std::unique_ptr<PageBinding>> m_bindings;
    QSet<QString> m_loaded;
    QSet<QString> m_readNotShown;
    QSet<QString> m_namesUsed;
    bool m_lastLoadOk = false;
    bool m_loading = false;
    QSize m_minimumSize; // MinimumPageSize as last told
    bool m_built = false; // FormLoad has run: the page is whole
};

// Where StoreParam reports a write it skipped for a name that no control of a
// fully loaded page read (a page fault). Tests install one that fails; the
// program only logs it.
using GuardSkipHandler = std::function<void(const QString& formName, const QString& paramName)>;
void SetGuardSkipHandler(GuardSkipHandler handler);
