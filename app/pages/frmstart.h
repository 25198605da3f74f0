// The start page: shown when the program starts; it has no tree node and its
// Next button leads to the connection page. The start picture stands centred
// above the navigation strip.
#pragma once

#include "common/titledpage.h"

class QLabel;

class frmStart : public TitledPage {
    Q_OBJECT
public:
    explicit frmStart(QWidget* parent);

    QLabel* imgStart = nullptr;

protected:
    void OnActivate() override;
    void NextClicked() override;
    void resizeEvent(QResizeEvent* e) override;
    QSize ContentSize() const override;
};
