#include "pages/diagnostics/frmferrovin.h"

#include "common/dialogs.h"
#include "common/mainservices.h"
#include "common/pagehost.h"
#include "common/pagewidgets.h"
#include "common/timesource.h"
#include "connection/commlink.h"
#include "connection/exchange.h"
#include "connection/ftpclient.h"
#include "model/globals.h"
#include "model/numconv.h"
#include "model/optionflags.h"
#include "model/paramset.h"

#include <caldrix/host.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {

const QString kLoading = QStringLiteral("Loading");
const QString kExtracting = QStringLiteral("Extracting");
const QString kVerifying = QStringLiteral("Verifying");
const QString kBurning = QStringLiteral("Burning");
const QString kComplete = QStringLiteral("Complete");
constexpr int kStageMs = 12000;

constexpr int kStripW = 5000, kStripH = 1215;
constexpr int kStatusW = 5000, kStatusH = 735;
constexpr int kAnimW = 6180, kAnimH = 5265;

void CloseMainComPort()
{
    if (gCommLib.CloseComPort)
        gCommLib.CloseComPort();
}

void ResetProgressBar()
{
    pageHost()->StatusStrip().SetProgress(0);
    pageHost()->StatusStrip().SetProgressLook(0);
}

// Back to the connection page, the tree on its first root node.
void GoToConnect()
{
    PageHost* host = pageHost();
    host->ShowPage(QStringLiteral("Connect"));
    const QStringList keys = host->TreeKeys();
    if (!keys.isEmpty())
        host->SelectTreeKey(keys.first());
}

QString FailureText(bool burn, const QString& description)
{
    return (burn ? QStringLiteral("An error occured while atempting to burn the flash (")
                 : QStringLiteral("An error occured while atempting to extract from the flash (")) +
           description + QStringLiteral(").  You will need to reconnect to the Ovrin.");
}

void ShowCompleted()
{
    MsgBox(QStringLiteral("Completed.  You will need to reconnect to the Ovrin."), MsgButtons::Ok, MsgIcon::Information,
           kProgramTitle);
}

// While a task runs the window is locked as during an exchange (tree, menus,
// toolbar and page area), so no page switch can take the page and its
// transfer away; the task's ending unlocks it.
void LockWindow(bool locked) { pageHost()->StatusStrip().SetBusy(locked); }

// The program's side of the ending of a task whose page went away before
// the task could end it: disconnected, told, back on the connection page.
void EndTaskOfLeftPage(bool burn, bool completed, const QString& description)
{
    CloseMainComPort();
    gConnected = ConnNone;
    ResetProgressBar();
    LockWindow(false);
    if (completed)
        ShowCompleted();
    else
        MsgBox(FailureText(burn, description), MsgButtons::Ok, MsgIcon::Critical, kProgramTitle);
    GoToConnect();
}

const QString kPageLeft = QStringLiteral("The page was closed while the task ran.");

} // namespace

bool FirmwareButtonsEnabled(int connected, const QString& scanArmRev)
{
    return connected == ConnSerial || LeadingNumber(scanArmRev) >= 30;
}

QString FtpLoginPassword(const QString& sysPassword, const QString& scanArmRev, bool fwRev40, bool fwRevKnown)
{
    if (LeadingNumber(scanArmRev) >= 40 && fwRev40 && fwRevKnown)
        return DecodeSysPassword(sysPassword);
    return sysPassword;
}

void BusyLight::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 70, 0), 1));
    p.setBrush(QColor(0, 200, 0));
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

