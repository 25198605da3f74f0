// Start-up and close of the main window.
#include "mainwindow/frmmdimain.h"

#include "common/dialogs.h"
#include "common/pagewidgets.h"
#include "common/settingsstore.h"
#include "common/timesource.h"
#include "connection/commlink.h"
#include "connection/connectflow.h"
#include "connection/exchangeclock.h"
#include "connection/paramfile.h"
#include "connection/rxstate.h"
#include "mainwindow/pageregistry.h"
#include "mainwindow/splitter.h"
#include "model/globals.h"
#include "model/optionlists.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QScreen>
#include <QSessionManager>

namespace {
QString gProgramDirOverride;

const QString kSettingsSection = QStringLiteral("Advanced");
const QString kSettingsKey = QStringLiteral("Advanced");
} // namespace

void frmMDIMain::SetProgramDirOverride(const QString& dir) { gProgramDirOverride = dir; }

frmMDIMain::frmMDIMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMDIMain"));
    setWindowTitle(QStringLiteral("Quorin - Setup Software for Ovrin Series of Bar Code Readers"));
    setMainServices(this);
    setPageHost(this);
    BuildWindow();

    // The exchange's clock (its tick running, its time-outs disabled) and
    // ClockTmr run from the window's creation; the connect flow hears of a
    // link the far end closes.
    m_exchangeClock = std::make_unique<ExchangeClock>();
    FollowLinkClosed();
    // The shown page and the tree follow what the exchanges do to the
    // working set; diagnostic frames go to the scan monitor page.
    SetConnectionEventHandler([this](ConnectionEvent event) { FollowConnectionEvent(event); });
    SetDiagnosticFrameReceiver(
        [this](const QString& name, const QString& value) { return TakeDiagnosticFrame(name, value); });
    ClockTmr = timeSource()->createTimer(this);
    connect(ClockTmr, &AppTimer::timeout, this, [this] { ClockTick(); });
    ClockTmr->start(500);

    if (MDIForm_Load())
        m_state = State::Running;
    else
        m_state = State::LoadFailed;

    // The session manager's commit request stores what the next run needs
    // and closes nothing (the ending itself comes as a quit or a signal).
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { CommitSessionData(); });
}

frmMDIMain::~frmMDIMain()
{
    if (m_busy)
        QApplication::restoreOverrideCursor();
    if (m_state != State::Ended && m_state != State::LoadFailed)
        CloseCommLink();
    // Pages first, while the host is still installed.
    for (auto& p : m_forms)
        delete p.data();
    m_forms.clear();
    if (m_current)
        delete m_current.data();
    if (pageHost() == this)
        setPageHost(nullptr);
    if (mainServices() == this) {
        setMainServices(nullptr);
        SetConnectionEventHandler({});
        SetDiagnosticFrameReceiver({});
    }
}

// ---------------------------------------------------------------- start-up

bool frmMDIMain::MDIForm_Load()
{
    // The program folder and the help file in it.
    QString dir = gProgramDirOverride.isEmpty() ? QCoreApplication::applicationDirPath() : gProgramDirOverride;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    gAppDir = dir;
    m_helpFile = gAppDir + QStringLiteral("help.chm");

    // The command link, or the end of the program.
    if (!InitCommLink()) {
        MsgBox(QStringLiteral("Failed to load Tessway.dll.  Quorin will be closed."), MsgButtons::Ok,
               MsgIcon::Critical, QStringLiteral("Error"));
        return false;
    }

    // No scanner's firmware known yet; the default parameter set is both the
    // working set and the reference copy.
    gFwRev40 = false;
    gFwRevKnown = false;
    gFwRev42 = true;
    LoadParamFile(gAppDir + QStringLiteral("default.pam"), gParams);
    gScannerParams = gParams;

    // Code table and option flags (no tree node exists yet).
    RefreshAll();

    // The splitter between the tree and the page area.
    if (!m_split)
        m_split = std::make_unique<cSplitDDC>();
    m_split->SetSplitObject(picSplitter);
    m_split->SetOrientation(1);
    m_split->SetBorder(1, 32);
    m_split->SetBorder(3, 32);
    m_split->SetBorder(4, 32);
    m_split->SetBorder(2, 32);

    // Size as drawn, normal state (the pages measured below need the
    // window's parts laid out).
    resize(TwipsToPx(12495), TwipsToPx(8595));
    setWindowState(Qt::WindowNoState);
    MDIForm_Resize();

    // The tree's fixed nodes.
    AddFixedNodes();

    // The start page.
    ShowStartPage();

    // The fixed lists the pages' choice boxes offer.
    InitOptionLists();

    // The size the pages need, as far as the screen allows, centred.
    PlaceAtStartup();

    // Setup mode from the settings store.
    if (GetSetting(kSettingsApp, kSettingsSection, kSettingsKey, QStringLiteral("0")).compare(
            QLatin1String("1"), Qt::CaseInsensitive) == 0)
        mnuConfigSetupAdvanced_Click();
    else
        mnuConfigSetupStandard_Click();
    return true;
}

