// A simulated Ovrin scanner: the far end of the command link for tests,
// benchmarks and manual runs.
//
// It listens on TCP and/or the master side of a pseudo-terminal and speaks
// the scanner's side of the command link: ACK (0x06) or NAK (0x15) for every
// frame, then a reply frame (upper-case hex digits); "DUMPALL=" gives the
// header "DUMPALL=<n>" and n lines NAME=VALUE; NAME=VALUE stores and echoes
// (SCANARMNAME, the software name, is read-only: echoed as kept);
// NAME or NAME= echoes; bare command words (SAVEHEAD, DEFAULT, SAVEBASE,
// GETBASE, REBOOT) answer WORD=OK unless set otherwise; configured multi-line
// commands (DISP...) answer a header and their lines; an optional password
// login (REQPASSWORD / CONFIRMPASS). Every payload received is logged.
//
// Everything runs on the caller's event loop (no threads); delays and the
// optional serial-line model use timers.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QTcpServer;
class QTimer;

namespace ovrinsim {

class Channel;

// Fault injection. Counters: 0 off, k > 0 the next k frames, -1 every frame.
struct SimFaults {
    int noAck = 0;             // received frames that get neither ACK nor reply
    int nakFirst = 0;          // received frames answered NAK (no reply)
    int garbageBeforeStx = 0;  // sent frames preceded by `garbage`
    QByteArray garbage = QByteArrayLiteral("zq#~ 9");
    int lowerCaseChecksum = 0; // sent frames with lower-case checksum digits
    int badChecksum = 0;       // sent frames with a wrong checksum
    int etxAfterFrame = 0;     // sent frames followed by a lone ETX
    int dumpCutAfter = -1;     // >= 0: a DUMPALL sends only this many lines
    int dumpDropAfter = -1;    // >= 0: a DUMPALL drops the link after this many lines
    bool nonNumericHeader = false; // a DUMPALL header "DUMPALL=abc" and no lines
    int replyDelayMs = 0;      // every reply (not the ACK) comes this much later
    QSet<QString> unanswered;  // upper-case names ACKed but never answered
    QHash<QString, QString> replyName; // upper-case name -> name the reply carries
    QSet<QString> dropOn;      // upper-case names: the link drops after the ACK
};

using ParamList = QList<QPair<QString, QString>>;

class ScannerSim : public QObject {
    Q_OBJECT
public:
    // Starts with the parameters of defaultPamPath() when that file exists,
    // else with a small built-in set.
    explicit ScannerSim(QObject* parent = nullptr);
    ~ScannerSim() override;

