#include "pages/barcode/frmmatchcodes.h"

frmMatchCodes::frmMatchCodes(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmMatchCodes"), QStringLiteral("Match Codes Setup"), parent, true,
                      UnloadPolicy::AskRetry, true)
{
}
