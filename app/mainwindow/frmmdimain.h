// frmMDIMain: the main window. Options tree on the left, one page at a time
// in the page area, menus and toolbar on top, status strip at the bottom.
//
// Creating it is the program's start-up (binds Tessway, reads default.pam,
// builds the tree, shows the start page); closing it asks the exit question,
// unloads the pages, stores the setup mode and releases the library.
// It installs itself as MainServices and PageHost while it lives.
//
// The class is written in one file per concern:
//   frmmdimain.cpp   start-up and close
//   layout.cpp       the window's parts, their layout and the splitter drag
//   treeview.cpp     the options tree widget, its nodes and its selection
//   navigation.cpp   the Previous/Next walks over a plain tree model
//   pages.cpp        showing pages, the walks on the window, setup mode
//   commands.cpp     menus, toolbar and their handlers, from commandtable.cpp
//   statusstrip.cpp  the status strip and the clock
#pragma once

#include "common/mainservices.h"
#include "common/pagehost.h"
#include "common/pageform.h"
#include "connection/connectionevents.h"
#include "mainwindow/navigation.h"
#include "mainwindow/treewidget.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class AppTimer;
class ExchangeClock;
class FlashLED;
class PageForm;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QScrollArea;
class QToolBar;
class cSplitDDC;
class frmASCII;

// Who asks the main window to close.
enum class UnloadMode {
    CloseBox,      // the window's close box or system menu
    Program,       // File > Exit
    SessionEnding, // the session ends (log-off, shutdown, a termination signal)
    TaskManager,   // ended from outside the session
};

// The main window's size at start-up: the size it was drawn at (drawn), or
// larger where the tree and the Connect page need more to show whole (whole),
// and larger again toward the size at which the widest page shows whole
// (widest); never larger than the screen's available area less the window
// manager's frame (available), where the page area scrolls instead. All are
// sizes of the window itself.
QSize StartupWindowSize(QSize drawn, QSize whole, QSize widest, QSize available);

class frmMDIMain : public QMainWindow, public MainServices, public PageHost {
    Q_OBJECT
public:
    explicit frmMDIMain(QWidget* parent = nullptr);
    ~frmMDIMain() override;

    // Tests: the folder used as the program folder ("" = the executable's).
    static void SetProgramDirOverride(const QString& dir);

    // False after start-up when the library could not be bound: the program
    // ends without showing the window.
    bool StartupFailed() const { return m_state == State::LoadFailed; }
    bool Ended() const { return m_state == State::Ended; }
    QString HelpFile() const { return m_helpFile; }

    // Close request; only the close box and File > Exit ask the exit
    // question. True when the window closed.
    bool RequestClose(UnloadMode mode);
    // The session ends from outside (a termination signal, the session
    // manager's quit): no question, the setup mode stored, the library
    // released, the window closed, then sessionEnded. While an exchange runs
    // the end waits for it (the clock tick tries again). True once ended.
    bool EndSession();
    // The session manager asks to commit: the setup mode is stored; nothing
    // is asked and nothing closes (the session may still be cancelled).
    void CommitSessionData();

    // The size the window takes to show a page that needs page (its
    // MinimumPageSize) whole, with the tree, menus, toolbar and status strip
    // around it as they are laid out now.
    QSize WindowSizeFor(QSize page) const;
    // What the start-up size is made of: the size at which the Connect page
    // shows whole, and the size at which every page of the tree does (each
    // page as created, before it loads; a control it may show later counts).
    QSize ConnectPageWindowSize() const;
    QSize WidestPageWindowSize() const;

    // Pages.
    PageForm* CurrentPage() const { return m_current; }
    // Form name of the shown page, "" if none.
    QString CurrentPageName() const;
    void ShowPage(const QString& key) override;
    void NavigateNext() override;
    void NavigatePrevious() override;
    // The working set was replaced: the shown page reloads when it holds values.
    void LoadCurrentPageValues();
    // The working set is about to be used whole: the shown page stores its edits.
    void SaveCurrentPageValues();

