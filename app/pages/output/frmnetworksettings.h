// Page form frmNetworkSettings ("Network Settings"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmNetworkSettings : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmNetworkSettings(QWidget* parent);
    void OnSetupModeChanged(bool advanced) override;
};
