#include "pages/diagnostics/frmlogviewer.h"

#include "common/pagehost.h"

frmLogViewer::frmLogViewer(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmLogViewer"), QStringLiteral("Log Viewer"), parent, false,
                      UnloadPolicy::NoValues, false)
{
}

void frmLogViewer::OnActivate() { pageHost()->SetMenuItemEnabled(QStringLiteral("mnuToolSaveLogView"), true); }

void frmLogViewer::OnUnloaded() { pageHost()->SetMenuItemEnabled(QStringLiteral("mnuToolSaveLogView"), false); }