    // Options tree. The window only places nodes: every rule is in
    // common/treenodes.h, applied to treOptions through OptionTree().
    void RefreshAll();
    NodeStore& OptionTree() override { return *m_nodes; }
    void UpdateOptionTree() override;
    QString TreeKeyAfter(const QString& key) const;
    bool TreeNodeExists(const QString& key) const;
    void TreeRemoveNode(const QString& key);
    void TreeAddNodeAfter(const QString& anchorKey, const QString& newKey, const QString& text);
    void ShowKeltMonitorNode(bool show);
    void ShowBarcodeGroupsNode(bool show);
    void ShowModChecksNode(bool show);
    bool TreeNodeSelected() const;
    QString SelectedTreeKey() const override;
    // Keys of the tree in display order (folders before their children).
    QStringList TreeKeys() const override;
    // Selects a node by key (as a user's click would, without the click's effects).
    void SelectTreeKey(const QString& key) override;
    // The user's click on a node: ShowPage(key), then UpdateOptionTree.
    void treOptions_NodeClick(const QString& key);

    // Setup mode.
    bool IsAdvancedMode() const override;
    void mnuConfigSetupAdvanced_Click();
    void mnuConfigSetupStandard_Click();

    // Menu and toolbar handlers (the command table names them; each hands
    // its command to the connection layer or opens a tool window).
    void mnuFileLoadParam_Click();
    void mnuFileSave_Click();
    void mnuFileExit_Click();
    void mnuConfigConnect_Click();
    void tlbConnect_Click();
    void mnuLoadParamFromScanner_Click();
    void mnuSaveParam2Scanner_Click();
    void mnuFileLoadParamFromScanner_Click();
    void mnuFileSave2Scanner_Click();
    void mnuToolsParamComp_Click();
    void mnuToolsScanner2Base_Click();
    void mnuToolBase2Scanner_Click();
    void mnuToolVKeyboard_Click();
    void mnuToolRebScanner_Click();
    void mnuToolTstOn_Click();
    void mnuToolTstOff_Click();
    void mnuHelpAbout_Click();
    void mnuHelpIndex_Click();
    void mnuHelpCompatibility_Click();
    void LoadScannerDefault() override;
    void ShowAsciiChart(int mode) override;
    void ShowAsciiChartModeless(int mode) override;
    // A toolbar button's click by its key: the button is off while its command runs.
    void tlbMain_ButtonClick(const QString& key);

    // Commands that need a scanner.
    void SetItemEnable(bool enable) override;
    bool ItemsEnabled() const;
    void SetMenuItemEnabled(const QString& itemName, bool enabled) override;
    QAction* MenuItem(const QString& itemName) const override { return Item(itemName); }
    QWidget* PageArea() const override { return m_pageArea; }

    // Status strip (MainServices).
    void SetTransferStatus(const QString& text, bool repaintNow = false) override;
    void SetProgress(int value) override;
    void SetProgressLook(int look) override;
    int ProgressLook() const { return m_progressLook; }
    void TurnOnFlashLED(int state) override;
    void SetBusy(bool busy) override;
    bool Busy() const { return m_busy; }
    void SetToolbarEnabled(bool enabled) override;
    void ShowFailedSaveList(const QList<FailedParamRow>& rows) override;
    void ReportDumpTimeOut() override;

    // The clock tick (ClockTmr, every 500 ms).
    void ClockTick();
    static QString FormatClock(const QTime& t); // "hh:mm:ss AM/PM"

    // Controls the rest of the program knows by name.
    OptionsTree* treOptions = nullptr;
    QToolBar* tlbMain = nullptr;
    QWidget* picMenuTree = nullptr;
    QWidget* picSplitter = nullptr;
    QWidget* Picture1 = nullptr;
    FlashLED* ComActiveLED = nullptr;
    QLabel* ConnectModeTxt = nullptr;
    QLabel* RetrieveSaveTxt = nullptr;
    QProgressBar* RetrieveSavePgsBar = nullptr;
    QLabel* ClockTxt = nullptr;
    AppTimer* ClockTmr = nullptr;
    cSplitDDC* Splitter() const { return m_split.get(); }

