#include "pages/diagnostics/frmferrovin.h"

frmFerrovin::frmFerrovin(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmFerrovin"), QStringLiteral("Update Firmware"), parent, false,
                      UnloadPolicy::NoValues, false)
{
}
