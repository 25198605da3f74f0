#include "pages/output/frmnetworksettings.h"

#include "model/globals.h"

frmNetworkSettings::frmNetworkSettings(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmNetworkSettings"), QStringLiteral("Network Settings"), parent, true,
                      UnloadPolicy::IgnoreThenUpdateTree, true)
{
}

void frmNetworkSettings::OnSetupModeChanged(bool advanced)
{
    for (const char* f : {"frmSetupPort", "frmTelnetPort"}) {
        if (auto* w = findChild<QWidget*>(QLatin1String(f)))
            w->setVisible(advanced);
    }
    if (auto* w = findChild<QWidget*>(QStringLiteral("frmMulticastIPAdd")))
        w->setVisible(advanced && gOptNetClient);
}
