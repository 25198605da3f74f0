/*
 * Simulates a boot-loader unit behind the master side of a pty, for the loader tests to talk to.
 * Bytes from the control are either fed straight away or, when paced, queued with the time the
 * line would take to carry them at the current rate. feed then assembles frames (STX, 16-bit
 * little-endian length, type, data, CRC, ETX), and bytes outside frames build text lines that can
 * reboot the application into the loader. handleFrame acts on each good frame against two buffers,
 * storage and flash, and answers through reply, emitBytes and writeOut, which may again be paced.
 * open must succeed before any bytes flow, and the faults fields make chosen replies go missing,
 * wrong or short.
 */
#include "boot_unit.h"

#include "sim_channel.h"

#include <QSocketNotifier>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace ovrinsim {

namespace {

constexpr char kStx = 0x02;
constexpr char kEtx = 0x03;
constexpr char kAck = 0x06;
// Block size of every store, fetch and CRC: block b covers bytes b*1024 up to (b+1)*1024.
constexpr int kBlock = 1024;

// Low byte first: le16(0x1234) gives 34 12.
QByteArray le16(quint32 v)
{
    QByteArray b;
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
    return b;
}

QByteArray le32(quint32 v)
{
    // Low half first, each half little-endian: le32(0x00040000) gives 00 00 04 00.
    return le16(v & 0xFFFF) + le16(v >> 16);
}

quint32 u8(const QByteArray& b, qsizetype i)
{
    return quint32(quint8(b.at(i)));
}

} // namespace

// Bit by bit, independent of the control's table.
quint16 BootUnit::crc16(const char* data, qint64 n)
{
    // Bitwise CRC over the 0x1021 polynomial, most significant bit first, starting at 0, so that
    // an error in the control's table-driven CRC shows up as a mismatch.
    quint16 crc = 0;
    for (qint64 i = 0; i < n; ++i) {
        crc ^= quint16(quint8(data[i])) << 8;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
    }
    return crc;
}

quint16 BootUnit::layoutCrc(const QByteArray& bytes, qint64 end)
{
    // Only the first end bytes count. Bytes 992 and 993 hold the CRC itself, so they are taken as
    // zero, and only when the copy is long enough to contain both.
    QByteArray copy = bytes.left(end);
    if (copy.size() > 993) {
        copy[992] = 0;
        copy[993] = 0;
    }
    return crc16(copy.constData(), copy.size());
}

void BootUnit::stampLayoutCrc(QByteArray& image)
{
    // Computed with the CRC bytes taken as zero, so stamping and later checking agree whatever
    // bytes 992 and 993 held before.
    const quint16 crc = layoutCrc(image, image.size());
    image[992] = char(crc & 0xFF);
    image[993] = char(crc >> 8);
}

BootUnit::BootUnit(QObject* parent)
    : QObject(parent)
{
    m_paceTimer.setSingleShot(true);
    m_paceTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_paceTimer, &QTimer::timeout, this, &BootUnit::onPaceTimer);
    m_clock.start();
    setFlash(QByteArray(), 0x40000);
}

BootUnit::~BootUnit()
{
    // Notifiers go before the descriptors they watch are closed.
    delete m_readNotifier;
    delete m_writeNotifier;
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
}

bool BootUnit::open(QString* error)
{
    // The slave stays open here so the master never sees a hang-up while the
    // control closes and reopens its port.
    PtyPair pty;
    if (!openRawPty(&pty, error))
        return false;
    m_master = pty.master;
    m_slave = pty.slave;
    m_slavePath = pty.slavePath;
    m_readNotifier = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_readNotifier, &QSocketNotifier::activated, this, &BootUnit::onReadable);
    m_writeNotifier = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    // Stays off until a write leaves bytes pending; an always-on write notifier would fire on
    // every idle loop.
    m_writeNotifier->setEnabled(false);
    connect(m_writeNotifier, &QSocketNotifier::activated, this, &BootUnit::onWritable);
    return true;
}

void BootUnit::setFlash(const QByteArray& content, qint64 flashSize)
{
    // Content longer than the flash is cut. The rest of the flash is 0xFF, e.g. 96 blocks of
    // content in a 128-block flash leave blocks 96 to 127 at 0xFF. The content is also kept apart
    // for preloading storage on reboot.
    m_flashContent = content.left(flashSize);
    m_flash = QByteArray(flashSize, char(0xFF));
    std::memcpy(m_flash.data(), m_flashContent.constData(), m_flashContent.size());
}

void BootUnit::enterLoader()
{
    reboot();
}

int BootUnit::count(quint8 type) const
{
    return int(std::count(m_types.begin(), m_types.end(), type));
}

