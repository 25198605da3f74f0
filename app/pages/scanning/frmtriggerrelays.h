// Page form frmTriggerRelays ("Trigger and Relay Settings"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmTriggerRelays : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmTriggerRelays(QWidget* parent);
    void OnSetupModeChanged(bool advanced) override;
};
