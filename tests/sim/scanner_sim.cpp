// The simulated scanner's links (TCP, pty) and its side of the command link:
// the frames it takes in, the ACK or NAK and the replies it sends, the faults
// it is told to make.
#include "scanner_sim.h"

#include "pty_link.h"
#include "sim_channel.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace ovrinsim {

namespace {

// Frame delimiters and the one-byte answers sent to each received frame.
constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char ACK = 0x06;
constexpr char NAK = 0x15;

// Counter semantics of SimFaults: 0 off, -1 always, k > 0 the next k times.
bool take(int& counter)
{
    if (counter == 0)
        return false;
    if (counter > 0)
        --counter;
    return true;
}

// Accepts both cases, so a lower-case checksum still parses; -1 for anything else.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

// Per-link receiver state; loggedIn is kept per peer, so each new connection starts locked when a
// password is set.
struct ScannerSim::Peer {
    QPointer<Channel> ch;
    QByteArray frame;   // bytes of the frame being received, from STX on
    bool inFrame = false;
    bool loggedIn = false;
};

ScannerSim::ScannerSim(QObject* parent)
    : QObject(parent)
{
    // These bare words are answered with "OK" unless m_commandReply is changed; handleCommand
    // takes them only when sent without '='.
    setParams(startingParams());
    for (const char* w : {"SAVEHEAD", "DEFAULT", "SAVEBASE", "GETBASE", "REBOOT"})
        m_commandReply.insert(QString::fromLatin1(w), QStringLiteral("OK"));
}

ScannerSim::~ScannerSim()
{
    // Channels are disconnected from this so that their closed signals during teardown run no
    // handler of a sim being destroyed.
    removePtyLink(m_ptyLink, ptyPath());
    for (const auto& peer : std::as_const(m_peers))
        if (peer->ch)
            peer->ch->disconnect(this);
    m_peers.clear();
}

// ------------------------------------------------------------- transports

bool ScannerSim::listenTcp(const QHostAddress& address, quint16 port)
{
    // The server is made once; a later call closes the previous listen first, so address and port
    // can change.
    if (!m_server) {
        m_server = new QTcpServer(this);
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server->nextPendingConnection()) {
                // One client at a time, as the scanner: a new one replaces the old.
                for (const auto& peer : std::as_const(m_peers))
                    if (qobject_cast<TcpChannel*>(peer->ch.data()))
                        peer->ch->closeNow();
                attach(new TcpChannel(s, this));
                emit clientConnected();
            }
        });
    }
    if (m_server->isListening())
        m_server->close();
    return m_server->listen(address, port);
}

quint16 ScannerSim::tcpPort() const
{
    return m_server ? m_server->serverPort() : 0;
}

QHostAddress ScannerSim::tcpAddress() const
{
    return m_server ? m_server->serverAddress() : QHostAddress();
}

bool ScannerSim::tcpClientConnected() const
{
    for (const auto& peer : m_peers)
        if (qobject_cast<TcpChannel*>(peer->ch.data()) && peer->ch->isOpen())
            return true;
    return false;
}

bool ScannerSim::openPty(QString* error)
{
    // An open pty is kept, so a second call changes nothing and returns true.
    if (m_pty && m_pty->isOpen())
        return true;
    auto* ch = new PtyChannel(this);
    if (!ch->open()) {
        delete ch;
        if (error)
            *error = QStringLiteral("cannot open a pty");
        return false;
    }
    // The link is pointed before the channel is attached, so a failure leaves no peer; the error
    // text comes from pointPtyLink.
    if (!m_ptyLink.isEmpty() && !pointPtyLink(m_ptyLink, ch->slavePath(), error)) {
        delete ch;
        return false;
    }
    m_pty = ch;
    attach(ch);
    // The link goes with its pty, as the device of a pulled-out adapter
    // does: a port opened by the name meanwhile finds nothing (never a pty
    // of another program that took the number).
    connect(ch, &Channel::closed, this, [this, pty = ch->slavePath()] { removePtyLink(m_ptyLink, pty); });
    return true;
}

