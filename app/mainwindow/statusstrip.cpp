#include "mainwindow/frmmdimain.h"
#include "common/flashled.h"
#include "common/pagewidgets.h"
#include "connection/rxstate.h"
#include "model/globals.h"
#include "pages/frmconnection.h"

#include <QLabel>
#include <QProgressBar>
#include <QTime>

// ---------------------------------------------------------------- status strip

namespace {
// The longest texts each status label shows.
const QStringList kConnectTexts = {QStringLiteral("Connected by serial cable"),
                                   QStringLiteral("Network: 192.168.100.100"), QStringLiteral("Running Ferrovin"),
                                   QStringLiteral("Disconnected")};
const QStringList kTransferTexts = {QStringLiteral("Saving NETIPADDR1=192.168.100.100"),
                                    QStringLiteral("Receiving NETIPADDR1=192.168.100.100"),
                                    QStringLiteral("Writing to Ovrin is in progress"),
                                    QStringLiteral("Waiting for Ovrin to respond"),
                                    QStringLiteral("Receiving diagnostic message")};

// The width label needs for the widest of texts, at least minWidth.
int WidthFor(QLabel* label, const QStringList& texts, int minWidth)
{
    const QString keep = label->text();
    int w = minWidth;
    for (const QString& t : texts) {
        label->setText(t);
        w = qMax(w, label->sizeHint().width());
    }
    label->setText(keep);
    return w;
}
} // namespace

void frmMDIMain::BuildStatusStrip()
{
    Picture1 = new QWidget(m_client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    ComActiveLED = new FlashLED(Picture1);
    ComActiveLED->setObjectName(QStringLiteral("ComActiveLED"));
    ComActiveLED->setGeometry(0, 0, TwipsToPx(255), TwipsToPx(255));
    ConnectModeTxt = new QLabel(QStringLiteral("Disconnected"), Picture1);
    ConnectModeTxt->setObjectName(QStringLiteral("ConnectModeTxt"));
    // The labels as drawn, widened where the font needs more for the longest
    // texts; what follows a widened label moves right by as much.
    const int stripH = TwipsToPx(255);
    ConnectModeTxt->setGeometry(TwipsToPx(240), 0, WidthFor(ConnectModeTxt, kConnectTexts, TwipsToPx(1935)), stripH);
    RetrieveSaveTxt = new QLabel(Picture1);
    RetrieveSaveTxt->setObjectName(QStringLiteral("RetrieveSaveTxt"));
    const int transferX = qMax(TwipsToPx(2280), ConnectModeTxt->geometry().right() + 1 + TwipsToPx(105));
    RetrieveSaveTxt->setGeometry(transferX, 0, WidthFor(RetrieveSaveTxt, kTransferTexts, TwipsToPx(2775)), stripH);
    RetrieveSavePgsBar = new QProgressBar(Picture1);
    RetrieveSavePgsBar->setObjectName(QStringLiteral("RetrieveSavePgsBar"));
    RetrieveSavePgsBar->setRange(0, 100);
    RetrieveSavePgsBar->setValue(0);
    RetrieveSavePgsBar->setTextVisible(false);
    const int barX = qMax(TwipsToPx(5280), RetrieveSaveTxt->geometry().right() + 1 + TwipsToPx(225));
    RetrieveSavePgsBar->setGeometry(barX, 2, 200, stripH - 4);
    ClockTxt = new QLabel(Picture1);
    ClockTxt->setObjectName(QStringLiteral("ClockTxt"));
    ClockTxt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ClockTxt->resize(TwipsToPx(1335), TwipsToPx(255));
    SetProgressLook(0);
}

// ---------------------------------------------------------------- status, clock

void frmMDIMain::SetTransferStatus(const QString& text, bool repaintNow)
{
    RetrieveSaveTxt->setText(text);
    if (repaintNow)
        RetrieveSaveTxt->repaint();
}

void frmMDIMain::SetProgress(int value) { RetrieveSavePgsBar->setValue(qBound(0, value, 100)); }

void frmMDIMain::SetProgressLook(int look)
{
    m_progressLook = look;
    RetrieveSavePgsBar->setProperty("look", look);
    RetrieveSavePgsBar->setStyleSheet(look == 0 ? QStringLiteral("QProgressBar { border: none; }") : QString());
}

void frmMDIMain::TurnOnFlashLED(int state) { ComActiveLED->TurnOnFlashLED(state); }

QString frmMDIMain::FormatClock(const QTime& t) { return t.toString(QStringLiteral("hh:mm:ss AP")); }

void frmMDIMain::ReportDumpTimeOut()
{
    // On the connection page the connection closes and the page shows it
    // closed before the box.
    if (auto* conn = qobject_cast<frmConnection*>(m_current.data())) {
        conn->DisConnectBtn();
        if (auto* again = qobject_cast<frmConnection*>(m_current.data()))
            again->CloseSerial();
    }
    // Not from inside the exchange's tick: a box there would stop that clock
    // (and the waits that count on it) while it is open.
    QMetaObject::invokeMethod(this, [] { ReportDumpFailure(); }, Qt::QueuedConnection);
}

void frmMDIMain::ClockTick()
{
    ClockTxt->setText(FormatClock(QTime::currentTime()));

    // The connection status, in black; the scanner commands are on while a
    // connection stands, except on the scan monitor page and while Ferrovin
    // owns the port.
    QPalette pal = ConnectModeTxt->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    ConnectModeTxt->setPalette(pal);
    const bool monitorShown = ScanMonitorShown();
    switch (gConnected) {
    case ConnNetwork:
        ConnectModeTxt->setText(QStringLiteral("Network: ") + gCurrentIp);
        SetItemEnable(!monitorShown);
        break;
    case ConnSerial:
        ConnectModeTxt->setText(QStringLiteral("Connected by serial cable"));
        SetItemEnable(!monitorShown);
        break;
    case ConnLoader:
        ConnectModeTxt->setText(QStringLiteral("Running Ferrovin"));
        ComActiveLED->TurnOnFlashLED(0);
        SetItemEnable(false);
        break;
    default:
        ConnectModeTxt->setText(QStringLiteral("Disconnected"));
        RetrieveSavePgsBar->setValue(0);
        ComActiveLED->TurnOnFlashLED(0);
        SetItemEnable(false);
        break;
    }

    // The activity light and the transfer status show an event for one tick at most.
    ComActiveLED->TurnOnFlashLED(0);
    RetrieveSaveTxt->setText(QString());

    // The progress bar lies flat while no transfer runs.
    if (gLinkState == LinkIdle && gConnected != ConnLoader)
        SetProgressLook(0);

    // An end of the session that waited for an exchange.
    if (m_endPending && !m_busy)
        QMetaObject::invokeMethod(this, [this] { EndSession(); }, Qt::QueuedConnection);
}
