// The simulated scanner's boot loader, the peer of the loader control's
// tests: the unit side of the boot-loader protocol over a pty.
//
// The unit starts in its application; the reboot text sends it into its
// loader at 19200 baud. The loader answers HELLO in one of three layouts,
// switches its rate on request (taking the rate from the message: a pty has
// none), keeps a storage area and a flash of configurable size, and
// answers block, CRC, burn, code and boot messages. Faults are switched per
// test in `faults`. With pacing on, every byte in either direction costs
// its wire time (10 bits) at the unit's present rate.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>

class QSocketNotifier;

namespace ovrinsim {

enum class BootLayout {
    Old,         // answers HELLO with "HELLO OLD IMG"
    New,         // "HELLO NEW IMAGE,RUN IN RAM": storage takes a whole image
    NewLimited,  // "HELLO NEW IMAGE,MAX BLOCKS": storage holds maxBlocks blocks
};

struct BootFaults
{
    int corruptReceivedFrame = 0;  // k-th received frame (1-based) arrives with one byte changed
    int corruptSentFrame = 0;      // k-th frame sent goes out with one byte changed
    int dropReply = 0;             // k-th frame to send is never sent
    int dropFirstReplyTo = -1;     // the first answer to a message of this type is never sent
    int wrongStorageCrc = 0;       // this many storage-CRC answers carry a wrong CRC
    int storeFailures = 0;         // this many stores are not kept (the answer shows the old CRC)
    int corruptStoreOf = -1;       // the first store of this block is kept with one byte changed
    int shortFetchOf = -1;         // the first fetch of this block is answered with 1000 bytes
    bool stayInApplication = false;  // never leaves its application
    bool silentAfterSwitch = false;  // never answers again once asked to switch its rate
    bool garbage = false;            // answers every frame with noise
    bool noCode = false;             // answers "I HAVE NO CODE"
    bool silentBoot = false;         // never acknowledges a boot command
    bool wrongCode = false;          // reports a code its flash does not hold
    qint64 reportedFlashSize = -1;   // answer to SEND FLASH SIZE (-1: the real size)
    qint64 reportedMaxBlocks = -1;   // answer to SEND MAX BLOCKS (-1: the real count)
    bool oneByteForm = true;         // answers block messages in the 1-byte form
    bool twoByteForm = true;         // ... and in the 2-byte form
};

class BootUnit : public QObject
{
    Q_OBJECT
public:
    explicit BootUnit(QObject* parent = nullptr);
    ~BootUnit() override;

    // Creates the pty; false with a reason when that fails.
    bool open(QString* error = nullptr);
    // The device path a serial port opens (the pty's slave).
    QString devicePath() const { return m_slavePath; }

    void setLayout(BootLayout layout) { m_layout = layout; }
    // The flash holds `content` from offset 0 and 0xFF after it.
    void setFlash(const QByteArray& content, qint64 flashSize);
    void setMaxBlocks(int blocks) { m_maxBlocks = blocks; }
    // The storage starts out holding the flash image (as if already sent).
    void setStoragePreloaded(bool on) { m_preload = on; }
    void setPaced(bool on) { m_paced = on; }
    // Starts in the loader (no reboot needed).
    void enterLoader();
    // Writes bytes outside any frame (a stray ACK, noise).
    void sendRaw(const QByteArray& bytes) { emitBytes(bytes); }

    BootFaults faults;

    // What happened.
    QByteArray flash() const { return m_flash; }
    QByteArray ramImage() const { return m_ramImage; }
    bool inLoader() const { return m_inLoader; }
    bool bootedFromFlash() const { return m_bootedFlash; }
    bool bootedFromRam() const { return m_bootedRam; }
    qint32 rate() const { return m_rate; }
    int count(quint8 type) const;
    const QList<quint8>& receivedTypes() const { return m_types; }
    // Block numbers received in the 1-byte form.
    const QList<int>& oneByteBlocks() const { return m_oneByteBlocks; }
    struct Store
    {
        int form;        // 1 or 2 bytes of block number
        int block;       // the block number as received
        quint16 dataCrc; // CRC-16 of the 1024 bytes sent
    };
    const QList<Store>& stores() const { return m_stores; }
    int burns() const { return m_burns; }
    QList<QPair<int, int>> burntRanges() const { return m_burntRanges; }  // [first, end) blocks per burn
    int reboots() const { return m_reboots; }
    qint64 bytesIn() const { return m_bytesIn; }
    qint64 bytesOut() const { return m_bytesOut; }
    // The time the bytes exchanged so far take on the wire at the rates used.
    double wireSeconds() const { return m_wireNs / 1e9; }
    // Paced only: the time between a reply of the unit leaving and the next
    // bytes of the control arriving (the control's own reaction time).
    double peerGapSeconds() const { return m_peerGapNs / 1e9; }

    static quint16 crc16(const char* data, qint64 n);
    // The new layout's CRC: bytes 992 and 993 taken as 0.
    static quint16 layoutCrc(const QByteArray& bytes, qint64 end);
    // Writes the whole image's layout CRC at 992 (low byte first), where an
    // image of the new layout carries it.
    static void stampLayoutCrc(QByteArray& image);

signals:
    void frameHandled(quint8 type);

private:
    void onReadable();
    void onWritable();
    void onPaceTimer();
    void take(const QByteArray& bytes);
    void feed(quint8 c);
    void text(quint8 c);
    void handleFrame(QByteArray frame);
    void reply(quint8 type, const QByteArray& data);
    void emitBytes(const QByteArray& bytes);
    void writeOut(const QByteArray& bytes);
    void reboot();
    void schedule();
    qint64 byteNs() const { return 10'000'000'000LL / qMax(1, m_rate); }
    quint16 storageCrc();

    int m_master = -1;
    int m_slave = -1;
    QString m_slavePath;
    QSocketNotifier* m_readNotifier = nullptr;
    QSocketNotifier* m_writeNotifier = nullptr;
    QByteArray m_pendingWrite;

    // pacing
    bool m_paced = false;
    QElapsedTimer m_clock;
    QTimer m_paceTimer;
    std::deque<std::pair<qint64, QByteArray>> m_inQueue, m_outQueue;
    qint64 m_inBusy = 0;
    qint64 m_outBusy = 0;
    qint64 m_wireNs = 0;
    qint64 m_peerGapNs = 0;
    qint64 m_lastWriteNs = -1;

    // receiver
    QByteArray m_rx;
    QByteArray m_line;
    int m_framesReceived = 0;
    int m_framesSent = 0;
    bool m_dropThisReply = false;

    // unit
    BootLayout m_layout = BootLayout::New;
    bool m_inLoader = false;
    bool m_deaf = false;
    qint32 m_rate = 19200;
    QByteArray m_flashContent;
    QByteArray m_flash;
    QByteArray m_storage;
    QByteArray m_ramImage;
    int m_extentBlocks = 0;
    int m_maxBlocks = 0;
    bool m_preload = false;
    QList<int> m_dirty;
    QPair<int, int> m_lastBurnt{-1, -1};
    bool m_bootedFlash = false;
    bool m_bootedRam = false;
    int m_burns = 0;
    int m_reboots = 0;
    QList<QPair<int, int>> m_burntRanges;
    QList<quint8> m_types;
    QList<int> m_oneByteBlocks;
    QList<Store> m_stores;
    qint64 m_bytesIn = 0;
    qint64 m_bytesOut = 0;
};

} // namespace ovrinsim
