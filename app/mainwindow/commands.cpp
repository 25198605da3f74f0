// Menus, toolbar and the commands, built from the command table. Each
// handler hands its command to the connection layer or opens a tool window;
// the commands ask their own questions and report their own failures.
#include "mainwindow/commandtable.h"
#include "mainwindow/frmmdimain.h"

#include "common/dialogs.h"
#include "common/valuechecks.h"
#include "connection/filecommands.h"
#include "connection/scannercommands.h"
#include "pages/frmconnection.h"
#include "mainwindow/about.h"
#include "mainwindow/asciichart.h"
#include "mainwindow/paramcompare.h"
#include "model/globals.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QToolBar>

namespace {
// A key without an entry falls back to the generic file icon.
QStyle::StandardPixmap toolIcon(const QString& key)
{
    static const QHash<QString, QStyle::StandardPixmap> icons = {
        {"Connect", QStyle::SP_DriveNetIcon},         {"SendToScanner", QStyle::SP_ArrowUp},
        {"RetrieveFromScanner", QStyle::SP_ArrowDown}, {"SaveToDisk", QStyle::SP_DialogSaveButton},
        {"RetrieveFromDisk", QStyle::SP_DialogOpenButton}, {"SaveToBase", QStyle::SP_ArrowRight},
        {"RetrieveFromBase", QStyle::SP_ArrowLeft},    {"DefaultScanner", QStyle::SP_BrowserReload},
    };
    return icons.value(key, QStyle::SP_FileIcon);
}
} // namespace

void frmMDIMain::BuildMenus()
{
    QHash<MenuId, QMenu*> menus;
    // Creates a menu the first time its id is asked for and caches it in menus; a submenu looks up
    // its parent only in that cache.
    auto menuOf = [this, &menus](MenuId id) -> QMenu* {
        if (QMenu* m = menus.value(id))
            return m;
        for (const MenuEntry& e : MenuTable()) {
            if (e.id != id)
                continue;
            QMenu* parent = e.parent == MenuId::None ? nullptr : menus.value(e.parent);
            // Popup menus are owned by the window but never added to the menu bar; PopupMenu finds
            // them by name.
            QMenu* m = e.popup ? new QMenu(QLatin1String(e.caption), this)
                       : parent ? parent->addMenu(QLatin1String(e.caption))
                                : menuBar()->addMenu(QLatin1String(e.caption));
            m->setObjectName(QLatin1String(e.name));
            m->menuAction()->setObjectName(QLatin1String(e.name));
            menus.insert(id, m);
            return m;
        }
        return nullptr;
    };
    // The menu bar's own menus in their order, submenus where their first item stands.
    for (const MenuEntry& e : MenuTable()) {
        // Building the top-level menus first fixes the menu bar's order from MenuTable rather than
        // from the order in which their commands appear.
        if (e.parent == MenuId::None && !e.popup)
            menuOf(e.id);
    }
    for (const CommandEntry& c : CommandTable()) {
        // An entry without a caption is toolbar-only and gets no menu item.
        if (!c.caption)
            continue;
        QAction* a = menuOf(c.menu)->addAction(QLatin1String(c.caption));
        const QString name = QLatin1String(c.name);
        a->setObjectName(name);
        a->setEnabled(c.enabledAtStart);
        a->setCheckable(c.checkable);
        a->setChecked(c.checkedAtStart);
        // Menu items are stored under their name and toolbar buttons under their tool key, both in
        // the m_items map that Item reads.
        m_items.insert(name, a);
        if (auto click = c.click)
            connect(a, &QAction::triggered, this, [this, click] { (this->*click)(); });
    }
}

QMenu* frmMDIMain::PopupMenu(const QString& name) const
{
    QMenu* m = findChild<QMenu*>(name, Qt::FindDirectChildrenOnly);
    // Only a direct child whose action is not on the menu bar counts, so a menu-bar menu with that
    // name gives nullptr.
    return m && m->menuAction() && !menuBar()->actions().contains(m->menuAction()) ? m : nullptr;
}

