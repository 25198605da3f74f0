/*
 * Stands in for the main window and the scanner library in the connection tests. FakeMainServices
 * registers itself for connection events and diagnostic frames and counts what the window would
 * do. FakeLink takes gCommLib.SendPkg and answers each sent payload as a scripted scanner. Replies
 * go through Post, so the program sees the ACK byte and the reply frames through CommCallback only
 * after SendPkg has returned.
 */
#include "mainwindow/paramcompare.h"
#include "fake_services.h"

#include "connection/commlink.h"
#include "model/globals.h"
#include "connection/rxstate.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cstring>

FakeMainServices::FakeMainServices()
{
    setMainServices(this);
    SetConnectionEventHandler([this](ConnectionEvent event) {
        switch (event) {
        case ConnectionEvent::CollectShownPage:
            ++savePageCount;
            break;
        case ConnectionEvent::WorkingSetReplaced:
            ++refreshAllCount;
            break;
        case ConnectionEvent::RetrieveEnded:
            ++updateTreeCount;
            // The tree update is counted on every retrieve end, but the page reload only while
            // treeSelected is set.
            if (treeSelected)
                ++loadPageCount;
            break;
        case ConnectionEvent::ReconnectNeeded:
            break;
        }
    });
    SetDiagnosticFrameReceiver([this](const QString& name, const QString& value) {
        if (scanMonitorShown)
            monitor.append(name + "=" + value);
        // The return value tells the caller whether the frame was taken.
        return scanMonitorShown;
    });
}

FakeMainServices::~FakeMainServices()
{
    // The handlers that capture this are cleared before the services are unregistered.
    SetDiagnosticFrameReceiver({});
    SetConnectionEventHandler({});
    setMainServices(nullptr);
}

void FakeMainServices::ReportDumpTimeOut()
{
    ++dumpReports;
    // The failure report is posted, so it runs from the event loop after the current call has
    // returned.
    Post([] { ReportDumpFailure(); });
}

QByteArray BuildFrame(const QByteArray& payload, bool lowerCaseChecksum)
{
    // The header is the payload length mod 256 as two upper-case hex digits plus "00", and the
    // checksum XORs header and payload. For example, "ABC" gives header "0300" and sum 0x43, so
    // the frame is STX 0300ABC43 ETX.
    QByteArray head = QByteArray::number(payload.size() & 0xFF, 16).rightJustified(2, '0').toUpper() + "00";
    uint8_t x = 0;
    for (char c : head)
        x ^= uint8_t(c);
    for (char c : payload)
        x ^= uint8_t(c);
    QByteArray sum = QByteArray::number(x, 16).rightJustified(2, '0');
    sum = lowerCaseChecksum ? sum.toLower() : sum.toUpper();
    return QByteArray("\x02") + head + payload + sum + QByteArray("\x03");
}

void DeliverFrame(const QByteArray& frame)
{
    // At most kRxBufSize - 1 bytes are copied, which leaves room for the terminating NUL.
    const int n = int(qMin<qsizetype>(frame.size(), kRxBufSize - 1));
    std::memcpy(gRxBuf, frame.constData(), size_t(n));
    gRxBuf[n] = 0;
    CommCallback(n);
}

void DeliverByte(uint8_t b)
{
    gRxBuf[0] = b;
    gRxBuf[1] = 0;
    CommCallback(1);
}

void Post(std::function<void()> fn)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
}

namespace {
FakeLink* gLink = nullptr;

extern "C" uint8_t fakeSendPkg(const char* payload, uint8_t length, uint8_t)
{
    if (!gLink)
        return 0;
    const QString p = QString::fromLatin1(payload, length);
    gLink->sent.append(p);
    // A refused send is still recorded in sent before 0 is returned.
    if (gLink->refuse > 0) {
        --gLink->refuse;
        return 0;
    }
    FakeLink* link = gLink;
    if (link->onSend)
        link->onSend(p);
    else
        link->answer(p);
    return 1;
}
} // namespace

FakeLink::FakeLink()
{
    gLink = this;
    gCommLib.SendPkg = &fakeSendPkg;
}

FakeLink::~FakeLink()
{
    gLink = nullptr;
    gCommLib.SendPkg = nullptr;
}

void FakeLink::answer(const QString& payload)
{
    if (noAck)
        return;
    // Each of the first nakFirst sends gets a NAK byte and no reply frame.
    if (nakFirst > 0) {
        --nakFirst;
        Post([] { DeliverByte(0x15); });
        return;
    }
    const qsizetype eq = payload.indexOf(QLatin1Char('='));
    const QString name = eq < 0 ? payload : payload.left(eq);
    const QString value = eq < 0 ? QString() : payload.mid(eq + 1);
    QList<QByteArray> frames;
    const QString replyName = replyNameOverride.isEmpty() ? name : replyNameOverride;
    // A dump replies with the parameter count first, then one frame per parameter, cut to
    // dumpStopAfter lines when that is not negative.
    if (name.compare(QLatin1String("DUMPALL"), Qt::CaseInsensitive) == 0) {
        frames.append(BuildFrame((replyName + "=" + QString::number(params.size())).toLatin1()));
        const int lines = dumpStopAfter < 0 ? int(params.size()) : qMin<int>(dumpStopAfter, int(params.size()));
        for (int i = 0; i < lines; ++i)
            frames.append(BuildFrame((params[i].first + "=" + params[i].second).toLatin1()));
    } else if (unanswered.contains(name)) {
        // acknowledged, never answered
    } else if (eq < 0) {
        const QString v = name == QLatin1String("SAVEHEAD") ? saveHeadReply : wordReplies.value(name, QStringLiteral("OK"));
        frames.append(BuildFrame((replyName + "=" + v).toLatin1()));
    } else {
        // Every parameter of that name takes the sent value, while the reply echoes echoOverride's
        // value when one is set for the name.
        QString echoed = echoOverride.contains(name) ? echoOverride.value(name) : value;
        for (auto& p : params) {
            if (p.first == name)
                p.second = value;
        }
        frames.append(BuildFrame((replyName + "=" + echoed).toLatin1()));
    }
    // The ACK comes first, then the frames, all in one queued call. An unanswered name gets the
    // ACK alone.
    Post([frames] {
        DeliverByte(0x06);
        for (const QByteArray& f : frames)
            DeliverFrame(f);
    });
}

void FakeMainServices::ShowFailedSaveList(const QList<FailedParamRow>& rows) { frmParamCompare::ShowFailedList(rows); }
