#include "pages/output/frmserialcomm.h"

frmSerialComm::frmSerialComm(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmSerialComm"), QStringLiteral("Serial Communications"), parent, true,
                      UnloadPolicy::IgnoreThenUpdateTree, true)
{
}