void frmMDIMain::BuildToolbar()
{
    tlbMain = addToolBar(QStringLiteral("tlbMain"));
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setMovable(false);
    // Slot 0 stays unused because positions run from 1 to kToolbarPositions; a position no command
    // claims becomes a separator named Sep1, Sep2 and so on.
    QList<const CommandEntry*> buttons(kToolbarPositions + 1, nullptr);
    for (const CommandEntry& c : CommandTable()) {
        // When two commands share a toolIndex, the later one in the table takes the slot.
        if (c.toolIndex > 0 && c.toolIndex <= kToolbarPositions)
            buttons[c.toolIndex] = &c;
    }
    int separators = 0;
    for (int i = 1; i <= kToolbarPositions; ++i) {
        const CommandEntry* c = buttons[i];
        if (!c) {
            tlbMain->addSeparator()->setObjectName(QStringLiteral("Sep%1").arg(++separators));
            continue;
        }
        const QString key = QLatin1String(c->toolKey);
        QAction* a = tlbMain->addAction(style()->standardIcon(toolIcon(key)), QLatin1String(c->toolTip));
        a->setObjectName(key);
        a->setToolTip(QLatin1String(c->toolTip));
        a->setEnabled(c->enabledAtStart);
        m_items.insert(key, a);
        // Toolbar clicks go through tlbMain_ButtonClick with the key rather than straight to the
        // handler.
        connect(a, &QAction::triggered, this, [this, key] { tlbMain_ButtonClick(key); });
    }
}

void frmMDIMain::tlbMain_ButtonClick(const QString& key)
{
    const CommandEntry* entry = nullptr;
    for (const CommandEntry& c : CommandTable()) {
        // There is no break, so when several entries share a tool key the last one is used.
        if (c.toolKey && key == QLatin1String(c.toolKey))
            entry = &c;
    }
    if (!entry)
        return;
    // The QPointer becomes null if the action is destroyed while the handler runs, and re-enabling
    // is then skipped.
    QPointer<QAction> button = Item(key);
    // Disabled while the handler runs, so a second click cannot start the same command from inside
    // its own message boxes.
    if (button)
        button->setEnabled(false);
    // A toolbar-specific handler takes precedence over the menu handler when the entry has one.
    if (auto click = entry->toolClick ? entry->toolClick : entry->click)
        (this->*click)();
    if (button)
        button->setEnabled(true);
}

// ---------------------------------------------------------------- handlers

void frmMDIMain::mnuFileLoadParam_Click() { LoadParamsFromDisk(); }
void frmMDIMain::mnuFileSave_Click() { SaveParamsToDisk(); }

void frmMDIMain::mnuFileExit_Click()
{
    // Records that this close is a program exit before close() runs the close handling.
    m_pendingUnloadMode = UnloadMode::Program;
    close();
}

void frmMDIMain::mnuConfigConnect_Click() { ConnectCommand(false); }
void frmMDIMain::tlbConnect_Click() { ConnectCommand(true); }

void frmMDIMain::ConnectCommand(bool fromToolbar)
{
    // The toolbar's button leaves a connection page that is shown already as it is.
    if (!fromToolbar || !qobject_cast<frmConnection*>(m_current.data()))
        ShowPage(QStringLiteral("Connect"));
    // ConnectToScanner then asks the connection page for its transport, so the page must already
    // be shown.
    SelectFirstNode();
    ConnectToScanner(fromToolbar);
}
void frmMDIMain::mnuLoadParamFromScanner_Click() { ::LoadScannerParam(); }
void frmMDIMain::mnuSaveParam2Scanner_Click() { ::SaveScannerParam(); }
void frmMDIMain::mnuFileLoadParamFromScanner_Click() { ::LoadScannerParam(); }
void frmMDIMain::mnuFileSave2Scanner_Click() { ::SaveScannerParam(); }
void frmMDIMain::LoadScannerDefault() { ::LoadScannerDefault(); }
void frmMDIMain::mnuToolsScanner2Base_Click() { BackupToBase(); }
void frmMDIMain::mnuToolBase2Scanner_Click() { RestoreFromBase(); }
void frmMDIMain::mnuToolRebScanner_Click() { RebootScanner(); }
void frmMDIMain::mnuToolTstOn_Click() { SetTestMode(true); }
void frmMDIMain::mnuToolTstOff_Click() { SetTestMode(false); }
void frmMDIMain::mnuToolsParamComp_Click() { frmParamCompare::ShowForCompare(this); }

