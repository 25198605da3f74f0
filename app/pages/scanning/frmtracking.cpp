#include "pages/scanning/frmtracking.h"

frmTracking::frmTracking(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmTracking"), QStringLiteral("Tracking"), parent, true,
                      UnloadPolicy::IgnoreResult, true)
{
}
