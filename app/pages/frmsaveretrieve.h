// The Save/Retrieve page of the tree key "Save/RetrieveSettings": the seven
// commands that move a whole parameter set, each button calling the command
// of the same meaning. Its Next and Reset buttons are disabled, Previous
// walks back; it holds no parameters.
#pragma once

#include "common/titledpage.h"

class QGroupBox;
class QLabel;
class QPushButton;

class frmSaveRetrieve : public TitledPage {
    Q_OBJECT
public:
    explicit frmSaveRetrieve(QWidget* parent);

    QGroupBox* fraScanner = nullptr;
    QLabel* lblScanner = nullptr;
    QPushButton* cmdSaveScanner = nullptr;
    QPushButton* cmdRetrieveScanner = nullptr;
    QGroupBox* fraDisk = nullptr;
    QLabel* lblDisk = nullptr;
    QPushButton* cmdSaveDisk = nullptr;
    QPushButton* cmdRetrieveDisk = nullptr;
    QGroupBox* fraBase = nullptr;
    QLabel* lblBase = nullptr;
    QPushButton* cmdSaveBase = nullptr;
    QPushButton* cmdRetrieveBase = nullptr;
    QGroupBox* fraDefault = nullptr;
    QLabel* lblDefault = nullptr;
    QPushButton* cmdDefault = nullptr;

protected:
    void OnActivate() override;
};
