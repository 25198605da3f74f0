// The Modify page of the top-level tree node "Modify": the two ways of
// working through the setup pages. Next leads into them; Reset is disabled.
#pragma once

#include "common/titledpage.h"

class QLabel;

class frmModify : public TitledPage {
    Q_OBJECT
public:
    explicit frmModify(QWidget* parent);

    QLabel* lblIntro = nullptr;
    QLabel* lblWizard = nullptr;
    QLabel* lblExplorer = nullptr;

protected:
    void OnActivate() override;
};
