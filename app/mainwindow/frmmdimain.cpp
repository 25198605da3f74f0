#include "mainwindow/frmmdimain.h"

#include "model/codetable.h"
#include "connection/commlink.h"
#include "common/dialogs.h"
#include "connection/exchange.h"
#include "common/flashled.h"
#include "pages/frmconnection.h"
#include "model/globals.h"
#include "model/optionflags.h"
#include "model/optionlists.h"
#include "mainwindow/optiontree.h"
#include "common/pageform.h"
#include "mainwindow/pageregistry.h"
#include "mainwindow/paramcompare.h"
#include "pages/diagnostics/frmscanmonitor.h"
#include "connection/paramfile.h"
#include "connection/rxstate.h"
#include "common/settingsstore.h"
#include "mainwindow/splitter.h"
#include "common/timesource.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSessionManager>
#include <QStyle>
#include <QTime>
#include <QToolBar>

namespace {
QString gProgramDirOverride;

constexpr int kKeyRole = Qt::UserRole;
const QString kSettingsSection = QStringLiteral("Advanced");
const QString kSettingsKey = QStringLiteral("Advanced");

QString keyOf(const QTreeWidgetItem* item) { return item ? item->data(0, kKeyRole).toString() : QString(); }

// Scanner commands switched by SetItemEnable.
const QStringList kScannerItems = {"mnuSaveParam2Scanner", "mnuLoadParamFromScanner", "mnuToolsScanner2Base",
                                   "mnuToolBase2Scanner", "SendToScanner",          "RetrieveFromScanner",
                                   "SaveToBase",           "RetrieveFromBase",      "DefaultScanner"};
} // namespace

// ---------------------------------------------------------------- tree widget

void OptionsTree::mouseReleaseEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    QTreeWidgetItem* hit = itemAt(pos);
    // A folder's expand button (the indentation left of its text) opens or
    // closes the folder; it is not a click on the node.
    if (hit && hit->childCount() > 0) {
        const QRect text = visualItemRect(hit);
        if (pos.x() < text.left() && pos.x() >= text.left() - indentation())
            hit = nullptr;
    }
    QTreeWidget::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    QPointer<OptionsTree> self(this);
    if (hit)
        emit nodeClicked(hit);
    if (self)
        emit treeClicked();
}

void OptionsTree::keyPressEvent(QKeyEvent* e)
{
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(e);
    QTreeWidgetItem* after = currentItem();
    if (after && after != before) {
        after->setSelected(true);
        emit nodeClicked(after);
    }
}

// The rules' view of treOptions.
class TreeWidgetNodeStore : public NodeStore {
public:
    explicit TreeWidgetNodeStore(QTreeWidget* tree) : m_tree(tree) {}

    QTreeWidgetItem* Find(const QString& key) const
    {
        for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* top = m_tree->topLevelItem(i);
            if (keyOf(top) == key)
                return top;
            for (int j = 0; j < top->childCount(); ++j) {
                if (keyOf(top->child(j)) == key)
                    return top->child(j);
            }
        }
        return nullptr;
    }
    QString KeyAfter(const QString& key) const override
    {
        QTreeWidgetItem* n = Find(key);
        if (!n)
            return {};
        QTreeWidgetItem* p = n->parent();
        const int i = p ? p->indexOfChild(n) : m_tree->indexOfTopLevelItem(n);
        const int count = p ? p->childCount() : m_tree->topLevelItemCount();
        if (i + 1 >= count)
            return {};
        return keyOf(p ? p->child(i + 1) : m_tree->topLevelItem(i + 1));
    }
    bool Exists(const QString& key) const override { return Find(key) != nullptr; }
    void Remove(const QString& key) override
    {
        QTreeWidgetItem* n = Find(key);
        if (!n)
            return;
        const bool wasSelected = n->isSelected();
        delete n;
        if (wasSelected) {
            // The removed node was the selection: nothing is selected now
            // (the page shown stays as it is).
            m_tree->clearSelection();
            m_tree->setCurrentItem(nullptr);
        }
    }
    void AddAfter(const QString& anchorKey, const QString& newKey, const QString& text) override
    {
        QTreeWidgetItem* anchor = Find(anchorKey);
        if (!anchor || Find(newKey))
            return;
        auto* item = new QTreeWidgetItem(QStringList{text});
        item->setData(0, kKeyRole, newKey);
        if (QTreeWidgetItem* p = anchor->parent())
            p->insertChild(p->indexOfChild(anchor) + 1, item);
        else
            m_tree->insertTopLevelItem(m_tree->indexOfTopLevelItem(anchor) + 1, item);
    }

private:
    QTreeWidget* m_tree;
};

// ---------------------------------------------------------------- window