void BootUnit::reboot()
{
    ++m_reboots;
    m_inLoader = true;
    m_rate = 19200;
    // Storage is the loader's staging area: after a reboot it is all 0xFF, flash-sized, and empty
    // (extent 0), unless preloading copies in the content last given to setFlash rather than the
    // current flash.
    m_storage = QByteArray(m_flash.size(), char(0xFF));
    m_extentBlocks = 0;
    if (m_preload) {
        std::memcpy(m_storage.data(), m_flashContent.constData(), m_flashContent.size());
        m_extentBlocks = int(m_flashContent.size() / kBlock);
    }
    m_dirty.clear();
    // No window burnt yet, so a limited unit's storage CRC is 0 until something is stored.
    m_lastBurnt = {-1, -1};
    m_rx.clear();
}

// ---------------------------------------------------------------- bytes in

void BootUnit::onReadable()
{
    const QByteArray bytes = readAvailable(m_master);
    if (!bytes.isEmpty())
        take(bytes);
}

void BootUnit::take(const QByteArray& bytes)
{
    m_bytesIn += bytes.size();
    const qint64 cost = bytes.size() * byteNs();
    m_wireNs += cost;
    if (!m_paced) {
        for (char c : bytes)
            feed(quint8(c));
        return;
    }
    // The bytes reach the unit only once the line has carried them.
    const qint64 now = m_clock.nsecsElapsed();
    // Counts the control's response gap only when the unit had nothing in flight, i.e. the time
    // from the unit's last reply reaching the line to the control's next bytes.
    if (m_lastWriteNs >= 0 && m_outQueue.empty() && m_inQueue.empty())
        m_peerGapNs += std::max<qint64>(0, now - m_lastWriteNs);
    m_lastWriteNs = -1;
    // Bytes queue behind earlier ones: they arrive no sooner than now plus their cost, and no
    // sooner than the cost after the last queued bytes finish.
    const qint64 due = std::max(m_inBusy, now) + cost;
    m_inBusy = due;
    m_inQueue.emplace_back(due, bytes);
    schedule();
}

