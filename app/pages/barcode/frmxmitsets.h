// Page form frmXmitSets ("Bar Code Groups"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmXmitSets : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmXmitSets(QWidget* parent);
protected:
    bool LoadsAtCreation() const override { return true; }
};