void frmMDIMain::SetProgramDirOverride(const QString& dir) { gProgramDirOverride = dir; }

frmMDIMain::frmMDIMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMDIMain"));
    setWindowTitle(QStringLiteral("Quorin - Setup Software for Ovrin Series of Bar Code Readers"));
    setMainServices(this);
    setPageHost(this);
    BuildWindow();

    // ClockTmr runs from the window's creation; the exchange timers start disabled.
    ClockTmr = timeSource()->createTimer(this);
    OneParmRevTimer = timeSource()->createTimer(this);
    OneParmRevTimer->setSingleShot(true);
    DumpTimer = timeSource()->createTimer(this);
    DumpTimer->setSingleShot(true);
    connect(ClockTmr, &AppTimer::timeout, this, [this] { ClockTick(); });
    connect(OneParmRevTimer, &AppTimer::timeout, this, [this] {
        OneParmRevTimer->stop();
        gReplyTimedOut = true;
    });
    connect(DumpTimer, &AppTimer::timeout, this, [] { DumpTimerExpired(); });
    ClockTmr->start(500);

    if (MDIForm_Load())
        m_state = State::Running;
    else
        m_state = State::LoadFailed;

    // The session ending: no question, but the mode is stored and the library released.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) {
        if (RequestClose(2))
            close();
    });
}

frmMDIMain::~frmMDIMain()
{
    if (m_busy)
        QApplication::restoreOverrideCursor();
    if (m_state != State::Ended && m_state != State::LoadFailed)
        CloseCommLink();
    // Pages first, while the host is still installed.
    for (auto& p : m_forms)
        delete p.data();
    m_forms.clear();
    if (m_current)
        delete m_current.data();
    if (pageHost() == this)
        setPageHost(nullptr);
    if (mainServices() == this)
        setMainServices(nullptr);
}

void frmMDIMain::BuildWindow()
{
    BuildMenus();
    BuildToolbar();

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);
    m_client->installEventFilter(this);

    picMenuTree = new QWidget(m_client);
    picMenuTree->setObjectName(QStringLiteral("picMenuTree"));
    treOptions = new OptionsTree(picMenuTree);
    treOptions->setObjectName(QStringLiteral("treOptions"));
    treOptions->setHeaderHidden(true);
    treOptions->setSelectionMode(QAbstractItemView::SingleSelection);
    treOptions->setRootIsDecorated(true);
    m_nodes = std::make_unique<TreeWidgetNodeStore>(treOptions);
    connect(treOptions, &OptionsTree::nodeClicked, this, [this](QTreeWidgetItem* item) {
        treOptions_NodeClick(keyOf(item));
    });
    connect(treOptions, &OptionsTree::treeClicked, this, [this] { UpdateOptionTree(); });
    // Only the pictures follow the selection; pages never switch on it.
    connect(treOptions, &QTreeWidget::itemSelectionChanged, this, [this] { UpdateNodeIcons(); });

    picSplitter = new QWidget(picMenuTree);
    picSplitter->setObjectName(QStringLiteral("picSplitter"));
    picSplitter->setGeometry(TwipsToPx(3840), 0, TwipsToPx(135), TwipsToPx(7815));
    picSplitter->installEventFilter(this);
    picSplitter->raise();

    m_pageArea = new QWidget(m_client);
    m_pageArea->setObjectName(QStringLiteral("pageArea"));

    Picture1 = new QWidget(m_client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    ComActiveLED = new FlashLED(Picture1);
    ComActiveLED->setObjectName(QStringLiteral("ComActiveLED"));
    ComActiveLED->setGeometry(0, 0, TwipsToPx(255), TwipsToPx(255));
    ConnectModeTxt = new QLabel(QStringLiteral("Disconnected"), Picture1);
    ConnectModeTxt->setObjectName(QStringLiteral("ConnectModeTxt"));
    ConnectModeTxt->setGeometry(TwipsToPx(240), 0, TwipsToPx(1935), TwipsToPx(255));
    RetrieveSaveTxt = new QLabel(Picture1);
    RetrieveSaveTxt->setObjectName(QStringLiteral("RetrieveSaveTxt"));
    RetrieveSaveTxt->setGeometry(TwipsToPx(2280), 0, TwipsToPx(2775), TwipsToPx(255));
    RetrieveSavePgsBar = new QProgressBar(Picture1);
    RetrieveSavePgsBar->setObjectName(QStringLiteral("RetrieveSavePgsBar"));
    RetrieveSavePgsBar->setRange(0, 100);
    RetrieveSavePgsBar->setValue(0);
    RetrieveSavePgsBar->setTextVisible(false);
    RetrieveSavePgsBar->setGeometry(TwipsToPx(5280), 2, 200, TwipsToPx(255) - 4);
    ClockTxt = new QLabel(Picture1);
    ClockTxt->setObjectName(QStringLiteral("ClockTxt"));
    ClockTxt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ClockTxt->resize(TwipsToPx(1335), TwipsToPx(255));
    SetProgressLook(0);
}

