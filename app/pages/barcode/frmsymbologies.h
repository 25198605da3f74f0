// Page form frmSymbologies ("Bar Code Setup"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmSymbologies : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmSymbologies(QWidget* parent);
};
