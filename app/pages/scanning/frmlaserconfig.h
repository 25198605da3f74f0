// Page form frmLaserConfig ("Ovrin Configuration"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmLaserConfig : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmLaserConfig(QWidget* parent);
protected:
    bool IgnoresResetResult() const override { return true; }
};