void frmMDIMain::BuildMenus()
{
    auto add = [this](QMenu* menu, const QString& name, const QString& caption) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        m_items.insert(name, a);
        return a;
    };
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    add(file, "mnuFileLoadParam", "&Retrieve Parameters from Disk");
    add(file, "mnuFileSave", "Sa&ve Parameters to Disk");
    connect(add(file, "mnuFileExit", "E&xit"), &QAction::triggered, this, [this] {
        m_pendingUnloadMode = 1;
        close();
    });

    QMenu* config = bar->addMenu(QStringLiteral("&Configuration"));
    connect(add(config, "mnuConfigConnect", "Co&nnect to Ovrin"), &QAction::triggered, this,
            [this] { mnuConfigConnect_Click(); });
    add(config, "mnuLoadParamFromScanner", "Retrieve Parameters from Ovrin");
    add(config, "mnuSaveParam2Scanner", "Save Parameters to Ovrin");
    QMenu* setup = config->addMenu(QStringLiteral("&Setup"));
    QAction* std = add(setup, "mnuConfigSetupStandard", "St&andard");
    QAction* adv = add(setup, "mnuConfigSetupAdvanced", "&Advanced");
    std->setCheckable(true);
    adv->setCheckable(true);
    std->setChecked(true);
    // The handlers set the marks themselves; undo Qt's own toggle first.
    connect(std, &QAction::triggered, this, [this] { mnuConfigSetupStandard_Click(); });
    connect(adv, &QAction::triggered, this, [this] { mnuConfigSetupAdvanced_Click(); });

    QMenu* tools = bar->addMenu(QStringLiteral("&Tools"));
    add(tools, "mnuToolsParamComp", "&Compare Parameters");
    add(tools, "mnuToolsScanner2Base", "Backup Ovrin Parameters to Base");
    add(tools, "mnuToolBase2Scanner", "Restore Ovrin Parameters from Base");
    add(tools, "mnuToolVKeyboard", "Visual &Keyboard");
    QMenu* cmds = tools->addMenu(QStringLiteral("Ovrin Co&mmands"));
    add(cmds, "mnuToolRebScanner", "&Reboot Ovrin");
    add(cmds, "mnuToolTstOn", "Test Mode &On")->setEnabled(false);
    add(cmds, "mnuToolTstOff", "Test Mode O&ff")->setEnabled(false);
    add(tools, "mnuToolSaveLogView", "&Save LogView to File")->setEnabled(false);

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    add(help, "mnuHelpAbout", "A&bout");
    add(help, "mnuHelpIndex", "Help Index");
    connect(add(help, "mnuHelpCompatibility", "&Compatibility"), &QAction::triggered, this, [] {
        MsgBox(QStringLiteral("This version of Quorin is compatible with all Ovrin S60 bar code readers operating "
                              "with firmware version 3 (FYKSTD3x) and earlier."),
               MsgButtons::Ok, MsgIcon::None, QStringLiteral("Compatibility"));
    });
}

void frmMDIMain::BuildToolbar()
{
    tlbMain = addToolBar(QStringLiteral("tlbMain"));
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setMovable(false);
    struct Button {
        const char* key;
        const char* text;
        QStyle::StandardPixmap icon;
    };
    static const Button buttons[] = {
        {"Connect", "Connect", QStyle::SP_DriveNetIcon},
        {"Sep1", nullptr, {}},
        {"Sep2", nullptr, {}},
        {"SendToScanner", "Save Parameters to Ovrin", QStyle::SP_ArrowUp},
        {"RetrieveFromScanner", "Retrieve Parameters from Ovrin", QStyle::SP_ArrowDown},
        {"Sep3", nullptr, {}},
        {"SaveToDisk", "Save Parameters to Disk", QStyle::SP_DialogSaveButton},
        {"RetrieveFromDisk", "Retrieve Parameters from Disk", QStyle::SP_DialogOpenButton},
        {"Sep4", nullptr, {}},
        {"SaveToBase", "Backup Ovrin Parameters to Base", QStyle::SP_ArrowRight},
        {"RetrieveFromBase", "Restore Ovrin Parameters from Base", QStyle::SP_ArrowLeft},
        {"Sep5", nullptr, {}},
        {"DefaultScanner", "Default Ovrin Parameters", QStyle::SP_BrowserReload},
    };
    for (const Button& b : buttons) {
        if (!b.text) {
            tlbMain->addSeparator()->setObjectName(QLatin1String(b.key));
            continue;
        }
        QAction* a = tlbMain->addAction(style()->standardIcon(b.icon), QLatin1String(b.text));
        a->setObjectName(QLatin1String(b.key));
        a->setToolTip(QLatin1String(b.text));
        m_items.insert(QLatin1String(b.key), a);
        const QString key = QLatin1String(b.key);
        connect(a, &QAction::triggered, this, [this, key] { tlbMain_ButtonClick(key); });
    }
}