frmFerrovin::frmFerrovin(QWidget* parent) : PageForm(staticMetaObject, parent, false)
{
    fraFerrovin = MakeControl<QFrame>(this, "fraFerrovin", 0, 0, kStripW, kStripH);
    cmdExtract =
        MakeControl<QPushButton>(fraFerrovin, "cmdExtract", 360, 240, 2040, 735, QStringLiteral("Extract Image"));
    cmdBurn = MakeControl<QPushButton>(fraFerrovin, "cmdBurn", 2600, 240, 2040, 735, QStringLiteral("Burn Flash"));
    cmdExtract->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdBurn->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    picFerrovin = MakeControl<QFrame>(this, "picFerrovin", 0, 0, kStatusW, kStatusH);
    lblTask = MakeControl<QLabel>(picFerrovin, "lblTask", 120, 60, 4760, 300, QString());
    lblTask->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 4; ++i) {
        Shape1[i] = new BusyLight(picFerrovin);
        Shape1[i]->setObjectName(QStringLiteral("Shape1_%1").arg(i));
        Shape1[i]->setGeometry(TwipsToPx(1860 + i * 360), TwipsToPx(420), TwipsToPx(210), TwipsToPx(210));
        Shape1[i]->hide();
    }
    Animation1 = new FirmwareAnimation(this);
    Animation1->setGeometry(0, 0, TwipsToPx(kAnimW), TwipsToPx(kAnimH));

    tmrFerrovin = timeSource()->createTimer(this);
    connect(tmrFerrovin, &AppTimer::timeout, this, &frmFerrovin::tmrFerrovin_Timer);
    tmrFTP = timeSource()->createTimer(this);
    connect(tmrFTP, &AppTimer::timeout, this, &frmFerrovin::tmrFTP_Timer);
    InetFTP = new FtpClient(this);
    connect(InetFTP, &FtpClient::StateChanged, this, &frmFerrovin::InetFTP_StateChanged);

    // The loader control sits on the page and lives as long as it.
    Ferrovin = caldrix::createControl(QStringLiteral("Caldrix.Ferrovin"), this, QString(), &m_loaderWhy);
    if (Ferrovin) {
        connect(Ferrovin, SIGNAL(TaskStarted()), this, SLOT(Ferrovin_TaskStarted()));
        connect(Ferrovin, SIGNAL(TaskComplete()), this, SLOT(Ferrovin_TaskComplete()));
        connect(Ferrovin, SIGNAL(UploadProgress(int)), this, SLOT(Ferrovin_Progress(int)));
        connect(Ferrovin, SIGNAL(DownloadProgress(int)), this, SLOT(Ferrovin_Progress(int)));
    }

    connect(cmdBurn, &QPushButton::clicked, this, &frmFerrovin::cmdBurn_Click);
    connect(cmdExtract, &QPushButton::clicked, this, &frmFerrovin::cmdExtract_Click);

    // Form load: the strips stacked at the bottom, the animation at the top;
    // the buttons judged once, here.
    PlaceStrips();
    Animation1->move((width() - Animation1->width()) / 2, 0);
    lblTask->clear();
    HideLights();
    m_lightCounter = 0;
    SetButtons(FirmwareButtonsEnabled(gConnected, GetParamValue(QStringLiteral("SCANARMREV"), gParams)));
}

frmFerrovin::~frmFerrovin()
{
    // Switched away while a loader task runs: the control must outlive the
    // call that is still on the stack; the task's caller deletes it.
    if (m_inLoaderCall && Ferrovin)
        Ferrovin->setParent(nullptr);
    if (m_hourglass)
        QApplication::restoreOverrideCursor();
    if (m_task != Task::None && m_ended && !*m_ended && !m_inLoaderCall && !m_inFtpWait) {
        // Gone between the transfer and the end of its stages (no wait of
        // the task is on the stack to finish it): the transfer was done.
        *m_ended = true;
        const bool burn = m_task == Task::Burn;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [burn] { EndTaskOfLeftPage(burn, true, QString()); }, Qt::QueuedConnection);
    } else if (m_task != Task::None) {
        ResetProgressBar();
    }
}

void frmFerrovin::PlaceStrips()
{
    fraFerrovin->move((width() - fraFerrovin->width()) / 2, height() - fraFerrovin->height());
    picFerrovin->move((width() - picFerrovin->width()) / 2, height() - fraFerrovin->height() - picFerrovin->height());
}

void frmFerrovin::resizeEvent(QResizeEvent* e)
{
    PageForm::resizeEvent(e);
    PlaceAll();
}

QSize frmFerrovin::ContentSize() const
{
    // The animation and the two strips follow the page's size, stacked.
    const QList<const QWidget*> stack = {Animation1, picFerrovin, fraFerrovin};
    QSize s(0, 0);
    for (const QWidget* w : stack)
        s = QSize(qMax(s.width(), w->width()), s.height() + w->height());
    return s;
}

void frmFerrovin::PlaceAll()
{
    PlaceStrips();
    Animation1->move((width() - Animation1->width()) / 2,
                     height() - (Animation1->height() + picFerrovin->height() + fraFerrovin->height()));
}

// ---------------------------------------------------------------- state

void frmFerrovin::SetTaskText(const QString& text)
{
    lblTask->setText(text);
    if (!text.isEmpty())
        m_stageLog << text;
}

void frmFerrovin::SetProgress(int value)
{
    m_progress = value;
    pageHost()->StatusStrip().SetProgress(value);
}

void frmFerrovin::SetButtons(bool enabled)
{
    fraFerrovin->setEnabled(enabled);
    cmdBurn->setEnabled(enabled);
    cmdExtract->setEnabled(enabled);
}