void frmMDIMain::ShowStartPage()
{
    bool created = false;
    PageForm* page = PageFor(PageTable().front().formName, created);
    if (!page)
        return;
    m_current = page;
    page->FormLoad();
    if (!m_current)
        return;
    FitPageArea();
    page->show();
    page->Activate();
}

// ---------------------------------------------------------------- shutdown

bool frmMDIMain::RequestClose(UnloadMode mode)
{
    if (m_state != State::Running || m_closeRunning)
        return false;
    if (m_busy)
        return false; // never while an exchange runs
    m_closeRunning = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_closeRunning};

    if (mode == UnloadMode::CloseBox || mode == UnloadMode::Program) {
        const MsgResult r = MsgBox(QStringLiteral("Any unsaved changes will be lost.  Do you still want to exit?"),
                                   MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Exit Setup"),
                                   MsgResult::Yes);
        if (r != MsgResult::Yes)
            return false;
    }
    // Every other window of the program first.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != this && w->isVisible() && !w->inherits("QMenu"))
            w->close();
    }
    // The pages: the shown one stores its entries on the way out.
    if (!UnloadAllPages())
        return false; // a page refused: the program goes on running
    m_state = State::Closing;
    MDIForm_Unload();
    CloseCommLink();
    m_state = State::Ended;
    return true;
}

bool frmMDIMain::EndSession()
{
    if (m_state == State::Running) {
        if (m_busy || m_closeRunning) {
            m_endPending = true; // the clock tick tries again
            return false;
        }
        m_endPending = false;
        if (!RequestClose(UnloadMode::SessionEnding))
            return false; // a page refused to unload: the program goes on
    }
    if (m_state != State::Ended)
        return false;
    m_endPending = false;
    close();
    emit sessionEnded();
    return true;
}

void frmMDIMain::CommitSessionData()
{
    if (m_state == State::Running)
        MDIForm_Unload();
}

bool frmMDIMain::UnloadAllPages()
{
    if (m_current) {
        if (!m_current->QueryUnload())
            return false;
        DiscardPage(m_current);
        m_current = nullptr;
    }
    const auto forms = m_forms;
    for (const auto& p : forms) {
        if (!p)
            continue;
        if (!p->QueryUnload())
            return false;
        DiscardPage(p);
    }
    return true;
}

void frmMDIMain::MDIForm_Unload()
{
    const bool advanced = IsAdvancedMode();
    const QString mode = advanced ? QStringLiteral("Advanced") : QStringLiteral("Standard");
    SaveSetting(kSettingsApp, kSettingsSection, kSettingsKey, advanced ? QStringLiteral("1") : QStringLiteral("0"),
                SettingFailure::ToldEachTime(QStringLiteral("The setup mode (%1) could not be kept").arg(mode)));
}

void frmMDIMain::closeEvent(QCloseEvent* e)
{
    if (m_state == State::Ended || m_state == State::LoadFailed) {
        e->accept();
        return;
    }
    const UnloadMode mode = m_pendingUnloadMode;
    m_pendingUnloadMode = UnloadMode::CloseBox;
    if (RequestClose(mode))
        e->accept();
    else
        e->ignore();
}
