// Page form frmLogViewer ("Log Viewer"); its controls come with the page's own work.
#pragma once

#include "common/placeholderpage.h"

class frmLogViewer : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmLogViewer(QWidget* parent);

protected:
    // "Save LogView to File" is offered while this page is shown.
    void OnActivate() override;
    void OnUnloaded() override;
};
