#include "pages/frmmodify.h"

#include <QPushButton>

frmModify::frmModify(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmModify"), QStringLiteral("Modify"), parent, false,
                      UnloadPolicy::NoValues, true)
{
}

void frmModify::OnActivate()
{
    cmdReset->setEnabled(false);
}