bool ScannerSim::setPtyLink(const QString& path, QString* error)
{
    // An empty path turns the link off.
    if (!path.isEmpty() && !ptyLinkPathUsable(path, error))
        return false;
    const QString pty = ptyPath();
    // With no pty yet, only the path is recorded; openPty points it later.
    if (!path.isEmpty() && !pty.isEmpty() && !pointPtyLink(path, pty, error))
        return false;
    // The old link is removed only while it names the current pty.
    if (path != m_ptyLink)
        removePtyLink(m_ptyLink, pty);
    m_ptyLink = path;
    return true;
}

QString ScannerSim::ptyPath() const
{
    auto* p = qobject_cast<PtyChannel*>(m_pty.data());
    return (p && p->isOpen()) ? p->slavePath() : QString();
}

void ScannerSim::dropLink()
{
    // Only a link that is open goes away: a pty that no program holds open
    // is a port nobody uses, and it stays for the next "Open Port".
    const auto peers = m_peers;
    for (const auto& peer : peers) {
        if (!peer->ch)
            continue;
        if (auto* pty = qobject_cast<PtyChannel*>(peer->ch.data()); pty && !pty->clientAttached())
            continue;
        peer->ch->closeNow();
    }
}

void ScannerSim::setBaud(int baud)
{
    // A negative rate becomes 0; attach applies m_baud to channels made later.
    m_baud = qMax(0, baud);
    for (const auto& peer : std::as_const(m_peers))
        if (peer->ch)
            peer->ch->setBaud(m_baud);
}

void ScannerSim::attach(Channel* ch)
{
    // The peer is owned by the shared_ptr in m_peers; the lambdas capture only the raw pointer and
    // look it up, so a signal for a peer already removed does nothing.
    auto peer = std::make_shared<Peer>();
    peer->ch = ch;
    ch->setBaud(m_baud);
    m_peers.append(peer);
    Peer* raw = peer.get();
    connect(ch, &Channel::received, this, [this, raw](const QByteArray& bytes) {
        for (const auto& p : std::as_const(m_peers))
            if (p.get() == raw) {
                auto keep = p; // the peer may be dropped while its bytes are handled
                onBytes(keep.get(), bytes);
                return;
            }
    });
    connect(ch, &Channel::written, this, [this](qint64 n) { m_bytesSent += n; });
    connect(ch, &Channel::closed, this, [this, raw] {
        for (qsizetype i = 0; i < m_peers.size(); ++i)
            if (m_peers[i].get() == raw) {
                if (m_peers[i]->ch) {
                    // The closing channel's peer gap is kept, so peerGapNanos still counts it.
                    m_peerGapClosedNs += m_peers[i]->ch->peerGapNanos();
                    // deleteLater, since this runs inside a signal of that channel.
                    m_peers[i]->ch->deleteLater();
                }
                m_peers.removeAt(i);
                emit clientDisconnected();
                return;
            }
    });
}

// ------------------------------------------------------------- output

QByteArray ScannerSim::frame(const QByteArray& payload, bool lowerCaseChecksum, bool badChecksum)
{
    QByteArray f;
    f.reserve(payload.size() + 8);
    f += STX;
    // Only the low byte of the size fits the two hex digits. Example: payload "AB" gives STX "02"
    // "00" "AB" and checksum 0x02^0x03 = "01", since '0'^'2' is 0x02, "00" cancels and 'A'^'B' is
    // 0x03.
    f += QByteArray::number(payload.size() & 0xFF, 16).rightJustified(2, '0').toUpper();
    f += "00";
    f += payload;
    unsigned char x = 0;
    for (qsizetype i = 1; i < f.size(); ++i)
        x ^= uint8_t(f[i]);
    // Flipping these bits makes the checksum disagree with the bytes, so a receiver rejects the
    // frame.
    if (badChecksum)
        x ^= 0x5A;
    QByteArray digits = QByteArray::number(x, 16).rightJustified(2, '0');
    f += lowerCaseChecksum ? digits.toLower() : digits.toUpper();
    f += ETX;
    return f;
}

