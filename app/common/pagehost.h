// What the pages need of the main window: the wizard walk and the page
// switch, the options tree, the setup mode and the menu items a page serves.
// (What the window shows of an exchange - status strip, progress, busy - is
// MainServices; the two share no call. A page that runs a task of its own
// reaches that display through StatusStrip().)
//
// frmMDIMain implements this and installs itself with setPageHost(); until
// then a do-nothing host answers, so pageHost() is never null.
#pragma once

#include <QString>
#include <QStringList>

class MainServices;
class NodeStore;
class QAction;
class QWidget;

class PageHost {
public:
    virtual ~PageHost() = default;

    // Wizard walk over treOptions (Previous / Next of every page).
    virtual void NavigateNext() = 0;
    virtual void NavigatePrevious() = 0;
    virtual void ShowPage(const QString& key) = 0;

    // Options tree. A page that switches a node applies its rule of
    // common/treenodes.h to OptionTree(), the tree the window shows;
    // UpdateOptionTree rebuilds every optional node from the working set.
    virtual NodeStore& OptionTree() = 0;
    virtual void UpdateOptionTree() = 0;
    virtual QString SelectedTreeKey() const = 0;
    // Keys of the tree in display order.
    virtual QStringList TreeKeys() const { return {}; }
    // Selects a node by key without showing its page.
    virtual void SelectTreeKey(const QString& key) {}

    // Setup mode: true when "Advanced" carries its check mark.
    virtual bool IsAdvancedMode() const = 0;

    // Commands that need a scanner (menu items and toolbar buttons).
    virtual void SetItemEnable(bool enable) = 0;
    // Enables a menu item by its name (mnuToolTstOn, mnuToolTstOff, mnuToolSaveLogView).
    virtual void SetMenuItemEnabled(const QString& itemName, bool enabled) = 0;

    // The area pages live in (their parent widget).
    virtual QWidget* PageArea() const = 0;

    // Shows the ASCII chart modally (mode 1 from a page's entry box, 255 from
    // the Tools menu); returns when the user closed it.
    virtual void ShowAsciiChart(int mode) {}
    // Opens the ASCII chart without modality and returns at once, so the
    // page stays usable while the chart is open; a chart opened this way and
    // still open comes to the front instead.
    virtual void ShowAsciiChartModeless(int mode) {}

    // Resets the scanner to its factory defaults (asks first) and retrieves again.
    virtual void LoadScannerDefault() {}

    // A menu item of the window by its name, for a page that serves it while
    // shown (mnuToolSaveLogView); null when there is none.
    virtual QAction* MenuItem(const QString& itemName) const { return nullptr; }

    // The status strip and busy state the window shows for an exchange, for
    // a page's own task (the firmware transfer's progress and lock, the
    // monitor's switch exchange): the display the connection layer uses, not
    // a second one.
    MainServices& StatusStrip() const;
};

PageHost* pageHost();
void setPageHost(PageHost* host);

// Twips (1440 per inch) to pixels at the usual 96 dots per inch.
constexpr int TwipsToPx(int twips) { return (twips + 7) / 15; }
