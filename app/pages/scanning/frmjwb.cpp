#include "pages/scanning/frmjwb.h"

frmJwb::frmJwb(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmJwb"), QStringLiteral("JWB"), parent, true,
                      UnloadPolicy::IgnoreResult, true)
{
}
