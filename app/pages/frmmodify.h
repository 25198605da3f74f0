// Page form frmModify ("Modify"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmModify : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmModify(QWidget* parent);
protected:
    void OnActivate() override;
};