void BootUnit::schedule()
{
    qint64 next = -1;
    if (!m_inQueue.empty())
        next = m_inQueue.front().first;
    if (!m_outQueue.empty())
        next = next < 0 ? m_outQueue.front().first : std::min(next, m_outQueue.front().first);
    if (next < 0)
        return;
    // Timers count whole milliseconds: wake at the nearest one and take
    // what is due within half of one, so the errors even out.
    const qint64 waitNs = next - m_clock.nsecsElapsed();
    // Rounded to the nearest millisecond: a wait of 1.4 ms starts a 1 ms timer and one of 1.6 ms a
    // 2 ms timer. The 0.5 ms slack in onPaceTimer takes in what an early wake would miss.
    m_paceTimer.start(int(std::max<qint64>(0, (waitNs + 500'000) / 1'000'000)));
}

void BootUnit::onPaceTimer()
{
    // Anything due within the next half millisecond is taken now, matching the rounding in
    // schedule.
    const qint64 now = m_clock.nsecsElapsed() + 500'000;
    while (!m_inQueue.empty() && m_inQueue.front().first <= now) {
        const QByteArray bytes = m_inQueue.front().second;
        m_inQueue.pop_front();
        for (char c : bytes)
            feed(quint8(c));
    }
    // Input is handled before output, so replies that feed queues are timed after the bytes that
    // caused them.
    while (!m_outQueue.empty() && m_outQueue.front().first <= now) {
        writeOut(m_outQueue.front().second);
        m_outQueue.pop_front();
    }
    schedule();
}

void BootUnit::feed(quint8 c)
{
    // Outside a frame only STX starts one; every other byte goes to the text line.
    if (m_rx.isEmpty()) {
        if (c == quint8(kStx))
            m_rx.append(char(c));
        else
            text(c);
        return;
    }
    m_rx.append(char(c));
    if (m_rx.size() < 3)
        return;
    // The length counts every byte except the final ETX, so a whole frame is length+1 bytes. An
    // empty HELLO has length 6: bytes 0 to 6, CRC at 4 and 5, ETX at 6.
    const int length = int(u8(m_rx, 1) | (u8(m_rx, 2) << 8));
    // A length outside 6..1050 means the bytes were not a frame; they are thrown away without
    // waiting for more.
    if (length > 1050 || length < 6) {
        m_rx.clear();  // not a frame: dropped
        return;
    }
    if (m_rx.size() < length + 1)
        return;
    QByteArray frame = m_rx;
    m_rx.clear();
    // The fault counts frames from 1, so only the nth received frame is spoilt, by flipping a bit
    // in its middle byte.
    if (++m_framesReceived == faults.corruptReceivedFrame)
        frame[frame.size() / 2] = char(frame.at(frame.size() / 2) ^ 0x10);
    const quint16 crc = quint16(u8(frame, length - 2) | (u8(frame, length - 1) << 8));
    if (frame.at(length) != kEtx || crc16(frame.constData(), length - 2) != crc)
        return;  // a spoilt frame gets no answer
    handleFrame(frame);
}

void BootUnit::text(quint8 c)
{
    if (c != '\r') {
        m_line.append(char(c));
        // Only the last 64 characters are kept, enough to test for the REBOOT suffix.
        if (m_line.size() > 64)
            m_line.remove(0, m_line.size() - 64);
        return;
    }
    const bool rebootRequest = m_line.endsWith("REBOOT");
    m_line.clear();
    // Only the application reboots on request; a running loader ignores it.
    if (rebootRequest && !m_inLoader && !faults.stayInApplication && !m_deaf)
        reboot();
}

// ---------------------------------------------------------------- bytes out

void BootUnit::reply(quint8 type, const QByteArray& data)
{
    QByteArray f;
    // Six bytes of framing: STX, two length bytes, type, two CRC bytes; the trailing ETX is not
    // counted.
    const quint32 length = quint32(data.size() + 6);
    f.append(kStx);
    f.append(le16(length));
    f.append(char(type));
    f.append(data);
    f.append(le16(crc16(f.constData(), f.size())));
    f.append(kEtx);
    ++m_framesSent;
    // A dropped reply is still counted in m_framesSent, so fault indexes keep counting frames
    // built, including dropped ones.
    if (m_framesSent == faults.dropReply || m_dropThisReply) {
        m_dropThisReply = false;
        return;
    }
    if (m_framesSent == faults.corruptSentFrame)
        f[4 + data.size() / 2] = char(f.at(4 + data.size() / 2) ^ 0x20);
    emitBytes(f);
}

void BootUnit::emitBytes(const QByteArray& bytes)
{
    m_bytesOut += bytes.size();
    const qint64 cost = bytes.size() * byteNs();
    m_wireNs += cost;
    if (!m_paced) {
        writeOut(bytes);
        return;
    }
    const qint64 due = std::max(m_outBusy, m_clock.nsecsElapsed()) + cost;
    m_outBusy = due;
    m_outQueue.emplace_back(due, bytes);
    schedule();
}

void BootUnit::writeOut(const QByteArray& bytes)
{
    if (m_paced)
        m_lastWriteNs = m_clock.nsecsElapsed();
    m_pendingWrite.append(bytes);
    onWritable();
}

void BootUnit::onWritable()
{
    while (!m_pendingWrite.isEmpty()) {
        // Writes until the pty takes no more; whatever remains waits for the write notifier, which
        // is switched on below only while bytes are pending.
        const ssize_t n = ::write(m_master, m_pendingWrite.constData(), size_t(m_pendingWrite.size()));
        if (n > 0) {
            m_pendingWrite.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        break;
    }
    if (m_writeNotifier)
        m_writeNotifier->setEnabled(!m_pendingWrite.isEmpty());
}

// ---------------------------------------------------------------- messages

quint16 BootUnit::storageCrc()
{
    // Every unlimited layout answers with the CRC of storage from block 0 up to the highest block
    // stored.
    if (m_maxBlocks == 0 || m_layout != BootLayout::NewLimited)
        return crc16(m_storage.constData(), qint64(m_extentBlocks) * kBlock);
    // Limited storage: the blocks stored since the last burn, counted from
    // one block before the first of them (as the control counts a window);
    // with none stored, the window burnt last.
    int first = m_lastBurnt.first;
    int end = m_lastBurnt.second;
    if (!m_dirty.isEmpty()) {
        first = *std::min_element(m_dirty.begin(), m_dirty.end());
        end = *std::max_element(m_dirty.begin(), m_dirty.end()) + 1;
    }
    if (first < 0)
        return 0;
    // Starts one block before the first: with blocks 64 to 127 stored, the CRC runs over blocks 63
    // to 127; with block 0 first it starts at 0.
    const qint64 start = first == 0 ? 0 : qint64(first - 1) * kBlock;
    return crc16(m_storage.constData() + start, qint64(end) * kBlock - start);
}

void BootUnit::handleFrame(QByteArray frame)
{
    // After a boot, or once deaf after a baud switch, frames are ignored and get no answer.
    if (!m_inLoader || m_deaf)
        return;
    const quint8 type = quint8(frame.at(3));
    // Drops the 4-byte header and the CRC and ETX at the end, leaving only the data.
    const QByteArray data = frame.mid(4, frame.size() - 7);
    m_types.append(type);
    emit frameHandled(type);
    // Only the first frame of the chosen type loses its reply; the fault resets itself to -1 here.
    m_dropThisReply = type == faults.dropFirstReplyTo;
    if (m_dropThisReply)
        faults.dropFirstReplyTo = -1;

    if (faults.garbage) {
        QByteArray noise;
        for (int i = 0; i < 40; ++i)
            noise.append(char((i * 73 + type * 29) & 0xFF));
        noise[5] = kStx;
        emitBytes(noise);
        return;
    }

    // Block messages: the number in 1 or 2 bytes ahead of the rest.
    auto blockOf = [&](int form, int* block) {
        // A form the fault settings disable is not understood: the message gets no answer at all.
        if (form == 1 ? !faults.oneByteForm : !faults.twoByteForm)
            return false;
        if (data.size() < form)
            return false;
        *block = form == 1 ? int(u8(data, 0)) : int(u8(data, 0) | (u8(data, 1) << 8));
        if (form == 1)
            m_oneByteBlocks.append(*block);
        return true;
    };
    auto blockField = [](int form, int block) {
        return form == 1 ? QByteArray(1, char(block & 0xFF)) : le16(quint32(block));
    };
    const int blocksInFlash = int(m_flash.size() / kBlock);

    switch (type) {
    case 0x01:  // HELLO
        // The HELLO answer tells the layout: 0x02 old, 0x25 new, 0x28 new with limited storage.
        reply(m_layout == BootLayout::Old ? 0x02 : m_layout == BootLayout::New ? 0x25 : 0x28, {});
        return;
    case 0x03: {  // WHATS YOUR CODE
        // Old layout: the four identity bytes at 20 then the two CRC bytes at 16; new layout: the
        // 16 code bytes at 144, as the fixture's image builders place them.
        QByteArray code = m_layout == BootLayout::Old ? m_flash.mid(20, 4) + m_flash.mid(16, 2) : m_flash.mid(144, 16);
        if (faults.wrongCode)
            code[0] = char(code.at(0) ^ 0x01);
        if (faults.noCode)
            reply(0x05, {});
        else
            reply(0x04, code);
        return;
    }
    case 0x06:  // SWITCH BAUD RATE
        if (data.size() >= 3) {
            if (faults.silentAfterSwitch) {
                m_deaf = true;
                return;
            }
            // Three bytes, low first, e.g. 00 C2 01 becomes 115200. Fewer bytes leave the rate
            // alone, and no reply is sent either way.
            m_rate = qint32(u8(data, 0) | (u8(data, 1) << 8) | (u8(data, 2) << 16));
        }
        return;
    case 0x07:  // BOOT YOUR RAM
        if (faults.silentBoot)
            return;
        // RAM gets storage up to the highest block stored. The answer is a bare ACK byte, not a
        // frame.
        m_ramImage = m_storage.left(qint64(m_extentBlocks) * kBlock);
        m_bootedRam = true;
        m_inLoader = false;
        emitBytes(QByteArray(1, kAck));
        return;
    case 0x08:  // BOOT YOUR FLASH
        if (faults.silentBoot)
            return;
        m_bootedFlash = true;
        m_inLoader = false;
        emitBytes(QByteArray(1, kAck));
        return;
    case 0x11:
    case 0x31: {  // STORE CODE BLOCK
        const int form = type == 0x11 ? 1 : 2;
        int b = 0;
        // A wrong data length, a block past the flash end, or a disabled form gets no reply;
        // otherwise the store is logged with its data CRC even if it is not kept.
        if (!blockOf(form, &b) || data.size() != form + kBlock || b >= blocksInFlash)
            return;
        const qint64 at = qint64(b) * kBlock;
        m_stores.append({form, b, crc16(data.constData() + form, kBlock)});
        bool keep = true;
        if (faults.storeFailures > 0) {
            --faults.storeFailures;
            keep = false;
        }
        const bool limited = m_layout == BootLayout::NewLimited && m_maxBlocks > 0;
        // A limited unit holds at most m_maxBlocks distinct blocks between burns; rewriting a
        // block it already holds is still allowed.
        if (keep && limited && !m_dirty.contains(b) && m_dirty.size() >= m_maxBlocks)
            keep = false;  // storage full
        if (keep) {
            std::memcpy(m_storage.data() + at, data.constData() + form, kBlock);
            if (b == faults.corruptStoreOf) {
                m_storage[at + 100] = char(m_storage.at(at + 100) ^ 0x01);
                faults.corruptStoreOf = -1;
            }
            m_extentBlocks = std::max(m_extentBlocks, b + 1);
            if (limited && !m_dirty.contains(b))
                m_dirty.append(b);
        }
        // The answer carries the CRC of what storage now holds, not of the data sent, so a dropped
        // or corrupted store shows as a mismatch (after a reboot, the CRC of 0xFF bytes).
        reply(form == 1 ? 0x13 : 0x33, blockField(form, b) + le16(crc16(m_storage.constData() + at, kBlock)));
        return;
    }
    case 0x12:
    case 0x32: {  // SEND CRC OF BLOCK
        const int form = type == 0x12 ? 1 : 2;
        int b = 0;
        if (!blockOf(form, &b) || b >= blocksInFlash)
            return;
        reply(form == 1 ? 0x13 : 0x33,
              blockField(form, b) + le16(crc16(m_storage.constData() + qint64(b) * kBlock, kBlock)));
        return;
    }
    case 0x14:  // WHAT IS FLASH CRC
        // Old layout: CRC of the whole flash; otherwise the layout CRC with bytes 992 and 993
        // taken as zero.
        reply(0x19, le16(m_layout == BootLayout::Old ? crc16(m_flash.constData(), m_flash.size())
                                                     : layoutCrc(m_flash, m_flash.size())));
        return;
    case 0x15: {  // WHAT IS STRAGE CRC
        quint16 crc = storageCrc();
        if (faults.wrongStorageCrc > 0) {
            --faults.wrongStorageCrc;
            // Only the first wrongStorageCrc answers are wrong, each changed by the same XOR mask.
            crc ^= 0x5A5A;
        }
        reply(0x20, le16(crc));
        return;
    }
    case 0x16:
    case 0x34: {  // SEND CODE BLOCK
        const int form = type == 0x16 ? 1 : 2;
        int b = 0;
        if (!blockOf(form, &b) || b >= blocksInFlash)
            return;
        int size = kBlock;
        if (b == faults.shortFetchOf) {
            // A short fetch sends 1000 bytes of the block, once.
            size = 1000;
            faults.shortFetchOf = -1;
        }
        reply(form == 1 ? 0x17 : 0x35, blockField(form, b) + m_flash.mid(qint64(b) * kBlock, size));
        return;
    }
    case 0x18: {  // BURN FLASH WITH STORAGE
        ++m_burns;
        // A limited unit burns only the blocks stored since the last burn. With none, it records
        // the previous window again, so a repeated burn shows as a repeated range.
        if (m_layout == BootLayout::NewLimited && m_maxBlocks > 0) {
            if (!m_dirty.isEmpty()) {
                const int first = *std::min_element(m_dirty.begin(), m_dirty.end());
                const int end = *std::max_element(m_dirty.begin(), m_dirty.end()) + 1;
                for (int b : m_dirty)
                    std::memcpy(m_flash.data() + qint64(b) * kBlock, m_storage.constData() + qint64(b) * kBlock, kBlock);
                m_lastBurnt = {first, end};
                m_dirty.clear();
            }
            m_burntRanges.append(m_lastBurnt);
        } else {
            const qint64 n = qint64(m_extentBlocks) * kBlock;
            // Otherwise storage from block 0 to the extent overwrites flash; blocks past the
            // extent keep their old content.
            std::memcpy(m_flash.data(), m_storage.constData(), n);
            m_burntRanges.append({0, m_extentBlocks});
        }
        // Answers with the layout CRC for every layout, unlike WHAT IS FLASH CRC.
        reply(0x19, le16(layoutCrc(m_flash, m_flash.size())));
        return;
    }
    case 0x21:
    case 0x36: {  // SEND CRC OF FLASH (block)
        const int form = type == 0x21 ? 1 : 2;
        int b = 0;
        if (!blockOf(form, &b) || b >= blocksInFlash)
            return;
        reply(form == 1 ? 0x22 : 0x37,
              blockField(form, b) + le16(crc16(m_flash.constData() + qint64(b) * kBlock, kBlock)));
        return;
    }
    case 0x23:  // SEND FLASH SIZE
        // A negative fault value means the true flash size is reported, as 4 little-endian bytes.
        reply(0x24, le32(quint32(faults.reportedFlashSize >= 0 ? faults.reportedFlashSize : m_flash.size())));
        return;
    case 0x29:  // SEND MAX BLOCKS
        reply(0x30, le32(quint32(faults.reportedMaxBlocks >= 0 ? faults.reportedMaxBlocks : m_maxBlocks)));
        return;
    default:
        return;
    }
}

} // namespace ovrinsim
