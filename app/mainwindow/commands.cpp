// Menus, toolbar and the commands that need a scanner.
//
// The menus and the toolbar are built here item by item for now; the command
// table (name, caption, menu, toolbar button, needs a scanner) takes the
// place of BuildMenus, BuildToolbar and kScannerItems once every command is
// wired, and the rest of the window keeps reaching them through Item(name).
#include "mainwindow/frmmdimain.h"
#include "common/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QToolBar>

namespace {
// Scanner commands switched by SetItemEnable.
const QStringList kScannerItems = {"mnuSaveParam2Scanner", "mnuLoadParamFromScanner", "mnuToolsScanner2Base",
                                   "mnuToolBase2Scanner", "SendToScanner",          "RetrieveFromScanner",
                                   "SaveToBase",           "RetrieveFromBase",      "DefaultScanner"};
} // namespace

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
        m_pendingUnloadMode = UnloadMode::Program;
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