void frmMDIMain::tlbMain_ButtonClick(const QString& key)
{
    QPointer<QAction> button = Item(key);
    if (button)
        button->setEnabled(false);
    if (key == QLatin1String("Connect")) {
        if (CurrentPageName() != QLatin1String("frmConnection"))
            ShowPage(QStringLiteral("Connect"));
        SelectTreeKey(QStringLiteral("Connect"));
    }
    // The scanner and file commands are connected to their actions by the
    // command layer; nothing else happens here.
    if (button)
        button->setEnabled(true);
}

void frmMDIMain::mnuConfigConnect_Click()
{
    ShowPage(QStringLiteral("Connect"));
    SelectTreeKey(QStringLiteral("Connect"));
}

// ---------------------------------------------------------------- start-up

bool frmMDIMain::MDIForm_Load()
{
    // 2, 3. Program folder and help file.
    QString dir = gProgramDirOverride.isEmpty() ? QCoreApplication::applicationDirPath() : gProgramDirOverride;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    gAppDir = dir;
    m_helpFile = gAppDir + QStringLiteral("help.chm");

    // 4. The command link, or the end of the program.
    if (!InitCommLink()) {
        MsgBox(QStringLiteral("Failed to load Tessway.dll.  Quorin will be closed."), MsgButtons::Ok,
               MsgIcon::Critical, QStringLiteral("Error"));
        return false;
    }

    // 5, 6. Firmware knowledge and the default parameter set.
    gFwRev40 = false;
    gFwRevKnown = false;
    gFwRev42 = true;
    LoadParamFile(gAppDir + QStringLiteral("default.pam"), gParams);
    gScannerParams = gParams;

    // 7. Code table and option flags (no tree node exists yet).
    RefreshAll();

    // 8. Splitter.
    if (!m_split)
        m_split = std::make_unique<cSplitDDC>();
    m_split->SetSplitObject(picSplitter);
    m_split->SetOrientation(1);
    m_split->SetBorder(1, 32);
    m_split->SetBorder(3, 32);
    m_split->SetBorder(4, 32);
    m_split->SetBorder(2, 32);

    // 9. Size and place.
    resize(TwipsToPx(12495), TwipsToPx(8595));
    setWindowState(Qt::WindowNoState);
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    MDIForm_Resize();

    // 11. Fixed nodes.
    AddFixedNodes();

    // 12. Start page.
    ShowStartPage();

    // 13. Option lists.
    InitOptionLists();

    // 14. Setup mode from the settings store.
    if (GetSetting(kSettingsApp, kSettingsSection, kSettingsKey, QStringLiteral("0")).compare(
            QLatin1String("1"), Qt::CaseInsensitive) == 0)
        mnuConfigSetupAdvanced_Click();
    else
        mnuConfigSetupStandard_Click();
    return true;
}

void frmMDIMain::AddFixedNodes()
{
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    QHash<QString, QTreeWidgetItem*> tops;
    for (const PageEntry& e : PageRegistry()) {
        if (e.optional)
            continue;
        auto* item = new QTreeWidgetItem(QStringList{e.nodeText});
        item->setData(0, kKeyRole, e.key);
        if (e.parentKey.isEmpty()) {
            item->setIcon(0, closed);
            treOptions->addTopLevelItem(item);
            tops.insert(e.key, item);
        } else if (QTreeWidgetItem* p = tops.value(e.parentKey)) {
            p->addChild(item);
        }
        if (e.key == QLatin1String("Save/RetrieveSettings"))
            m_saveRetrieveNode = item;
    }
}

void frmMDIMain::ShowStartPage()
{
    bool created = false;
    PageForm* page = PageFor(QStringLiteral("frmStart"), created);
    if (!page)
        return;
    m_current = page;
    page->FormLoad();
    if (!m_current)
        return;
    page->setGeometry(0, 0, m_pageArea->width(), m_pageArea->height());
    page->show();
    page->Activate();
}

// ---------------------------------------------------------------- shutdown

