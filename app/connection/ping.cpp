/*
 * Sends one ICMP echo request to an IPv4 address and waits for the matching reply. It tries an
 * unprivileged ICMP datagram socket first and falls back to a raw socket. PingHostStatus turns a
 * name or dotted text into an address with ResolveHost, then calls IcmpEcho with the fixed payload
 * and wait. Each request carries the process id as its identifier and a sequence number from a
 * counter shared by all calls. A reply counts only when its source address, type and sequence
 * match, and on a raw socket its identifier too.
 */
#include "connection/ping.h"

#include "common/valuechecks.h"

#include <QDeadlineTimer>
#include <QStringList>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Internet checksum: big-endian 16-bit words are summed, and an odd last byte is taken as the high
// byte of a word whose low byte is zero.
uint16_t checksum(const uint8_t* data, size_t len)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < len; i += 2)
        sum += uint32_t(data[i]) << 8 | data[i + 1];
    if (len & 1)
        sum += uint32_t(data[len - 1]) << 8;
    // Carries are folded back until the sum fits 16 bits, e.g. 0x1FFFE becomes 0xFFFE + 1 =
    // 0xFFFF, which the complement turns into 0x0000.
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return uint16_t(~sum);
}

// Closes the socket when the echo is done, whichever way it ends.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

uint16_t nextSequence()
{
    // One counter for every call in the process: the first echo uses 1, and after 65535 it wraps
    // to 0.
    static uint16_t seq = 0;
    return ++seq;
}

} // namespace

QString PingNotPermittedMessage()
{
    return QStringLiteral("Ping is not allowed for this user on this computer: it may open neither an ICMP "
                          "datagram socket (net.ipv4.ping_group_range) nor a raw socket (CAP_NET_RAW). "
                          "The scanner's state is unknown.");
}

PingStatus IcmpEcho(const QString& address, const QByteArray& payload, int waitMs)
{
    const QByteArray text = address.toLatin1();
    if (address.isEmpty() || BreaksCommandLine(address))
        return PingStatus::BadAddress;
    const in_addr_t dest = inet_addr(text.constData());
    if (dest == INADDR_NONE)
        return PingStatus::BadAddress;

    Fd sock;
    bool raw = false;
    sock.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (sock.fd < 0) {
        sock.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
        raw = true;
    }
    // errno here comes from the raw-socket attempt: a permission error gives NotPermitted, and any
    // other error gives NoAnswer.
    if (sock.fd < 0)
        return (errno == EACCES || errno == EPERM) ? PingStatus::NotPermitted : PingStatus::NoAnswer;

    // Only the low 16 bits of the pid fit. Bytes 4-5 hold the identifier and bytes 6-7 the
    // sequence, both big-endian, while the code byte stays 0.
    const uint16_t id = uint16_t(::getpid());
    const uint16_t seq = nextSequence();
    QByteArray packet(8, '\0');
    packet[0] = char(ICMP_ECHO);
    packet[4] = char(id >> 8);
    packet[5] = char(id & 0xFF);
    packet[6] = char(seq >> 8);
    packet[7] = char(seq & 0xFF);
    packet += payload;
    // Computed while bytes 2-3 are still zero, over the header and payload together, then stored
    // big-endian.
    const uint16_t sum = checksum(reinterpret_cast<const uint8_t*>(packet.constData()), size_t(packet.size()));
    packet[2] = char(sum >> 8);
    packet[3] = char(sum & 0xFF);

    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = dest;
    if (::sendto(sock.fd, packet.constData(), size_t(packet.size()), 0, reinterpret_cast<sockaddr*>(&to),
                 sizeof to) < 0)
        return PingStatus::NoAnswer; // no route (a link that is down): nobody can answer

    // One deadline covers every poll, so packets that are not our reply do not extend the total
    // wait.
    QDeadlineTimer deadline(waitMs);
    uint8_t buf[1500];
    while (true) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return PingStatus::NoAnswer;
        pollfd p {sock.fd, POLLIN, 0};
        const int r = ::poll(&p, 1, int(left));
        // An interrupted poll is retried with the time that is left then.
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return PingStatus::NoAnswer;
        sockaddr_in from {};
        socklen_t fromLen = sizeof from;
        const ssize_t n = ::recvfrom(sock.fd, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n <= 0)
            continue;
        if (from.sin_addr.s_addr != dest)
            continue;
        size_t off = 0;
        if (raw) { // a raw socket hands over the IP header too
            // The IP header length is the low nibble counted in 32-bit words, e.g. 0x45 gives 20
            // bytes; the ICMP header's 8 bytes must follow it.
            off = size_t(buf[0] & 0x0F) * 4;
            if (size_t(n) < off + 8)
                continue;
        } else if (n < 8) {
            continue;
        }
        const uint8_t* icmp = buf + off;
        if (icmp[0] != ICMP_ECHOREPLY)
            continue; // our own request seen on loopback, or other traffic
        const uint16_t rid = uint16_t(icmp[4] << 8 | icmp[5]);
        const uint16_t rseq = uint16_t(icmp[6] << 8 | icmp[7]);
        // The datagram socket puts its own identifier in and filters replies by it.
        if (rseq != seq || (raw && rid != id))
            continue;
        return PingStatus::Answered;
    }
}

QString AddrBytesToDotted(const QByteArray& bytes)
{
    QStringList parts;
    for (int i = 0; i < 4; ++i)
        parts << QString::number(i < bytes.size() ? uint8_t(bytes[i]) : 0);
    return parts.join(QLatin1Char('.'));
}

QString ResolveHost(const QString& name)
{
    const QByteArray text = name.toLatin1();
    if (name.isEmpty() || BreaksCommandLine(name))
        return {};
    addrinfo hints {};
    hints.ai_family = AF_INET;
    // Digits and dots are an address, never a name to look up elsewhere.
    bool numeric = true;
    for (const char c : text)
        numeric = numeric && (c == '.' || (c >= '0' && c <= '9'));
    // Text holding a letter, such as a host name, goes to the resolver's lookup; only the first
    // IPv4 result is used.
    if (numeric)
        hints.ai_flags = AI_NUMERICHOST;
    addrinfo* res = nullptr;
    if (::getaddrinfo(text.constData(), nullptr, &hints, &res) != 0 || !res)
        return {};
    QByteArray bytes(4, '\0');
    // sin_addr is already in network order, so the bytes come out in display order.
    std::memcpy(bytes.data(), &reinterpret_cast<sockaddr_in*>(res->ai_addr)->sin_addr, 4);
    ::freeaddrinfo(res);
    return AddrBytesToDotted(bytes);
}

PingStatus PingHostStatus(const QString& host)
{
    const QString address = ResolveHost(host);
    if (address.isEmpty())
        return PingStatus::BadAddress;
    return IcmpEcho(address, kPingPayload, kPingWaitMs);
}

bool PingHost(const QString& host) { return PingHostStatus(host) == PingStatus::Answered; }

bool IsValidIPAddress(const QString& text)
{
    int dots = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('.'))
            ++dots;
        else if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    // Exactly three dots, so "1.2.3" and "1.2.3.4.5" fail, while an empty part such as in "1..2.3"
    // counts as 0.
    if (dots != 3)
        return false;
    for (const QString& part : text.split(QLatin1Char('.'))) {
        int value = 0;
        for (const QChar c : part) {
            value = value * 10 + (c.unicode() - '0');
            // Stopping as soon as a part exceeds 255 keeps a long digit run from overflowing;
            // leading zeros pass, e.g. "001" is 1.
            if (value > 255)
                return false;
        }
    }
    return true;
}
