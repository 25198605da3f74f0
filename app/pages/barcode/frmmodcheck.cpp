#include "pages/barcode/frmmodcheck.h"

frmModCheck::frmModCheck(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmModCheck"), QStringLiteral("User Defined Mod Checks"), parent, true,
                      UnloadPolicy::AskRetry, true)
{
}
