#include "pages/output/frmnetworksettings.h"

frmNetworkSettings::frmNetworkSettings(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmNetworkSettings"), QStringLiteral("Network Settings"), parent, true,
                      UnloadPolicy::IgnoreThenUpdateTree, true)
{
}
