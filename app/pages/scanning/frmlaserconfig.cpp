#include "pages/scanning/frmlaserconfig.h"

frmLaserConfig::frmLaserConfig(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmLaserConfig"), QStringLiteral("Ovrin Configuration"), parent, true,
                      UnloadPolicy::AskRetry, true)
{
}
