/*
 * A folder page with no values that forwards to its next page whenever activated.
 */
#include "pages/diagnostics/frmdiagnostics.h"

#include "common/pagehost.h"

frmDiagnostics::frmDiagnostics(QWidget* parent)
    : TitledPage(staticMetaObject, QStringLiteral("Diagnostics"), parent)
{
}

void frmDiagnostics::OnActivated() { pageHost()->NavigateNext(); }
