#include "pages/diagnostics/frmdiagnostics.h"

#include "common/pagehost.h"

frmDiagnostics::frmDiagnostics(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmDiagnostics"), QStringLiteral("Diagnostics"), parent, false,
                      UnloadPolicy::NoValues)
{
}

void frmDiagnostics::OnActivated() { pageHost()->NavigateNext(); }