void ScannerSim::sendFrame(Channel* ch, const QByteArray& payload)
{
    if (!ch || !ch->isOpen())
        return;
    QByteArray out;
    // Each take consumes one count of its fault, so counted faults hit successive frames.
    if (take(m_faults.garbageBeforeStx))
        out += m_faults.garbage;
    const bool lower = take(m_faults.lowerCaseChecksum);
    const bool bad = take(m_faults.badChecksum);
    out += frame(payload, lower, bad);
    if (take(m_faults.etxAfterFrame))
        out += ETX;
    ++m_framesSent;
    ch->send(out);
}

void ScannerSim::sendUnsolicited(const QByteArray& payload)
{
    const auto peers = m_peers;
    for (const auto& peer : peers)
        sendFrame(peer->ch, payload);
}

void ScannerSim::sendRaw(const QByteArray& bytes)
{
    const auto peers = m_peers;
    for (const auto& peer : peers)
        if (peer->ch)
            peer->ch->send(bytes);
}

void ScannerSim::sendReplies(Peer* peer, const QList<QByteArray>& payloads, int dropAfter)
{
    // The QPointer lets a delayed send skip a channel deleted meanwhile.
    QPointer<Channel> ch = peer->ch;
    auto go = [this, ch, payloads, dropAfter] {
        if (!ch)
            return;
        int sent = 0;
        for (const QByteArray& p : payloads) {
            // With dropAfter >= 0 only the first dropAfter payloads go out, then the link closes
            // after its bytes are flushed; -1 sends all.
            if (dropAfter >= 0 && sent >= dropAfter)
                break;
            sendFrame(ch, p);
            ++sent;
        }
        if (dropAfter >= 0 && ch)
            ch->closeAfterFlush();
    };
    // The delay is read when the replies are queued; each set gets its own timer, deleted after it
    // fires.
    if (m_faults.replyDelayMs > 0) {
        auto* t = new QTimer(this);
        t->setSingleShot(true);
        t->setTimerType(Qt::PreciseTimer);
        connect(t, &QTimer::timeout, this, [go, t] {
            go();
            t->deleteLater();
        });
        t->start(m_faults.replyDelayMs);
    } else {
        go();
    }
}

// ------------------------------------------------------------- input

void ScannerSim::clearLog()
{
    m_wireLog.clear();
    m_raw.clear();
    m_acks = m_naks = m_framesSent = m_badFrames = 0;
    m_serviceNs = m_serviceCalls = 0;
    m_bytesSent = 0;
    m_peerGapClosedNs = 0;
    for (const auto& peer : std::as_const(m_peers))
        if (peer->ch)
            peer->ch->clearPeerGap();
}

qint64 ScannerSim::peerGapNanos() const
{
    qint64 ns = m_peerGapClosedNs;
    for (const auto& peer : m_peers)
        if (peer->ch)
            ns += peer->ch->peerGapNanos();
    return ns;
}

QStringList ScannerSim::wireLogText() const
{
    QStringList l;
    for (const QByteArray& p : m_wireLog)
        l << QString::fromLatin1(p);
    return l;
}

void ScannerSim::onBytes(Peer* peer, const QByteArray& bytes)
{
    QElapsedTimer clock;
    clock.start();
    // m_raw keeps every byte, noise outside frames included.
    m_raw += bytes;
    for (char c : bytes) {
        // An STX restarts the frame, discarding any partial one.
        if (c == STX) {
            peer->frame = QByteArray(1, STX);
            peer->inFrame = true;
        } else if (!peer->inFrame) {
            continue; // noise outside a frame
        } else if (c == ETX) {
            peer->inFrame = false;
            const QByteArray body = peer->frame.mid(1);
            peer->frame.clear();
            handleFrame(peer, body);
            // After a frame that closed the link (dropOn, a cut dump), the rest of this read is
            // dropped.
            if (!peer->ch || !peer->ch->isOpen())
                break;
        } else {
            peer->frame += c;
            // A frame longer than 4096 bytes is discarded unanswered.
            if (peer->frame.size() > 4096) { // no such frame: resynchronise at the next STX
                peer->frame.clear();
                peer->inFrame = false;
            }
        }
    }
    // The time spent handling each read is summed with the number of calls.
    m_serviceNs += clock.nsecsElapsed();
    ++m_serviceCalls;
}

