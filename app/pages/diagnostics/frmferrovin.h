// Page form frmFerrovin ("Update Firmware"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmFerrovin : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmFerrovin(QWidget* parent);
};
