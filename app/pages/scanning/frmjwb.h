// Page form frmJwb ("JWB"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmJwb : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmJwb(QWidget* parent);
};