void ScannerSim::handleFrame(Peer* peer, const QByteArray& body)
{
    // body: length(2) type(2) payload checksum(2)
    bool valid = body.size() >= 6;
    QByteArray payload;
    if (valid) {
        // The payload lies between the 4 bytes of length and type and the 2 checksum digits.
        payload = body.mid(4, body.size() - 6);
        unsigned char x = 0;
        // The XOR covers length, type and payload, as frame() computes it.
        for (qsizetype i = 0; i < body.size() - 2; ++i)
            x ^= uint8_t(body[i]);
        const int hi = hexValue(body[body.size() - 2]);
        const int lo = hexValue(body[body.size() - 1]);
        // A non-hex length digit makes len negative; since two digits reach at most 255, a longer
        // payload is never accepted.
        const int len = hexValue(body[0]) * 16 + hexValue(body[1]);
        valid = hi >= 0 && lo >= 0 && (hi * 16 + lo) == x && len == payload.size();
    }
    // A bad frame gets a NAK and is counted, but is neither logged nor answered.
    if (!valid) {
        ++m_badFrames;
        ++m_naks;
        if (peer->ch)
            peer->ch->send(QByteArray(1, NAK));
        return;
    }
    // Logged and signalled before the fault checks, so frames left without ACK or NAK are still
    // recorded.
    m_wireLog.append(payload);
    emit payloadReceived(payload);
    if (!peer->ch)
        return;
    // noAck sends neither an ACK nor a reply; --silent sets it to -1.
    if (take(m_faults.noAck))
        return;
    if (take(m_faults.nakFirst)) {
        ++m_naks;
        peer->ch->send(QByteArray(1, NAK));
        return;
    }
    // The ACK goes out before any reply to the command.
    ++m_acks;
    peer->ch->send(QByteArray(1, ACK));
    handleCommand(peer, payload);
}