    // ---- transports
    // Listens for one client at a time (a new connection replaces the old).
    // Port 0 picks a free port; tcpPort() tells which.
    bool listenTcp(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 tcpPort() const;
    QHostAddress tcpAddress() const;
    // Opens a pty pair in raw mode; a serial port opens ptyPath() (or the
    // link, setPtyLink). While a pty is open it stays: nothing changes.
    bool openPty(QString* error = nullptr);
    QString ptyPath() const;
    // A symbolic link at path that names the current pty, a name that stays
    // across a drop and the next openPty: made or re-pointed (in one step)
    // by every new pty, removed when the pty goes (dropLink) and when the
    // simulator ends. Refuses a path held by anything but a symbolic link.
    // Set with a pty open, it names that pty at once. "" = no link.
    bool setPtyLink(const QString& path, QString* error = nullptr);
    QString ptyLink() const { return m_ptyLink; }
    // Drops the link: closes the TCP client and the pty master (the pty's
    // path and its link then go away). listenTcp keeps accepting new clients.
    void dropLink();
    bool tcpClientConnected() const;

    // Models a serial line at a baud rate (10 bits a byte) both ways: the
    // output reaches the client, and the client's bytes reach the simulator,
    // at the end of each byte's wire time (see sim_channel.h). 0 = no line,
    // as fast as possible.
    void setBaud(int baud);

    // ---- parameters
    static QString defaultPamPath(); // "" when no default.pam is found
    bool loadParams(const QString& pamFile, QString* error = nullptr);
    static bool readPamFile(const QString& pamFile, ParamList* out, QString* error = nullptr);
    void setParams(const ParamList& params); // also becomes the factory defaults
    ParamList params() const { return m_params; }
    bool hasParam(const QString& name) const;
    QString param(const QString& name) const; // "" when missing
    void setParam(const QString& name, const QString& value); // adds when missing
    // Values set for names outside the parameter set (DIAGENABLE, TESTMODE).
    QString extraValue(const QString& name) const { return m_extras.value(name.toUpper()); }
    // The echo of this parameter carries `value` instead of the stored value.
    void setEchoOverride(const QString& name, const QString& value) { m_echoOverride[name.toUpper()] = value; }
    void clearEchoOverrides() { m_echoOverride.clear(); }
    // Value of the reply to a bare command word, e.g. ("SAVEHEAD", "REBOOT").
    void setCommandReply(const QString& word, const QString& value) { m_commandReply[word.toUpper()] = value; }
    // A multi-line reply: header NAME=<lines.size()>, then each line as a frame.
    void setMultiLineReply(const QString& name, const QStringList& lines) { m_multiLine[name.toUpper()] = lines; }
    // Login: an empty password (the default) means no login.
    void setPassword(const QString& password) { m_password = password; }

    SimFaults& faults() { return m_faults; }

    // ---- unsolicited output (diagnostic messages while idle)
    void sendUnsolicited(const QByteArray& payload); // framed, to every connected client
    void sendRaw(const QByteArray& bytes);           // as they are

    // ---- diagnostic stream: while DIAGENABLE holds a value V other than 0
    // the scanner sends rounds of DIAGLED, DIAGREADSTAT, DIAGBARCODE (while
    // the messages part V mod 16 is 15), MONITOR (while the source V / 16 is
    // not 0) and DIAGSPEED, unsolicited, to every client.
    void setDiagInterval(int ms); // one round every ms (default 250)
    // Frames back to back, as fast as the modelled line (setBaud) carries
    // them; without a line model one round per millisecond.
    void setDiagFlood(bool on);
    bool diagStreaming() const;
    qint64 diagFramesSent() const { return m_diagFrames; }
    qint64 diagBytesSent() const { return m_diagBytes; }
    QStringList diagBarcodesSent() const { return m_diagCodes; } // DIAGBARCODE values, in order
    QStringList diagMonitorSent() const { return m_diagMonitor; } // MONITOR values, in order

    // ---- observation
    QList<QByteArray> wireLog() const { return m_wireLog; } // payloads of frames received
    QStringList wireLogText() const;
    QByteArray rawReceived() const { return m_raw; }        // every byte received
    qint64 bytesSent() const { return m_bytesSent; }        // every byte written to a client
    // Modelled line: the clients' reaction time, from the last byte of a
    // reply written to their next bytes read, summed (see Channel).
    qint64 peerGapNanos() const;
    void clearLog();
    int acksSent() const { return m_acks; }
    int naksSent() const { return m_naks; }
    int framesSent() const { return m_framesSent; }
    int badFramesReceived() const { return m_badFrames; }
    qint64 serviceNanos() const { return m_serviceNs; } // time spent handling input
    qint64 serviceCalls() const { return m_serviceCalls; }

    // A frame as the scanner writes it: STX, length and type (upper-case hex),
    // payload, XOR checksum, ETX.
    static QByteArray frame(const QByteArray& payload, bool lowerCaseChecksum = false, bool badChecksum = false);

signals:
    void payloadReceived(const QByteArray& payload);
    void clientConnected();
    void clientDisconnected();

private:
    struct Peer;
    void attach(Channel* ch);
    void onBytes(Peer* peer, const QByteArray& bytes);
    void handleFrame(Peer* peer, const QByteArray& body);
    void handleCommand(Peer* peer, const QByteArray& payload);
    // Sends the reply frames (after the reply delay); dropAfter >= 0 drops
    // the link once that many of them have gone out.
    void sendReplies(Peer* peer, const QList<QByteArray>& payloads, int dropAfter = -1);
    void sendFrame(Channel* ch, const QByteArray& payload);
    void sendDump(Peer* peer);
    // The parameters of defaultPamPath() when that file can be read, else a
    // small built-in set.
    static ParamList startingParams();
    int indexOf(const QString& name) const;
    void onDiagEnable(const QString& value);
    void diagTick();
    QByteArray nextDiagPayload();
    void reindex(); // after m_params changes its names
    // The log viewer's commands (DISPREADRATE, DISPCOUNTS, DISPMSGLOG, any
    // other DISP word, CLEARALL): the lines the scanner would list; false
    // for any other command.
    bool logReply(const QString& key, QStringList* lines, bool* multiLine) const;

    QTcpServer* m_server = nullptr;
    QList<std::shared_ptr<Peer>> m_peers;
    QPointer<Channel> m_pty;
    QString m_ptyLink;
    int m_baud = 0;

    ParamList m_params;
    QHash<QString, int> m_index; // upper-case name -> index of its first entry
    ParamList m_defaults;
    ParamList m_base;
    QHash<QString, QString> m_extras;
    QHash<QString, QString> m_echoOverride;
    QHash<QString, QString> m_commandReply;
    QHash<QString, QStringList> m_multiLine;
    QString m_password;
    SimFaults m_faults;
    bool m_logCleared = false; // CLEARALL empties the message log and the counters

    QList<QByteArray> m_wireLog;
    QByteArray m_raw;
    int m_acks = 0, m_naks = 0, m_framesSent = 0, m_badFrames = 0;
    qint64 m_serviceNs = 0, m_serviceCalls = 0;
    qint64 m_bytesSent = 0;
    qint64 m_peerGapClosedNs = 0;

    QTimer* m_diagTimer = nullptr;
    int m_diagInterval = 250;
    bool m_diagFlood = false;
    int m_diagValue = 0;
    int m_diagSlot = 0;
    qint64 m_diagSeq = 0;
    qint64 m_diagFrames = 0;
    qint64 m_diagBytes = 0;
    qint64 m_diagStartNs = 0;
    qint64 m_diagFloodBytes = 0;
    QStringList m_diagCodes;
    QStringList m_diagMonitor;
};

} // namespace ovrinsim

using ovrinsim::ScannerSim;
using ovrinsim::SimFaults;
using ovrinsim::ParamList;
