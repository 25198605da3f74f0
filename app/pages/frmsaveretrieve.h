// The Save/Retrieve page of the tree key "Save/RetrieveSettings"; its Next
// and Reset buttons are disabled, Previous walks back.
#pragma once

#include "common/placeholderpage.h"

class frmSaveRetrieve : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmSaveRetrieve(QWidget* parent);

protected:
    void OnActivate() override;
};
