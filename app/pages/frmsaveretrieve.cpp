#include "pages/frmsaveretrieve.h"

#include <QPushButton>

frmSaveRetrieve::frmSaveRetrieve(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmSaveRetrieve"), QStringLiteral("Save/Retrieve Settings"), parent, false,
                      UnloadPolicy::NoValues)
{
}

void frmSaveRetrieve::OnActivate()
{
    cmdNext->setEnabled(false);
    cmdReset->setEnabled(false);
}
