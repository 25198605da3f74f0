// Page form frmMessage ("Message Definition"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmMessage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmMessage(QWidget* parent);
};
