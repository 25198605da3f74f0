// Test stand-ins for the main window and the command link.
//
// FakeMainServices: what the main window shows of an exchange (status,
// progress, activity light, the dump time-out report), and what it does when
// the connection layer tells it of the working set (the page and tree
// refreshes, counted as the window would make them) or hands it a
// diagnostic frame (taken while the scan monitor counts as shown), recorded. The
// exchange's own timers are the program's (ExchangeClock), which a test makes
// from its time source (a ManualTimeSource in unit tests, so 3-, 15- and
// 30-s time-outs run instantly and exactly; a ScaledTimeSource against the
// simulator).
//
// FakeLink: stands in for the library's SendPkg; a scripted scanner answers
// through the program's own receive callback.
#pragma once

#include "common/mainservices.h"
#include "connection/connectionevents.h"
#include "model/paramset.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class FakeMainServices : public MainServices {
public:
    FakeMainServices();
    ~FakeMainServices() override;

    void SetTransferStatus(const QString& text, bool) override { statusTexts.append(text); }
    void SetProgress(int value) override { progress.append(value); }
    void SetProgressLook(int look) override { progressLook = look; }
    void TurnOnFlashLED(int state) override { led = state; }
    void SetBusy(bool b) override { busy = b; }
    void SetToolbarEnabled(bool) override {}
    void ShowFailedSaveList(const QList<FailedParamRow>& rows) override;
    // Counted, and the box posted as the window posts it.
    void ReportDumpTimeOut() override;

    QStringList statusTexts;
    QList<int> progress;
    QStringList monitor;
    int progressLook = 0;
    int led = 0;
    bool busy = false;
    bool scanMonitorShown = false; // diagnostic frames are taken into monitor
    bool treeSelected = false;     // a retrieve's end reloads the page
    int refreshAllCount = 0;
    int updateTreeCount = 0;
    int loadPageCount = 0;
    int savePageCount = 0;
    int dumpReports = 0;        // reports of a dump time-out
};

// Builds a scanner frame (upper-case checksum digits unless told otherwise).
QByteArray BuildFrame(const QByteArray& payload, bool lowerCaseChecksum = false);
// Delivers bytes to the program as the library would: a frame of n bytes
// (callback code n) or a single ACK/NAK byte (code 1).
void DeliverFrame(const QByteArray& frame);
void DeliverByte(uint8_t b);
// Runs fn from the event loop (after the current call returned).
void Post(std::function<void()> fn);

// An in-process scanner behind gCommLib.SendPkg.
class FakeLink {
public:
    FakeLink();
    ~FakeLink();

    // The scanner's parameter set, in order.
    QList<QPair<QString, QString>> params;
    // Per-name echo override (value echoed instead of the one sent).
    QHash<QString, QString> echoOverride;
    // Names the scanner never answers (acknowledged, no reply).
    QSet<QString> unanswered;
    QString saveHeadReply = QStringLiteral("OK");
    QHash<QString, QString> wordReplies; // bare command word -> reply value
    int nakFirst = 0;           // NAK the first k frames
    bool noAck = false;         // never acknowledge (the test drives time)
    QString replyNameOverride;  // reply with this name instead
    int dumpStopAfter = -1;     // send only k dump lines

    // Called after each frame was sent, with its payload; replaces the
    // scripted scanner when set.
    std::function<void(const QString& payload)> onSend;

    QStringList sent;           // payloads in order
    int refuse = 0;             // SendPkg calls refused (returns 0)

    void answer(const QString& payload); // the scripted scanner
};
