// Page form FrmKeltMonitorConfig ("Kelt Monitor Configuration"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class FrmKeltMonitorConfig : public PlaceholderPage {
    Q_OBJECT
public:
    explicit FrmKeltMonitorConfig(QWidget* parent);
protected:
    bool IgnoresResetResult() const override { return true; }
};