    // Menu items and toolbar buttons by name ("mnuFileExit", "SendToScanner", ...).
    QAction* Item(const QString& name) const { return m_items.value(name); }
    // The hidden popup menus "PopMenu1" to "PopMenu3" of the diagnostics pages.
    QMenu* PopupMenu(const QString& name) const;

signals:
    // The session has ended (EndSession): the program may exit with status 0.
    void sessionEnded();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    enum class State { Loading, Running, Closing, Ended, LoadFailed };

    bool MDIForm_Load();
    void MDIForm_Unload();
    void MDIForm_Resize();
    // The page area as large as its visible part, or as the shown page needs
    // when that is larger (then it scrolls); the shown page fills it.
    void FitPageArea();
    // Sizes the window for its start (StartupWindowSize) and centres it on
    // the screen's available area.
    void PlaceAtStartup();
    // Once the window manager's frame is first known after the start (the
    // window shown): the window with its frame made to fit the available
    // area and moved onto it.
    void FitFrameOnScreen();
    // The window size for the page of form as created, in every state it
    // can take (controls it hides now included).
    QSize FreshPageWindowSize(const QString& formName) const;
    void BuildWindow();
    void BuildStatusStrip();
    // Menus and toolbar from the command table (commands.cpp).
    void BuildMenus();
    void BuildToolbar();
    void AddFixedNodes();
    void ShowStartPage();
    bool UnloadAllPages();
    QTreeWidgetItem* SelectedItem() const;
    void SelectItem(QTreeWidgetItem* item);
    // The tree's first root node ("Connect") selected.
    void SelectFirstNode();
    void GoToNode(QTreeWidgetItem* target);
    void TakeStep(const NavStep& step);
    NavTree NavModel() const;
    QString WalkFrom(const NavTree& tree, bool forward) const;
    void UpdateNodeIcons();
    PageForm* PageFor(const QString& formName, bool& created);
    void DiscardPage(PageForm* page);
    // What the connection layer tells (connection/connectionevents.h), and
    // the frames of the scan monitor while it is the shown page.
    void FollowConnectionEvent(ConnectionEvent event);
    bool TakeDiagnosticFrame(const QString& name, const QString& value);
    bool ScanMonitorShown() const;
    // The connect command of the menu and the toolbar.
    void ConnectCommand(bool fromToolbar);

    State m_state = State::Loading;
    QString m_helpFile;
    QWidget* m_client = nullptr;
    QScrollArea* m_pageScroll = nullptr; // the page area as the window shows it
    QWidget* m_pageArea = nullptr;       // the page area that pages live in
    QPointer<PageForm> m_current;
    QHash<QString, QPointer<PageForm>> m_forms; // loaded forms by form name
    quint64 m_showSeq = 0;
    std::unique_ptr<TreeWidgetNodeStore> m_nodes;
    std::unique_ptr<cSplitDDC> m_split;
    QHash<QString, QAction*> m_items;
    QTreeWidgetItem* m_saveRetrieveNode = nullptr;
    int m_progressLook = 0;
    bool m_busy = false;
    bool m_closeApproved = false;
    bool m_closeRunning = false;
    UnloadMode m_pendingUnloadMode = UnloadMode::CloseBox;
    bool m_endPending = false; // EndSession waits for an exchange to finish
    bool m_frameFitPending = false; // FitFrameOnScreen waits for the frame
    QString m_shownKey; // tree key of the page shown ("" for the start page)
    QPointer<frmASCII> m_modelessChart; // the chart a page opened without modality
    std::unique_ptr<ExchangeClock> m_exchangeClock; // the exchange's timers, for the window's life
};
