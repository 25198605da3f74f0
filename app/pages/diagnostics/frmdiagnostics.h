// The Diagnostics folder page: holds no values and moves on to its first
// child each time it is shown.
#pragma once

#include "common/titledpage.h"

class frmDiagnostics : public TitledPage {
    Q_OBJECT
public:
    explicit frmDiagnostics(QWidget* parent);

protected:
    void OnActivated() override;
};
