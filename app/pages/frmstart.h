// The start page: shown when the program starts; it has no tree node and its
// Next button leads to the connection page.
#pragma once

#include "common/placeholderpage.h"

class frmStart : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmStart(QWidget* parent);

protected:
    void OnActivate() override;
    void NextClicked() override;
};
