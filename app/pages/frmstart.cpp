#include "pages/frmstart.h"

#include "common/pagehost.h"

#include <QPushButton>

frmStart::frmStart(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmStart"), QStringLiteral("Quorin"), parent, false, UnloadPolicy::NoValues)
{
}

void frmStart::OnActivate()
{
    cmdPrevious->setEnabled(false);
    cmdReset->setEnabled(false);
}

void frmStart::NextClicked() { pageHost()->ShowPage(QStringLiteral("Connect")); }
