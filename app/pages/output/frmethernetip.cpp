#include "pages/output/frmethernetip.h"

frmEthernetIP::frmEthernetIP(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmEthernetIP"), QStringLiteral("EtherNet/IP Settings"), parent, true,
                      UnloadPolicy::IgnoreResult, true)
{
}
