#include "pages/output/frmkeltmonitorconfig.h"

FrmKeltMonitorConfig::FrmKeltMonitorConfig(QWidget* parent)
    : PlaceholderPage(QStringLiteral("FrmKeltMonitorConfig"), QStringLiteral("Kelt Monitor Configuration"), parent, true,
                      UnloadPolicy::AskRetry, true)
{
}
