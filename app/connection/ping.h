// Ping of a scanner by one ICMP echo request, and the address checks of the
// connection page and the address dialog.
//
// The echo goes out through the unprivileged ICMP datagram socket where the
// system allows it (net.ipv4.ping_group_range), else through a raw ICMP
// socket (needs CAP_NET_RAW). When neither may be opened the ping says so
// (PingStatus::NotPermitted) instead of reporting a silent scanner.
#pragma once

#include <QByteArray>
#include <QString>

enum class PingStatus {
    Answered,     // the host answered the echo request
    NoAnswer,     // no reply within the wait (or it could not be sent there)
    BadAddress,   // the address text was refused, nothing was sent
    NotPermitted, // this user may open neither an ICMP datagram nor a raw socket
};

// The payload and the wait of every ping.
inline const QByteArray kPingPayload = QByteArrayLiteral("VBKPING");
constexpr int kPingWaitMs = 500;

// Resolves host (a dotted address or a name) and sends one echo request with
// kPingPayload; blocks for at most kPingWaitMs plus the name lookup.
PingStatus PingHostStatus(const QString& host);
// True exactly when the host answered.
bool PingHost(const QString& host);

// One echo request to a dotted IPv4 address; waits at most waitMs.
PingStatus IcmpEcho(const QString& address, const QByteArray& payload, int waitMs);

// Dotted IPv4 text of the host's first address, or "" when it has none.
QString ResolveHost(const QString& name);
// Four bytes (one per character) as dotted text: 192.168.0.10.
QString AddrBytesToDotted(const QByteArray& bytes);
// Four decimal parts (an empty part counts as 0) of 0 to 255 joined by three
// dots; digits and dots only.
bool IsValidIPAddress(const QString& text);

// The message shown when the system allows no ICMP socket to this user.
QString PingNotPermittedMessage();