bool frmMDIMain::RequestClose(int unloadMode)
{
    if (m_state != State::Running || m_closeRunning)
        return false;
    if (m_busy)
        return false; // never while an exchange runs
    m_closeRunning = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_closeRunning};

    if (unloadMode != 2 && unloadMode != 3) {
        const MsgResult r = MsgBox(QStringLiteral("Any unsaved changes will be lost.  Do you still want to exit?"),
                                   MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Exit Setup"),
                                   MsgResult::Yes);
        if (r != MsgResult::Yes)
            return false;
    }
    // Every other window of the program first.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible() && !w->inherits("QMenu"))
            w->close();
    }
    // The pages: the shown one stores its entries on the way out.
    if (!UnloadAllPages())
        return false; // a page refused: the program goes on running
    m_state = State::Closing;
    MDIForm_Unload();
    CloseCommLink();
    m_state = State::Ended;
    return true;
}

bool frmMDIMain::UnloadAllPages()
{
    if (m_current) {
        if (!m_current->QueryUnload())
            return false;
        DiscardPage(m_current);
        m_current = nullptr;
    }
    const auto forms = m_forms;
    for (const auto& p : forms) {
        if (!p)
            continue;
        if (!p->QueryUnload())
            return false;
        DiscardPage(p);
    }
    return true;
}

void frmMDIMain::MDIForm_Unload()
{
    SaveSetting(kSettingsApp, kSettingsSection, kSettingsKey, IsAdvancedMode() ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmMDIMain::closeEvent(QCloseEvent* e)
{
    if (m_state == State::Ended || m_state == State::LoadFailed) {
        e->accept();
        return;
    }
    const int mode = m_pendingUnloadMode;
    m_pendingUnloadMode = 0;
    if (RequestClose(mode))
        e->accept();
    else
        e->ignore();
}

// ---------------------------------------------------------------- layout

void frmMDIMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    MDIForm_Resize();
}

void frmMDIMain::MDIForm_Resize()
{
    if (!m_client || isMinimized())
        return;
    const int statusH = TwipsToPx(255);
    const int clientW = m_client->width();
    const int clientH = m_client->height();
    const int pageH = qMax(0, clientH - statusH);

    picSplitter->resize(picSplitter->width(), pageH);
    const int panelW = picSplitter->x() + picSplitter->width();
    picMenuTree->setGeometry(0, 0, panelW, pageH);
    treOptions->setGeometry(0, 0, panelW, pageH);
    picSplitter->raise();
    m_pageArea->setGeometry(panelW, 0, qMax(0, clientW - panelW), pageH);
    if (m_current)
        m_current->setGeometry(0, 0, m_pageArea->width(), m_pageArea->height());
    Picture1->setGeometry(0, pageH, clientW, statusH);
    // The window's own width stands for its outer width: the frame around it
    // belongs to the window manager, so the clock ends at the strip's right edge.
    ClockTxt->move(width() - ClockTxt->width(), 0);
    RetrieveSavePgsBar->resize(int(width() * 0.3), RetrieveSavePgsBar->height());
}

bool frmMDIMain::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == picSplitter && e->type() == QEvent::MouseButtonPress) {
        if (!m_split)
            m_split = std::make_unique<cSplitDDC>();
        auto* me = static_cast<QMouseEvent*>(e);
        // The client area is the drag's container: across, its rectangle is
        // the frame's less the window borders, so the bar's limits match.
        m_split->SplitterMouseDown(m_client, qRound(me->position().x()), qRound(me->position().y()));
        return true;
    }
    if (watched == m_client && m_split && m_split->Dragging()) {
        if (e->type() == QEvent::MouseMove) {
            m_split->SplitterFormMouseMove(static_cast<QMouseEvent*>(e)->position().toPoint());
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease) {
            bool moved = false;
            m_split->SplitterFormMouseUp(static_cast<QMouseEvent*>(e)->position().toPoint(), moved);
            if (moved)
                MDIForm_Resize();
            return true;
        }
    }
    if (watched == m_client && e->type() == QEvent::Resize)
        MDIForm_Resize();
    return QMainWindow::eventFilter(watched, e);
}

// ---------------------------------------------------------------- pages

PageForm* frmMDIMain::PageFor(const QString& formName, bool& created)
{
    created = false;
    if (PageForm* existing = m_forms.value(formName))
        return existing;
    PageForm* page = CreatePageForm(formName, m_pageArea);
    if (!page)
        return nullptr;
    page->hide();
    m_forms.insert(formName, page);
    created = true;
    return page;
}

void frmMDIMain::DiscardPage(PageForm* page)
{
    if (!page)
        return;
    for (auto it = m_forms.begin(); it != m_forms.end();) {
        if (it.value() == page || !it.value())
            it = m_forms.erase(it);
        else
            ++it;
    }
    page->hide();
    page->deleteLater();
}