void frmFerrovin::SetHourglass(bool on)
{
    if (on == m_hourglass)
        return;
    m_hourglass = on;
    if (on)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmFerrovin::HideLights()
{
    for (BusyLight* s : Shape1)
        s->hide();
}

void frmFerrovin::StopBusyState()
{
    SetButtons(true);
    lblTask->clear();
    tmrFerrovin->stop();
    tmrFTP->stop();
    HideLights();
    m_task = Task::None;
}

// ---------------------------------------------------------------- tasks

void frmFerrovin::cmdBurn_Click() { RunTask(Task::Burn); }

void frmFerrovin::cmdExtract_Click() { RunTask(Task::Extract); }

void frmFerrovin::RunTask(Task task)
{
    if (m_task != Task::None)
        return;
    const bool burn = task == Task::Burn;
    QPointer<frmFerrovin> self(this);
    const QString path =
        burn ? GetOpenFileName(QString(), QStringLiteral("Image files (*.im*)|*.im*|All files (*.*)|*.*"))
             : GetSaveFileName(QString(), QStringLiteral("Image files (*.img)|*.img|All files (*.*)|*.*"));
    if (!self || path.isEmpty())
        return;
    repaint();
    m_stageLog.clear();
    if (gConnected == ConnSerial)
        RunSerial(task, path);
    else
        RunFtp(task, path);
}

void frmFerrovin::RunSerial(Task task, const QString& path)
{
    const bool burn = task == Task::Burn;
    QPointer<frmFerrovin> self(this);
    if (!SendCommand(QStringLiteral("REBOOT"), QString(), false)) {
        MsgBox(QStringLiteral("Please make a serial connection to the Ovrin."), MsgButtons::Ok,
               burn ? MsgIcon::Information : MsgIcon::Critical, kProgramTitle);
        GoToConnect();
        return;
    }
    if (!self)
        return;
    m_task = task;
    m_ended = std::make_shared<bool>(false);
    LockWindow(true);
    SetButtons(false);
    CloseMainComPort();
    gConnected = ConnNone;
    SetTaskText(burn ? kLoading : kExtracting);
    tmrFerrovin->start(1000);
    Animation1->Open(burn ? FirmwareAnimation::Clip::Burn : FirmwareAnimation::Clip::Extract);
    Animation1->Play();

    QPointer<QObject> loader = Ferrovin;
    if (!loader) {
        ErrorPath(task, m_loaderWhy);
        return;
    }
    // A property the control refuses ends the task like a failed call.
    const std::pair<const char*, QVariant> props[] = {
        {"FileNamePath", path}, {"CommPortNumber", gComPortIndex + 1}, {"Baud", QStringLiteral("115200")}};
    for (const auto& [name, value] : props) {
        loader->setProperty(name, value);
        if (loader->property("ErrorNumber").toInt() != 0) {
            ErrorPath(task, loader->property("ErrorDescription").toString());
            return;
        }
    }

    m_inLoaderCall = true;
    const std::shared_ptr<bool> ended = m_ended;
    bool ok = false;
    const bool called = QMetaObject::invokeMethod(loader, burn ? "Burn" : "ExtractImage", Qt::DirectConnection,
                                                  Q_RETURN_ARG(bool, ok), Q_ARG(int, 1));
    const QString description = loader ? loader->property("ErrorDescription").toString() : QString();
    if (!self) {
        // The page was switched away while the task ran: the control was
        // kept for the call; finish what the page would have done.
        if (loader)
            loader->deleteLater();
        if (*ended)
            return;
        *ended = true;
        EndTaskOfLeftPage(burn, called && ok, description);
        return;
    }
    m_inLoaderCall = false;
    if (*ended)
        return; // the completion routine ran inside the call
    if (!called)
        ErrorPath(task, QStringLiteral("The loader control has no %1 method.").arg(burn ? "Burn" : "ExtractImage"));
    else if (!ok)
        ErrorPath(task, description);
    else
        CompletionRoutine(); // a task that ended well without its TaskComplete
}

void frmFerrovin::RunFtp(Task task, const QString& path)
{
    const bool burn = task == Task::Burn;
    QPointer<frmFerrovin> self(this);
    m_task = task;
    m_ended = std::make_shared<bool>(false);
    LockWindow(true);
    SetButtons(false);
    SetTaskText(burn ? kLoading : kExtracting);
    if (!burn)
        tmrFerrovin->start(1000); // an FTP burn keeps the lights dark
    Animation1->Open(burn ? FirmwareAnimation::Clip::Burn : FirmwareAnimation::Clip::Extract);
    Animation1->Play();

    FtpRequest request;
    request.op = burn ? FtpRequest::Op::Put : FtpRequest::Op::Get;
    request.host = gCurrentIp;
    request.port = FtpPort();
    request.user = QStringLiteral("ovrin");
    request.password = FtpLoginPassword(GetParamValue(QStringLiteral("SYSPASSWORD"), gParams),
                                        GetParamValue(QStringLiteral("SCANARMREV"), gParams), gFwRev40, gFwRevKnown);
    request.localPath = path;
    request.remoteName = burn ? QStringLiteral("ovrin.img") : QStringLiteral("*.img");
    const std::shared_ptr<bool> ended = m_ended;
    if (!InetFTP->Execute(request)) {
        ErrorPath(task, InetFTP->ResponseInfo());
        return;
    }
    // The page went away inside a wait (its FTP client with it, which ended
    // the transfer): the task ends by its failure path all the same.
    auto endedWithoutPage = [&] {
        if (self || *ended)
            return false;
        *ended = true;
        EndTaskOfLeftPage(burn, false, kPageLeft);
        return true;
    };
    WaitForInet();
    if (endedWithoutPage() || *ended)
        return; // the error path ended the task
    InetFTP->Quit();
    if (burn)
        return; // the stages go on in the state handler and tmrFTP
    WaitForInet();
    if (endedWithoutPage() || *ended)
        return;
    CompletionRoutine();
}

// Serves the event loop while the FTP client works. The client ends every
// transfer within its stall limit; a page switched away ends the wait too.
void frmFerrovin::WaitForInet()
{
    QPointer<frmFerrovin> self(this);
    QPointer<FtpClient> ftp = InetFTP;
    m_inFtpWait = true;
    PumpUntil([&ftp] { return !ftp || !ftp->StillExecuting(); });
    if (self)
        m_inFtpWait = false;
}

// ---------------------------------------------------------------- events

void frmFerrovin::tmrFerrovin_Timer()
{
    if (m_lightCounter > 3) {
        HideLights();
        m_lightCounter = -1;
    } else if (m_lightCounter >= 0) {
        Shape1[m_lightCounter]->show();
    }
    ++m_lightCounter;
}

void frmFerrovin::tmrFTP_Timer()
{
    if (lblTask->text() == kVerifying) {
        SetTaskText(kBurning);
        SetProgress(85);
        tmrFTP->setSingleShot(true);
        tmrFTP->start(kStageMs);
        return;
    }
    tmrFTP->stop();
    CompletionRoutine();
}

void frmFerrovin::InetFTP_StateChanged(int state)
{
    if (m_task == Task::None)
        return;
    switch (state) {
    case ftpResponseReceived: {
        // Past the bar's end the value stays as it is.
        const int next = m_progress + (lblTask->text() == kLoading ? 10 : 15);
        if (next <= 100)
            SetProgress(next);
        break;
    }
    case ftpError:
        // A failed transfer ends the task; nothing later may report success.
        ErrorPath(m_task, InetFTP->ResponseInfo());
        break;
    case ftpResponseCompleted:
        if (lblTask->text() == kLoading) {
            SetTaskText(kVerifying);
            SetProgress(70);
            tmrFTP->setSingleShot(true);
            tmrFTP->start(kStageMs);
        } else {
            SetProgress(100);
        }
        break;
    default:
        break;
    }
}

void frmFerrovin::Ferrovin_TaskStarted()
{
    gConnected = ConnLoader;
    SetHourglass(true);
    pageHost()->StatusStrip().SetProgressLook(1);
}

void frmFerrovin::Ferrovin_TaskComplete() { CompletionRoutine(); }

void frmFerrovin::Ferrovin_Progress(int iPercent) { SetProgress(iPercent); }

// ---------------------------------------------------------------- endings

void frmFerrovin::CompletionRoutine()
{
    if (m_ended)
        *m_ended = true;
    QPointer<frmFerrovin> self(this);
    Animation1->Stop();
    SetHourglass(false);
    LockWindow(false);
    SetTaskText(kComplete);
    ShowCompleted();
    // The box may have let the page go; the program's own state is put
    // right whatever happened to it.
    CloseMainComPort();
    gConnected = ConnNone;
    if (self) {
        StopBusyState();
        m_progress = 0;
    }
    ResetProgressBar();
    GoToConnect();
}

void frmFerrovin::ErrorPath(Task task, const QString& description)
{
    if (m_ended)
        *m_ended = true;
    const bool burn = task == Task::Burn;
    SetHourglass(false);
    LockWindow(false);
    Animation1->Stop();
    InetFTP->Quit();
    CloseMainComPort();
    gConnected = ConnNone;
    StopBusyState();
    m_progress = 0;
    ResetProgressBar();
    MsgBox(FailureText(burn, description), MsgButtons::Ok, MsgIcon::Critical, kProgramTitle);
    GoToConnect();
}
