// The connection page of the tree key "Connect". The clock tick calls
// DisConnectBtn and CloseSerial when a multi-line reply timed out while this
// page is shown; until the page's own controls exist they close the TCP
// connection and the COM port through the library and mark the link down.
#pragma once

#include "common/placeholderpage.h"

class frmConnection : public PlaceholderPage {
    Q_OBJECT
public:
    explicit frmConnection(QWidget* parent);

    void DisConnectBtn();
    void CloseSerial();
};
