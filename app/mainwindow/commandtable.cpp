/*
 * Holds the main window's menu and command data as two static tables. MenuTable lists the menus
 * and how they nest, through a parent id. CommandTable lists each menu item and toolbar button
 * with its menu, toolbar position, start state and frmMDIMain handlers. Each function builds its
 * list once, on the first call, and returns a reference to it, so callers may keep that reference
 * for the program's life. Commands reach their menus only through MenuId values, which MenuTable's
 * rows define.
 */
#include "mainwindow/commandtable.h"

#include "mainwindow/frmmdimain.h"

// Each row gives the menu's id, its parent's id (None for a menu of the menu bar), its object name
// and its caption with the & access key. A submenu's row comes after its parent's row: ConfigSetup
// follows Config, and ToolsCommands follows Tools.
const QList<MenuEntry>& MenuTable()
{
    // A function-local static is built on the first call only, and C++ makes that first
    // initialisation thread-safe; every later call returns the same list.
    static const QList<MenuEntry> menus = {
        {MenuId::File, MenuId::None, "mnuFile", "&File"},
        {MenuId::Config, MenuId::None, "mnuConfig", "&Configuration"},
        {MenuId::ConfigSetup, MenuId::Config, "mnuConfigSetup", "&Setup"},
        {MenuId::Tools, MenuId::None, "mnuToolS", "&Tools"},
        {MenuId::ToolsCommands, MenuId::Tools, "mnuToolScannerCmd", "Ovrin Co&mmands"},
        {MenuId::Help, MenuId::None, "mnuHelp", "&Help"},
    };
    return menus;
}

// Rows follow menu order, and the toolbar-only DefaultScanner row comes last. Its caption is
// nullptr and its menu None, so it has no menu item, and its toolIndex 13 equals
// kToolbarPositions. Five rows set needsScanner: the two Ovrin parameter transfers, the two Base
// backups and DefaultScanner. Only the two setup-mode rows are checkable, and Standard starts
// checked. Test Mode On, Test Mode Off and Save LogView start disabled. Only the connect row has
// its own toolClick; every other row leaves toolClick nullptr.
const QList<CommandEntry>& CommandTable()
{
    using M = frmMDIMain;
    // clang-format off
    static const QList<CommandEntry> table = {
        // name                       caption                                  menu                    tool key                   description                           scanner enabled checkable checked
        {"mnuFileLoadParam",          "&Retrieve Parameters from Disk",        MenuId::File,           8, "RetrieveFromDisk",     "Retrieve Parameters from Disk",      false, true,  false, false, &M::mnuFileLoadParam_Click, nullptr},
        {"mnuFileSave",               "Sa&ve Parameters to Disk",              MenuId::File,           7, "SaveToDisk",           "Save Parameters to Disk",            false, true,  false, false, &M::mnuFileSave_Click, nullptr},
        {"mnuFileExit",               "E&xit",                                 MenuId::File,           0, nullptr,                nullptr,                              false, true,  false, false, &M::mnuFileExit_Click, nullptr},
        {"mnuConfigConnect",          "Co&nnect to Ovrin",                     MenuId::Config,         1, "Connect",              "Connect",                            false, true,  false, false, &M::mnuConfigConnect_Click, &M::tlbConnect_Click},
        {"mnuLoadParamFromScanner",   "Retrieve Parameters from Ovrin",        MenuId::Config,         5, "RetrieveFromScanner",  "Retrieve Parameters from Ovrin",     true,  true,  false, false, &M::mnuLoadParamFromScanner_Click, nullptr},
        {"mnuSaveParam2Scanner",      "Save Parameters to Ovrin",              MenuId::Config,         4, "SendToScanner",        "Save Parameters to Ovrin",           true,  true,  false, false, &M::mnuSaveParam2Scanner_Click, nullptr},
        {"mnuConfigSetupStandard",    "St&andard",                             MenuId::ConfigSetup,    0, nullptr,                nullptr,                              false, true,  true,  true,  &M::mnuConfigSetupStandard_Click, nullptr},
        {"mnuConfigSetupAdvanced",    "&Advanced",                             MenuId::ConfigSetup,    0, nullptr,                nullptr,                              false, true,  true,  false, &M::mnuConfigSetupAdvanced_Click, nullptr},
        {"mnuToolsParamComp",         "&Compare Parameters",                   MenuId::Tools,          0, nullptr,                nullptr,                              false, true,  false, false, &M::mnuToolsParamComp_Click, nullptr},
        {"mnuToolsScanner2Base",      "Backup Ovrin Parameters to Base",       MenuId::Tools,         10, "SaveToBase",           "Backup Ovrin Parameters to Base",    true,  true,  false, false, &M::mnuToolsScanner2Base_Click, nullptr},
        {"mnuToolBase2Scanner",       "Restore Ovrin Parameters from Base",    MenuId::Tools,         11, "RetrieveFromBase",     "Restore Ovrin Parameters from Base", true,  true,  false, false, &M::mnuToolBase2Scanner_Click, nullptr},
        {"mnuToolVKeyboard",          "Visual &Keyboard",                      MenuId::Tools,          0, nullptr,                nullptr,                              false, true,  false, false, &M::mnuToolVKeyboard_Click, nullptr},
        {"mnuToolRebScanner",         "&Reboot Ovrin",                         MenuId::ToolsCommands,  0, nullptr,                nullptr,                              false, true,  false, false, &M::mnuToolRebScanner_Click, nullptr},
        {"mnuToolTstOn",              "Test Mode &On",                         MenuId::ToolsCommands,  0, nullptr,                nullptr,                              false, false, false, false, &M::mnuToolTstOn_Click, nullptr},
        {"mnuToolTstOff",             "Test Mode O&ff",                        MenuId::ToolsCommands,  0, nullptr,                nullptr,                              false, false, false, false, &M::mnuToolTstOff_Click, nullptr},
        {"mnuToolSaveLogView",        "&Save LogView to File",                 MenuId::Tools,          0, nullptr,                nullptr,                              false, false, false, false, nullptr, nullptr},
        {"mnuHelpAbout",              "A&bout",                                MenuId::Help,           0, nullptr,                nullptr,                              false, true,  false, false, &M::mnuHelpAbout_Click, nullptr},
        {"mnuHelpIndex",              "Help Index",                            MenuId::Help,           0, nullptr,                nullptr,                              false, true,  false, false, &M::mnuHelpIndex_Click, nullptr},
        {"mnuHelpCompatibility",      "&Compatibility",                        MenuId::Help,           0, nullptr,                nullptr,                              false, true,  false, false, &M::mnuHelpCompatibility_Click, nullptr},
        {"DefaultScanner",            nullptr,                                 MenuId::None,          13, "DefaultScanner",       "Default Ovrin Parameters",           true,  true,  false, false, &M::LoadScannerDefault, nullptr},
    };
    // clang-format on
    return table;
}
