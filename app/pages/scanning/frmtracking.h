// Page form frmTracking ("Tracking"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmTracking : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmTracking(QWidget* parent);
};
