// Page form frmSerialComm ("Serial Communications"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmSerialComm : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmSerialComm(QWidget* parent);
};
