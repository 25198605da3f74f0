// Page form frmBarcodes ("Bar Code Padding and Stripping"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmBarcodes : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmBarcodes(QWidget* parent);
};