void ScannerSim::handleCommand(Peer* peer, const QByteArray& payload)
{
    const QString text = QString::fromLatin1(payload);
    // While locked, a frame that is exactly the password unlocks this peer; any other frame gets
    // REQPASSWORD and nothing else.
    if (!m_password.isEmpty() && !peer->loggedIn) {
        // Locked: the password alone unlocks; everything else asks for it.
        if (text == m_password) {
            peer->loggedIn = true;
            sendReplies(peer, {QByteArrayLiteral("CONFIRMPASS")});
        } else {
            sendReplies(peer, {QByteArrayLiteral("REQPASSWORD")});
        }
        return;
    }

    // Split at the first '='; "NAME=" has an empty value and only asks.
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    const bool hasEq = eq >= 0;
    const QString name = hasEq ? text.left(eq) : text;
    const QString value = hasEq ? text.mid(eq + 1) : QString();
    const QString key = name.toUpper();

    // Checked in this order: no answer, drop, multi-line, dump, log, bare command, parameter,
    // extra.
    if (m_faults.unanswered.contains(key))
        return;
    if (m_faults.dropOn.contains(key)) {
        if (peer->ch)
            peer->ch->closeAfterFlush();
        return;
    }
    // m_faults.replyName can rename the answer, for example to test a reply under another
    // spelling.
    const QString replyName = m_faults.replyName.value(key, name);
    auto line = [&replyName](const QString& v) { return (replyName + QLatin1Char('=') + v).toLatin1(); };

    // Multi-line answers are a header NAME=<count> followed by the lines, one frame each.
    if (m_multiLine.contains(key)) {
        const QStringList lines = m_multiLine.value(key);
        QList<QByteArray> out {line(QString::number(lines.size()))};
        for (const QString& l : lines)
            out << l.toLatin1();
        sendReplies(peer, out);
        return;
    }
    if (key == QLatin1String("DUMPALL")) {
        sendDump(peer);
        return;
    }
    QStringList logLines;
    bool logMultiLine = false;
    // A single-line log answer also sets m_logCleared.
    if (logReply(key, &logLines, &logMultiLine)) {
        if (!logMultiLine) {
            m_logCleared = true;
            sendReplies(peer, {line(logLines.value(0))});
            return;
        }
        QList<QByteArray> out {line(QString::number(logLines.size()))};
        for (const QString& l : std::as_const(logLines))
            out << l.toLatin1();
        sendReplies(peer, out);
        return;
    }
    // Only without '=': "DEFAULT=1" falls through to the parameter and extras lookup.
    if (!hasEq && m_commandReply.contains(key)) {
        if (key == QLatin1String("DEFAULT")) {
            m_params = m_defaults;
            reindex();
        } else if (key == QLatin1String("SAVEBASE")) {
            m_base = m_params;
        } else if (key == QLatin1String("GETBASE")) {
            m_params = m_base;
            reindex();
        } else if (key == QLatin1String("REBOOT"))
            peer->loggedIn = false;
        sendReplies(peer, {line(m_commandReply.value(key))});
        return;
    }
    // The parameter lookup uses the upper-cased name.
    const int i = indexOf(key);
    if (i >= 0) {
        // NAME=VALUE stores; NAME and NAME= only ask. The software name is
        // the scanner's own and read-only: a write of it (the login probe) is
        // answered with the name it keeps.
        if (hasEq && !value.isEmpty() && key != QLatin1String("SCANARMNAME"))
            m_params[i].second = value;
        const QString echo = m_echoOverride.contains(key) ? m_echoOverride.value(key) : m_params[i].second;
        // The scanner answers under its own spelling of the name.
        const QString own = m_faults.replyName.value(key, m_params[i].first);
        sendReplies(peer, {(own + QLatin1Char('=') + echo).toLatin1()});
        return;
    }
    // An unknown name with a value is kept in m_extras and echoed; for DIAGENABLE, onDiagEnable
    // runs after the echo is handed to sendReplies.
    if (hasEq && !value.isEmpty()) {
        m_extras.insert(key, value);
        sendReplies(peer, {line(value)});
        if (key == QLatin1String("DIAGENABLE"))
            onDiagEnable(value);
        return;
    }
    // An unknown name without a value gets the stored extra or ERROR.
    sendReplies(peer, {line(m_extras.value(key, QStringLiteral("ERROR")))});
}

void ScannerSim::sendDump(Peer* peer)
{
    const QString replyName = m_faults.replyName.value(QStringLiteral("DUMPALL"), QStringLiteral("DUMPALL"));
    // nonNumericHeader answers with a header whose count is not a number, and nothing more.
    if (m_faults.nonNumericHeader) {
        sendReplies(peer, {(replyName + QStringLiteral("=abc")).toLatin1()});
        return;
    }
    QList<QByteArray> out;
    // The header always gives the full parameter count, even when dumpCutAfter sends fewer lines.
    out << (replyName + QLatin1Char('=') + QString::number(m_params.size())).toLatin1();
    int n = int(m_params.size());
    if (m_faults.dumpCutAfter >= 0)
        n = qMin(n, m_faults.dumpCutAfter);
    for (int i = 0; i < n; ++i)
        out << (m_params[i].first + QLatin1Char('=') + m_params[i].second).toLatin1();
    // The 1 counts the header: dumpDropAfter = 3 sends the header and three lines, then closes the
    // link.
    const int dropAfter = m_faults.dumpDropAfter >= 0 ? 1 + m_faults.dumpDropAfter : -1;
    sendReplies(peer, out, dropAfter);
}

} // namespace ovrinsim
