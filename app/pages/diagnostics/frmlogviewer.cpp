#include "frmlogviewer.h"

frmLogViewer::frmLogViewer(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmLogViewer"), QStringLiteral("Log Viewer"), parent, false,
                      UnloadPolicy::NoValues, false)
{
}
