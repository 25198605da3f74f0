#include "pages/scanning/frmlaserdof.h"

#include <QPushButton>

frmLaserDOF::frmLaserDOF(QWidget* parent) : PageForm(staticMetaObject, parent)
{
    // Reset has nothing to reload here: a page without values ignores it.
}
