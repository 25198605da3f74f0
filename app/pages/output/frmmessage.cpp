#include "pages/output/frmmessage.h"

frmMessage::frmMessage(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmMessage"), QStringLiteral("Message Definition"), parent, true,
                      UnloadPolicy::IgnoreResult, true)
{
}
