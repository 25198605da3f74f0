// The live scan monitor page of the tree key "ScannerMonitor". Frames that
// arrive while no command is pending reach UpdateParam while this page is
// shown. Until the page's lamps and lists exist, it shows the last diagnostic
// message as text.
#pragma once

#include "common/placeholderpage.h"

class frmScanMonitor : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmScanMonitor(QWidget* parent);

    // Shows one diagnostic message: Cmd exactly "DIAGLED", "DIAGREADSTAT",
    // "DIAGBARCODE", "MONITOR" or "DIAGSPEED"; any other name is ignored.
    void UpdateParam(const QString& cmd, const QString& value);
    QString LastMessage() const;

protected:
    void OnActivate() override;
    void OnUnloaded() override;

private:
    QLabel* m_last = nullptr;
};
