#include "pages/barcode/frmsymbologies.h"

frmSymbologies::frmSymbologies(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmSymbologies"), QStringLiteral("Bar Code Setup"), parent, true,
                      UnloadPolicy::AskRetry, true)
{
}
