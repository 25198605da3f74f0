#include "pages/barcode/frmbarcodes.h"

frmBarcodes::frmBarcodes(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmBarcodes"), QStringLiteral("Bar Code Padding and Stripping"), parent, true,
                      UnloadPolicy::IgnoreResult, true)
{
}
