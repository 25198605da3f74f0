// Page form frmEthernetIP ("EtherNet/IP Settings"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmEthernetIP : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmEthernetIP(QWidget* parent);
};