void frmMDIMain::ShowPage(const QString& key)
{
    const quint64 seq = ++m_showSeq;

    // 1. Hide and unload the shown page; one that refuses stays loaded, hidden.
    QPointer<PageForm> old = m_current;
    const QString oldForm = old ? old->FormName() : QString();
    if (old) {
        old->hide();
        if (old->QueryUnload() && old)
            DiscardPage(old);
    }
    if (seq != m_showSeq)
        return; // a switch made while the old page unloaded took over

    // 2. The page of the key (an unknown key shows the previous form afresh).
    const PageEntry* entry = FindPageEntry(key);
    const QString form = entry ? entry->formName : oldForm;
    bool created = false;
    PageForm* page = form.isEmpty() ? nullptr : PageFor(form, created);
    if (page) {
        m_current = page;
        if (entry && !entry->caption.isEmpty())
            page->setWindowTitle(entry->caption);

        // 3. Load without showing, then fit it to the page area.
        QPointer<PageForm> guard(page);
        if (created)
            page->FormLoad();
        if (seq != m_showSeq || !guard)
            return;
        page->hide();
        page->setGeometry(0, 0, m_pageArea->width(), m_pageArea->height());

        // 4. Show it; activation lays out the strip and fills the controls, and
        // may switch pages itself.
        page->show();
        page->raise();
        page->Activate();
    }

    // 5, 6. Focus to the tree and the optional nodes up to date.
    treOptions->setFocus();
    UpdateOptionTree();
}

QTreeWidgetItem* frmMDIMain::SelectedItem() const
{
    const auto sel = treOptions->selectedItems();
    return sel.isEmpty() ? nullptr : sel.front();
}

void frmMDIMain::SelectItem(QTreeWidgetItem* item)
{
    if (!item)
        return;
    if (QTreeWidgetItem* p = item->parent())
        p->setExpanded(true);
    treOptions->setCurrentItem(item);
    item->setSelected(true);
}

void frmMDIMain::SelectTreeKey(const QString& key) { SelectItem(m_nodes->Find(key)); }

bool frmMDIMain::TreeNodeSelected() const { return SelectedItem() != nullptr; }
QString frmMDIMain::SelectedTreeKey() const { return keyOf(SelectedItem()); }

void frmMDIMain::treOptions_NodeClick(const QString& key)
{
    ShowPage(key);
    UpdateOptionTree();
}

// Where Next and Previous end: the node selected, its page shown, focus on
// the tree.
void frmMDIMain::GoToNode(QTreeWidgetItem* target)
{
    if (!target)
        return;
    const QString key = keyOf(target);
    SelectItem(target);
    ShowPage(key);
    treOptions->setFocus();
}

void frmMDIMain::NavigateNext()
{
    QTreeWidgetItem* n = SelectedItem();
    QTreeWidgetItem* target = nullptr;
    if (!n) {
        // Nothing selected (the start page): begin at the first node.
        target = treOptions->topLevelItem(0);
    } else if (!n->parent()) {
        if (n->childCount() > 0) {
            target = n->child(0);
        } else {
            const int i = treOptions->indexOfTopLevelItem(n);
            target = i + 1 < treOptions->topLevelItemCount() ? treOptions->topLevelItem(i + 1) : n;
        }
    } else {
        QTreeWidgetItem* p = n->parent();
        const int i = p->indexOfChild(n);
        if (i + 1 < p->childCount()) {
            target = p->child(i + 1);
        } else {
            const int pi = treOptions->indexOfTopLevelItem(p);
            if (pi + 1 >= treOptions->topLevelItemCount()) {
                SelectItem(n);
                treOptions->setFocus();
                return;
            }
            target = treOptions->topLevelItem(pi + 1);
        }
    }
    GoToNode(target);
}

void frmMDIMain::NavigatePrevious()
{
    QTreeWidgetItem* n = SelectedItem();
    QTreeWidgetItem* target = nullptr;
    if (!n) {
        // Nothing selected: begin at the last node of the walk.
        QTreeWidgetItem* last = treOptions->topLevelItem(treOptions->topLevelItemCount() - 1);
        target = last && last->childCount() > 0 ? last->child(last->childCount() - 1) : last;
    } else if (n == treOptions->topLevelItem(0)) {
        target = n;
    } else if (!n->parent()) {
        QTreeWidgetItem* prev = treOptions->topLevelItem(treOptions->indexOfTopLevelItem(n) - 1);
        target = prev && prev->childCount() > 0 ? prev->child(prev->childCount() - 1) : prev;
    } else {
        QTreeWidgetItem* p = n->parent();
        const int i = p->indexOfChild(n);
        target = i > 0 ? p->child(i - 1) : p;
    }
    GoToNode(target);
}

