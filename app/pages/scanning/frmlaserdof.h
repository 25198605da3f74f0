// Page form frmLaserDOF: the laser depth-of-field page. It holds no scanner
// parameters; its navigation strip is all it shows.
#pragma once

#include "common/pageform.h"

class frmLaserDOF : public PageForm {
    Q_OBJECT
public:
    explicit frmLaserDOF(QWidget* parent);
    // No LoadFormValues: the window neither loads it nor finds anything to save.
    bool HasLoadFormValues() const override { return false; }
    UnloadPolicy Policy() const override { return UnloadPolicy::NoValues; }
};
