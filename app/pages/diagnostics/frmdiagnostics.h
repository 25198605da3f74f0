// The Diagnostics folder page: holds no values and moves on to its first
// child each time it is shown.
#pragma once

#include "common/placeholderpage.h"

class frmDiagnostics : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmDiagnostics(QWidget* parent);

protected:
    void OnActivated() override;
};
