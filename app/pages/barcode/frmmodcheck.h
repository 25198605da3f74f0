// Page form frmModCheck ("User Defined Mod Checks"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmModCheck : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmModCheck(QWidget* parent);
};
