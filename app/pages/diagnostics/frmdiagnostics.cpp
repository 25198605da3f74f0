#include "frmdiagnostics.h"

#include "pagehost.h"

frmDiagnostics::frmDiagnostics(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmDiagnostics"), QStringLiteral("Diagnostics"), parent, false,
                      UnloadPolicy::NoValues)
{
}

void frmDiagnostics::OnActivated() { pageHost()->NavigateNext(); }