void frmMDIMain::LoadCurrentPageValues()
{
    PageForm* page = m_current;
    if (!page || !LoadDispatchForms().contains(page->FormName()))
        return;
    QPointer<PageForm> guard(page);
    page->LoadFormValues();
    if (guard)
        guard->setGeometry(0, 0, m_pageArea->width(), m_pageArea->height());
}

void frmMDIMain::SaveCurrentPageValues()
{
    if (m_current && SaveDispatchForms().contains(m_current->FormName()))
        m_current->SaveFormValues();
}

QString frmMDIMain::CurrentPageName() const { return m_current ? m_current->FormName() : QString(); }

void frmMDIMain::ScanMonitorUpdateParam(const QString& cmd, const QString& value)
{
    if (auto* mon = qobject_cast<frmScanMonitor*>(m_current.data()))
        mon->UpdateParam(cmd, value);
}

void frmMDIMain::ShowFailedSaveList(const QList<FailedParamRow>& rows) { frmParamCompare::ShowFailedList(rows); }

// ---------------------------------------------------------------- options tree

void frmMDIMain::UpdateOptionTree()
{
    OptionTreeState s;
    s.params = &gParams;
    s.optTracking = gOptTracking;
    s.advanced = IsAdvancedMode();
    ApplyOptionTreeRules(*m_nodes, s);
    UpdateNodeIcons();
}

void frmMDIMain::RefreshAll()
{
    BuildCodeTable();
    DecodeScanOptions();
    UpdateOptionTree();
    LoadCurrentPageValues();
}

QString frmMDIMain::TreeKeyAfter(const QString& key) const { return m_nodes->KeyAfter(key); }
bool frmMDIMain::TreeNodeExists(const QString& key) const { return m_nodes->Exists(key); }
void frmMDIMain::TreeRemoveNode(const QString& key) { m_nodes->Remove(key); }
void frmMDIMain::TreeAddNodeAfter(const QString& a, const QString& k, const QString& t) { m_nodes->AddAfter(a, k, t); }
void frmMDIMain::ShowKeltMonitorNode(bool show) { ::ShowKeltMonitorNode(*m_nodes, show); }
void frmMDIMain::ShowBarcodeGroupsNode(bool show) { ::ShowBarcodeGroupsNode(*m_nodes, show); }
void frmMDIMain::ShowModChecksNode(bool show) { ::ShowModChecksNode(*m_nodes, show); }

QStringList frmMDIMain::TreeKeys() const
{
    QStringList out;
    for (int i = 0; i < treOptions->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = treOptions->topLevelItem(i);
        out << keyOf(top);
        for (int j = 0; j < top->childCount(); ++j)
            out << keyOf(top->child(j));
    }
    return out;
}

void frmMDIMain::UpdateNodeIcons()
{
    static const QIcon none;
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon checked = style()->standardIcon(QStyle::SP_DialogApplyButton);
    for (int i = 0; i < treOptions->topLevelItemCount(); ++i) {
        QTreeWidgetItem* top = treOptions->topLevelItem(i);
        top->setIcon(0, top->isSelected() ? open : closed);
        for (int j = 0; j < top->childCount(); ++j)
            top->child(j)->setIcon(0, top->child(j)->isSelected() ? checked : none);
    }
}

// ---------------------------------------------------------------- setup mode

bool frmMDIMain::IsAdvancedMode() const
{
    QAction* adv = Item(QStringLiteral("mnuConfigSetupAdvanced"));
    return adv && adv->isChecked();
}

void frmMDIMain::mnuConfigSetupAdvanced_Click()
{
    Item(QStringLiteral("mnuConfigSetupAdvanced"))->setChecked(true);
    Item(QStringLiteral("mnuConfigSetupStandard"))->setChecked(false);
    RefreshAll();
    if (PageForm* page = m_current)
        page->OnSetupModeChanged(true);
}

void frmMDIMain::mnuConfigSetupStandard_Click()
{
    Item(QStringLiteral("mnuConfigSetupAdvanced"))->setChecked(false);
    Item(QStringLiteral("mnuConfigSetupStandard"))->setChecked(true);
    RefreshAll();
    PageForm* page = m_current;
    if (!page)
        return;
    const QString name = page->FormName();
    if (name == QLatin1String("frmJwb") || name == QLatin1String("frmTracking")
        || name == QLatin1String("frmLaserDOF")) {
        // Off a page whose node Standard mode may have removed: to the
        // Save/Retrieve page, with its node selected.
        SelectItem(m_saveRetrieveNode);
        treOptions_NodeClick(QStringLiteral("Save/RetrieveSettings"));
        return;
    }
    page->OnSetupModeChanged(false);
}

