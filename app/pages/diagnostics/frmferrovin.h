// The firmware-update page (tree key "UpdateFirmware"): burns an image file
// into the scanner's flash or reads the flash out into a file. Connected by
// serial cable, the scanner is rebooted and the loader control Ferrovin
// ("Caldrix.Ferrovin") runs the task on the same COM port; in every other
// state the image goes by FTP to or from the scanner's address.
//
// Every task ends disconnected, back on the connection page. The page holds
// no parameters.
#pragma once

#include "common/pageform.h"
#include "pages/diagnostics/firmwareanimation.h"

#include <QPointer>

#include <memory>

class AppTimer;
class FtpClient;
class QFrame;
class QLabel;
class QPushButton;

// The buttons are usable when connected by cable or when the working set's
// scanner firmware (SCANARMREV) is revision 30 or later.
bool FirmwareButtonsEnabled(int connected, const QString& scanArmRev);
// The password of the FTP login: SYSPASSWORD as stored, turned back into
// plain text when the set, the connected scanner and the connections made so
// far all say revision 40 or later.
QString FtpLoginPassword(const QString& sysPassword, const QString& scanArmRev, bool fwRev40, bool fwRevKnown);

// One of the four busy lights: a small circle.
class BusyLight : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;
};

class frmFerrovin : public PageForm {
    Q_OBJECT
public:
    explicit frmFerrovin(QWidget* parent);
    ~frmFerrovin() override;

    UnloadPolicy Policy() const override { return UnloadPolicy::NoValues; }

    void cmdBurn_Click();
    void cmdExtract_Click();

    QFrame* fraFerrovin = nullptr;
    QPushButton* cmdExtract = nullptr;
    QPushButton* cmdBurn = nullptr;
    QFrame* picFerrovin = nullptr;
    QLabel* lblTask = nullptr;
    BusyLight* Shape1[4] = {};
    FirmwareAnimation* Animation1 = nullptr;
    AppTimer* tmrFerrovin = nullptr;
    AppTimer* tmrFTP = nullptr;
    FtpClient* InetFTP = nullptr;
    // The loader control; null when it could not be created (then a serial
    // task ends in the error path with the reason).
    QPointer<QObject> Ferrovin;
    QString LoaderUnavailableReason() const { return m_loaderWhy; }

    // Stage texts in the order they were shown (tests).
    QStringList StageLog() const { return m_stageLog; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    QSize ContentSize() const override;
    void OnActivate() override { PlaceAll(); }

private:
    enum class Task { None, Burn, Extract };
    void RunTask(Task task);
    void RunSerial(Task task, const QString& path);
    void RunFtp(Task task, const QString& path);
    void WaitForInet();
    void SetTaskText(const QString& text);
    void SetProgress(int value);
    void SetButtons(bool enabled);
    void SetHourglass(bool on);
    void HideLights();
    void StopBusyState(); // lights, timers and stage text of an ended task

    void tmrFerrovin_Timer();
    void tmrFTP_Timer();
    void InetFTP_StateChanged(int state);

private slots:
    // The loader control's events (connected late-bound by name).
    void Ferrovin_TaskStarted();
    void Ferrovin_TaskComplete();
    void Ferrovin_Progress(int iPercent);

private:
    void CompletionRoutine();
    void ErrorPath(Task task, const QString& description);
    void PlaceStrips();
    void PlaceAll(); // strips and animation stacked from the bottom

    int m_lightCounter = 0;
    int m_progress = 0;
    bool m_hourglass = false;
    bool m_inLoaderCall = false;
    bool m_inFtpWait = false;
    Task m_task = Task::None;
    // Set once the running task has been ended (completed or failed); shared
    // with the calls still on the stack, which may outlive the page.
    std::shared_ptr<bool> m_ended;
    QString m_loaderWhy;
    QStringList m_stageLog;
};
