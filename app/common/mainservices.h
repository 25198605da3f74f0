// What the connection layer and the pages need of the main window.
//
// The main window frmMDIMain implements this and installs itself with
// setMainServices() when it is created; until then (and in tests that run
// the connection layer alone) a do-nothing implementation answers, so no
// caller ever has to check for a missing window.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One row of the list of parameters a full save could not store.
struct FailedParamRow {
    QString name;      // as echoed
    QString echoed;    // "Retrieved Value"
    QString sent;      // "Screen Value"
};

class MainServices {
public:
    virtual ~MainServices() = default;

    // Status strip.
    virtual void SetTransferStatus(const QString& text, bool repaintNow = false) = 0; // RetrieveSaveTxt
    virtual void SetProgress(int value) = 0;        // RetrieveSavePgsBar, 0 to 100
    virtual void SetProgressLook(int look) = 0;     // 0 flat, 1 raised
    virtual void TurnOnFlashLED(int state) = 0;     // ComActiveLED: 0 off, 1 red, 2 green, 3 orange

    // Busy state during an exchange: menus, toolbar and page area disabled,
    // busy pointer. Never disables the window itself (boxes must stay usable).
    virtual void SetBusy(bool busy) = 0;
    virtual void SetToolbarEnabled(bool enabled) = 0;

    // Pages and tree.
    virtual QString CurrentPageName() const = 0;    // form name of gCurrentPage, "" if none
    virtual bool TreeNodeSelected() const = 0;
    virtual QString SelectedTreeKey() const = 0;
    virtual void ShowPage(const QString& key) = 0;
    virtual void RefreshAll() = 0;
    virtual void UpdateOptionTree() = 0;
    virtual void LoadCurrentPageValues() = 0;
    virtual void SaveCurrentPageValues() = 0;
    virtual bool IsAdvancedMode() const = 0;
    // Selects a tree node by key without showing its page.
    virtual void SelectTreeKey(const QString& key) {}
    // Keys of the options tree in display order.
    virtual QStringList TreeKeys() const { return {}; }

    // The parameters a full save could not store, in the comparison window.
    virtual void ShowFailedSaveList(const QList<FailedParamRow>& rows) {}

    // A multi-line reply timed out (told once per time-out, from the
    // exchange's clock tick): the connection is closed when the connection
    // page is shown, and the error box is posted, not shown from inside the
    // tick.
    virtual void ReportDumpTimeOut() {}

    // Frames that arrive while idle and the scan monitor page is shown.
    virtual void ScanMonitorUpdateParam(const QString& cmd, const QString& value) = 0;
};

// The installed services, or the do-nothing ones. Never null.
MainServices* mainServices();
void setMainServices(MainServices* services);
