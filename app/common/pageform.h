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
// Failed-load guard: pages read stored values with LoadParam() and write them
// back with StoreParam(). StoreParam() writes only names that the latest load
// actually read, so a page whose load stopped half-way (or never ran) cannot
// overwrite stored values with controls that never showed them.
#pragma once

#include <QSet>
#include <QString>
#include <QWidget>

class QFrame;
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
    void FitToPageArea();        // size of the page area, top-left 0,0

    // The failed-load guard.
    bool LastLoadSucceeded() const { return m_lastLoadOk; }
    bool WasLoaded(const QString& name) const { return m_loaded.contains(name.toUpper()); }

    // Navigation strip (null on pages without one).
    QFrame* fraNavigate = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdReset = nullptr;

signals:
    void activated();

protected:
    // Overridden by the pages.
    virtual bool DoLoadFormValues() { return true; }
    virtual bool DoSaveFormValues() { return true; }
    virtual bool LoadsAtCreation() const { return false; }     // fills its controls in FormLoad, not Activate
    virtual bool IgnoresResetResult() const { return false; }
    virtual void OnActivate() {}                               // after the strip, before the load
    virtual void OnActivated() {}                              // after the load
    virtual void OnUnloaded() {}                               // the page is being left for good
    virtual void NextClicked();
    virtual void PreviousClicked();

    // Reads a stored value and notes that its control showed it.
    QString LoadParam(const QString& name);
    // Marks a name as shown by a control without reading it through LoadParam.
    void MarkLoaded(const QString& name) { m_loaded.insert(name.toUpper()); }
    // Writes a value back into an existing entry of gParams, only when the
    // latest load showed it. Returns true when the value is stored or skipped
    // by the guard, false when gParams lacks the name.
    bool StoreParam(const QString& name, const QString& value);

    void PlaceNavStrip();
    void resizeEvent(QResizeEvent* e) override;

private:
    bool RunLoadWithMessage();

    QSet<QString> m_loaded;
    bool m_lastLoadOk = false;
    bool m_loading = false;
};