void frmMDIMain::mnuToolVKeyboard_Click()
{
    // 255 is not 1, so the chart's buttons come out as plain push buttons rather than a group.
    gAsciiChartMode = 255;
    ShowAsciiChart(255);
}

void frmMDIMain::ShowAsciiChart(int mode)
{
    gAsciiChartMode = static_cast<int16_t>(mode);
    // exec blocks until the chart closes, and the chart is destroyed on return, so nothing
    // composed survives.
    frmASCII chart(this);
    chart.exec();
}

void frmMDIMain::ShowAsciiChartModeless(int mode)
{
    // Only one modeless chart exists; a second request brings the open one to the front.
    if (m_modelessChart) {
        m_modelessChart->raise();
        m_modelessChart->activateWindow();
        return;
    }
    // Set before construction, because frmASCII reads gAsciiChartMode in its constructor.
    gAsciiChartMode = static_cast<int16_t>(mode);
    auto* chart = new frmASCII(this);
    chart->setModal(false);
    // Made when shown, gone when closed: the next opening starts empty.
    connect(chart, &QDialog::finished, chart, &QObject::deleteLater);
    m_modelessChart = chart;
    chart->show();
}

void frmMDIMain::mnuHelpAbout_Click()
{
    frmAbout about(this);
    about.exec();
}

void frmMDIMain::mnuHelpIndex_Click()
{
    // A missing file is reported, with its path, before any viewer is tried.
    if (!QFileInfo(m_helpFile).isFile()) {
        MsgBox(QStringLiteral("The help file ") + m_helpFile + QStringLiteral(" could not be found."), MsgButtons::Ok,
               MsgIcon::Critical, QStringLiteral("Error"));
        return;
    }
    if (!ShowHelpTopic(this, m_helpFile))
        MsgBox(QStringLiteral("No program is set up on this computer to open the help file ") + m_helpFile
                   + QStringLiteral("."),
               MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Error"));
}

void frmMDIMain::mnuHelpCompatibility_Click()
{
    MsgBox(QStringLiteral("This version of Quorin is compatible with all Ovrin S60 bar code readers operating "
                          "with firmware version 3 (FYKSTD3x) and earlier."),
           MsgButtons::Ok, MsgIcon::None, QStringLiteral("Compatibility"));
}

// ---------------------------------------------------------------- enabled states

void frmMDIMain::SetItemEnable(bool enable)
{
    for (const CommandEntry& c : CommandTable()) {
        // Only commands that need a scanner follow the connection state; the others keep their
        // enabled state.
        if (!c.needsScanner)
            continue;
        // Both the menu item and the toolbar button of each such command are switched.
        if (QAction* a = c.caption ? Item(QLatin1String(c.name)) : nullptr)
            a->setEnabled(enable);
        if (QAction* b = c.toolKey ? Item(QLatin1String(c.toolKey)) : nullptr)
            b->setEnabled(enable);
    }
}

bool frmMDIMain::ItemsEnabled() const
{
    for (const CommandEntry& c : CommandTable()) {
        if (!c.needsScanner)
            continue;
        // Checks each needsScanner command's menu item and button; one disabled item makes the
        // result false, and a command with neither counts as enabled.
        for (const char* n : {c.caption ? c.name : nullptr, c.toolKey}) {
            if (QAction* a = n ? Item(QLatin1String(n)) : nullptr; a && !a->isEnabled())
                return false;
        }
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
    // A repeated call with the same value returns early, so each change pushes or restores the
    // override cursor exactly once.
    if (busy == m_busy)
        return;
    m_busy = busy;
    // Never the window itself: a box shown during an exchange must stay usable.
    menuBar()->setEnabled(!busy);
    tlbMain->setEnabled(!busy);
    picMenuTree->setEnabled(!busy);
    m_pageArea->setEnabled(!busy);
    // Override cursors stack, so the m_busy check keeps each push matched by a single restore.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// Affects only the toolbar; the menus keep their state.
void frmMDIMain::SetToolbarEnabled(bool enabled) { tlbMain->setEnabled(enabled); }