// ---------------------------------------------------------------- commands

void frmMDIMain::SetItemEnable(bool enable)
{
    for (const QString& name : kScannerItems) {
        if (QAction* a = Item(name))
            a->setEnabled(enable);
    }
}

bool frmMDIMain::ItemsEnabled() const
{
    for (const QString& name : kScannerItems) {
        if (QAction* a = Item(name); a && !a->isEnabled())
            return false;
    }
    return true;
}

void frmMDIMain::SetMenuItemEnabled(const QString& itemName, bool enabled)
{
    if (QAction* a = Item(itemName))
        a->setEnabled(enabled);
}

void frmMDIMain::SetBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    // Never the window itself: a box shown during an exchange must stay usable.
    menuBar()->setEnabled(!busy);
    tlbMain->setEnabled(!busy);
    picMenuTree->setEnabled(!busy);
    m_pageArea->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmMDIMain::SetToolbarEnabled(bool enabled) { tlbMain->setEnabled(enabled); }

// ---------------------------------------------------------------- timers, status

void frmMDIMain::StartOneParmRevTimer(int ms)
{
    OneParmRevTimer->start(ms);
    gReplyTimedOut = false;
}

void frmMDIMain::StopOneParmRevTimer()
{
    OneParmRevTimer->stop();
    gReplyTimedOut = false;
}

void frmMDIMain::StartDumpTimer(int ms)
{
    DumpTimer->start(ms);
    gDumpTimedOut = false;
}

void frmMDIMain::StopDumpTimer()
{
    DumpTimer->stop();
    gDumpTimedOut = false;
}

void frmMDIMain::SetTransferStatus(const QString& text, bool repaintNow)
{
    RetrieveSaveTxt->setText(text);
    if (repaintNow)
        RetrieveSaveTxt->repaint();
}

void frmMDIMain::SetProgress(int value) { RetrieveSavePgsBar->setValue(qBound(0, value, 100)); }

void frmMDIMain::SetProgressLook(int look)
{
    m_progressLook = look;
    RetrieveSavePgsBar->setProperty("look", look);
    RetrieveSavePgsBar->setStyleSheet(look == 0 ? QStringLiteral("QProgressBar { border: none; }") : QString());
}

void frmMDIMain::TurnOnFlashLED(int state) { ComActiveLED->TurnOnFlashLED(state); }

QString frmMDIMain::FormatClock(const QTime& t) { return t.toString(QStringLiteral("hh:mm:ss AP")); }

void frmMDIMain::ClockTick()
{
    // 1. The waits' clock.
    WaitClockTick();

    // 2. Time of day.
    ClockTxt->setText(FormatClock(QTime::currentTime()));

    // 3. A multi-line reply that timed out: reported once.
    if (gDumpTimedOut) {
        gDumpTimedOut = false;
        if (auto* conn = qobject_cast<frmConnection*>(m_current.data())) {
            conn->DisConnectBtn();
            if (auto* again = qobject_cast<frmConnection*>(m_current.data()))
                again->CloseSerial();
        }
        // Not from inside the timer's own slot: a box there would stop the
        // clock (and the waits that count on it) while it is open.
        QMetaObject::invokeMethod(this, [] { ReportDumpFailure(); }, Qt::QueuedConnection);
    }

    // 4. Connection status.
    QPalette pal = ConnectModeTxt->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    ConnectModeTxt->setPalette(pal);
    const bool monitorShown = CurrentPageName() == QLatin1String("frmScanMonitor");
    switch (gConnected) {
    case ConnNetwork:
        ConnectModeTxt->setText(QStringLiteral("Network: ") + gCurrentIp);
        SetItemEnable(!monitorShown);
        break;
    case ConnSerial:
        ConnectModeTxt->setText(QStringLiteral("Connected by serial cable"));
        SetItemEnable(!monitorShown);
        break;
    case ConnLoader:
        ConnectModeTxt->setText(QStringLiteral("Running Ferrovin"));
        ComActiveLED->TurnOnFlashLED(0);
        SetItemEnable(false);
        break;
    default:
        ConnectModeTxt->setText(QStringLiteral("Disconnected"));
        RetrieveSavePgsBar->setValue(0);
        ComActiveLED->TurnOnFlashLED(0);
        SetItemEnable(false);
        break;
    }

    // 5, 6. Activity light and transfer status show an event for one tick at most.
    ComActiveLED->TurnOnFlashLED(0);
    RetrieveSaveTxt->setText(QString());

    // 7. Flat progress bar while idle.
    if (gLinkState == LinkIdle && gConnected != ConnLoader)
        SetProgressLook(0);
}
