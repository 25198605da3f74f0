#include "mainwindow/frmmdimain.h"
#include "common/flashled.h"
#include "common/pagewidgets.h"
#include "common/timesource.h"
#include "connection/exchange.h"
#include "connection/rxstate.h"
#include "model/globals.h"
#include "pages/frmconnection.h"

#include <QLabel>
#include <QProgressBar>
#include <QTime>

// ---------------------------------------------------------------- status strip

void frmMDIMain::BuildStatusStrip()
{
    Picture1 = new QWidget(m_client);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    ComActiveLED = new FlashLED(Picture1);
    ComActiveLED->setObjectName(QStringLiteral("ComActiveLED"));
    ComActiveLED->setGeometry(0, 0, TwipsToPx(255), TwipsToPx(255));
    ConnectModeTxt = new QLabel(QStringLiteral("Disconnected"), Picture1);
    ConnectModeTxt->setObjectName(QStringLiteral("ConnectModeTxt"));
    ConnectModeTxt->setGeometry(TwipsToPx(240), 0, TwipsToPx(1935), TwipsToPx(255));
    RetrieveSaveTxt = new QLabel(Picture1);
    RetrieveSaveTxt->setObjectName(QStringLiteral("RetrieveSaveTxt"));
    RetrieveSaveTxt->setGeometry(TwipsToPx(2280), 0, TwipsToPx(2775), TwipsToPx(255));
    RetrieveSavePgsBar = new QProgressBar(Picture1);
    RetrieveSavePgsBar->setObjectName(QStringLiteral("RetrieveSavePgsBar"));
    RetrieveSavePgsBar->setRange(0, 100);
    RetrieveSavePgsBar->setValue(0);
    RetrieveSavePgsBar->setTextVisible(false);
    RetrieveSavePgsBar->setGeometry(TwipsToPx(5280), 2, 200, TwipsToPx(255) - 4);
    ClockTxt = new QLabel(Picture1);
    ClockTxt->setObjectName(QStringLiteral("ClockTxt"));
    ClockTxt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ClockTxt->resize(TwipsToPx(1335), TwipsToPx(255));
    SetProgressLook(0);
}

// ---------------------------------------------------------------- timers, clock

void frmMDIMain::StartOneParmRevTimer(int ms)
{
    OneParmRevTimer->start(ms);
    gReplyTimedOut = false;
}

void frmMDIMain::StopOneParmRevTimer()
{
    OneParmRevTimer->stop();
    gReplyTimedOut = false;
}

void frmMDIMain::StartDumpTimer(int ms)
{
    DumpTimer->start(ms);
    gDumpTimedOut = false;
}

void frmMDIMain::StopDumpTimer()
{
    DumpTimer->stop();
    gDumpTimedOut = false;
}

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

void frmMDIMain::ClockTick()
{
    // 1. The waits' clock.
    WaitClockTick();

    // 2. Time of day.
    ClockTxt->setText(FormatClock(QTime::currentTime()));

    // 3. A multi-line reply that timed out: reported once.
    if (gDumpTimedOut) {
        gDumpTimedOut = false;
        if (auto* conn = qobject_cast<frmConnection*>(m_current.data())) {
            conn->DisConnectBtn();
            if (auto* again = qobject_cast<frmConnection*>(m_current.data()))
                again->CloseSerial();
        }
        // Not from inside the timer's own slot: a box there would stop the
        // clock (and the waits that count on it) while it is open.
        QMetaObject::invokeMethod(this, [] { ReportDumpFailure(); }, Qt::QueuedConnection);
    }

    // 4. Connection status.
    QPalette pal = ConnectModeTxt->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    ConnectModeTxt->setPalette(pal);
    const bool monitorShown = CurrentPageName() == QLatin1String("frmScanMonitor");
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

    // 5, 6. Activity light and transfer status show an event for one tick at most.
    ComActiveLED->TurnOnFlashLED(0);
    RetrieveSaveTxt->setText(QString());

    // 7. Flat progress bar while idle.
    if (gLinkState == LinkIdle && gConnected != ConnLoader)
        SetProgressLook(0);
}
