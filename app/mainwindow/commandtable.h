// The main window's command table: every menu item and toolbar button, from
// which the menus, the toolbar and SetItemEnable are built.
#pragma once

#include <QList>
#include <QString>

class frmMDIMain;

// The menus an item can stand in, in the menu bar's order.
enum class MenuId { None, File, Config, ConfigSetup, Tools, ToolsCommands, Help };

struct MenuEntry {
    MenuId id;
    MenuId parent; // None: a menu of the menu bar
    const char* name;
    const char* caption;
};

struct CommandEntry {
    const char* name;    // the menu item ("mnu..."); a toolbar-only command: its key
    const char* caption; // the menu caption with its access key; nullptr: no menu item
    MenuId menu;
    int toolIndex;       // 1-based position on tlbMain; 0: no button
    const char* toolKey; // the button's key
    const char* toolTip; // the button's description
    bool needsScanner;   // switched by SetItemEnable
    bool enabledAtStart;
    bool checkable;
    bool checkedAtStart;
    void (frmMDIMain::*click)();     // the menu item's handler
    void (frmMDIMain::*toolClick)(); // the button's, when it differs from the menu's
};

// The menus of the menu bar and their submenus.
const QList<MenuEntry>& MenuTable();
// Every command in menu order (toolbar-only commands last).
const QList<CommandEntry>& CommandTable();
// Number of toolbar positions, separators included.
constexpr int kToolbarPositions = 13;
