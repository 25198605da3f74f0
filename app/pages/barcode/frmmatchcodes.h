// Page form frmMatchCodes ("Match Codes Setup"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmMatchCodes : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmMatchCodes(QWidget* parent);
};
