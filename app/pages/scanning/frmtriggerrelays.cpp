#include "pages/scanning/frmtriggerrelays.h"

#include <QPushButton>

frmTriggerRelays::frmTriggerRelays(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmTriggerRelays"), QStringLiteral("Trigger and Relay Settings"), parent, true,
                      UnloadPolicy::IgnoreResult, true)
{
}

void frmTriggerRelays::OnSetupModeChanged(bool advanced)
{
    if (cmdNext)
        cmdNext->setEnabled(advanced);
}
