#include "pages/diagnostics/frmscanmonitor.h"

#include "common/pagehost.h"

#include <QLabel>

frmScanMonitor::frmScanMonitor(QWidget* parent)
    : PlaceholderPage(QStringLiteral("frmScanMonitor"), QStringLiteral("Ovrin Monitor"), parent, false,
                      UnloadPolicy::NoValues, false)
{
    m_last = new QLabel(this);
    m_last->setObjectName(QStringLiteral("lblLastMessage"));
    m_last->move(16, 48);
    m_last->resize(600, 24);
}

void frmScanMonitor::UpdateParam(const QString& cmd, const QString& value)
{
    static const QStringList kShown = {"DIAGLED", "DIAGREADSTAT", "DIAGBARCODE", "MONITOR", "DIAGSPEED"};
    if (!kShown.contains(cmd))
        return;
    m_last->setText(cmd + QLatin1Char('=') + value);
}

QString frmScanMonitor::LastMessage() const { return m_last->text(); }

void frmScanMonitor::OnActivate() { pageHost()->SetItemEnable(false); }

void frmScanMonitor::OnUnloaded() { pageHost()->SetItemEnable(true); }
