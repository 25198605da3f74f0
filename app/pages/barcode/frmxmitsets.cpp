#include "pages/barcode/frmxmitsets.h"

frmXmitSets::frmXmitSets(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmXmitSets"), QStringLiteral("Bar Code Groups"), parent, true,
                      UnloadPolicy::AskRetry, true)
{
}
