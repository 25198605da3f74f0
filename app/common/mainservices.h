// What the main window shows for an exchange: the status strip, the busy
// state, the list of parameters a full save could not store and the report
// of a dump that timed out. Pages and the options tree are PageHost's; what
// the connection layer tells them goes through connection/connectionevents.h.
//
// The main window frmMDIMain implements this and installs itself with
// setMainServices() when it is created; until then (and in tests that run
// the connection layer alone) a do-nothing implementation answers, so no
// caller ever has to check for a missing window.
#pragma once

#include <QList>
#include <QString>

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

    // The parameters a full save could not store, in the comparison window.
    virtual void ShowFailedSaveList(const QList<FailedParamRow>& rows) {}

    // A multi-line reply timed out (told once per time-out, from the
    // exchange's clock tick): the connection is closed when the connection
    // page is shown, and the error box is posted, not shown from inside the
    // tick.
    virtual void ReportDumpTimeOut() {}
};

// The installed services, or the do-nothing ones. Never null.
MainServices* mainServices();
void setMainServices(MainServices* services);
