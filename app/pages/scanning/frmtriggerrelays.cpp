#include "pages/scanning/frmtriggerrelays.h"

frmTriggerRelays::frmTriggerRelays(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmTriggerRelays"), QStringLiteral("Trigger and Relay Settings"), parent, true,
                      UnloadPolicy::IgnoreResult, true)
{
}
