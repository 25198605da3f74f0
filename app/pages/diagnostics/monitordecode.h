// The scan monitor's rules as pure functions: reading the diagnostic
// messages, the lamp states, the read-out texts, the DIAGENABLE values and
// the lines of the monitor log files.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// Number read from the longest leading numeric part of text (blanks skipped,
// "&H" with hexadecimal digits accepted); 0 when there is none.
double PrefixValue(const QString& text);
// PrefixValue rounded halves to even; no value outside the signed 32-bit range.
std::optional<int32_t> WholeValue(const QString& text);

// "n/a" for -1, else the digits with a blank before 0 and positive numbers.
QString FormatCount(int32_t v);

// The ten lamp states (0 to 3) of a DIAGLED bit field, in the order Status,
// Trigger, Good/No read, Multiple codes, Match, Network, I/O #1 to I/O #4.
std::array<int, 10> StatusLedStates(int32_t bits);
// The look a lamp state shows (FlashLED): state mod 3 gives off, green, red.
int LedLook(int state);

// The twelve fields of a DIAGREADSTAT value. Fields 1 to 11 (index 0 to 10)
// read 0 when missing, not numeric or outside 32 bits; the gauge percent is
// field 4 as a 16-bit number (none outside that range); field 12 has no value
// outside 32 bits.
struct ReadStat {
    std::array<int32_t, 11> field{};
    std::optional<int16_t> gaugePercent;
    std::optional<int32_t> field12;
    // The slider position (field 12 mod 4095); none when negative or missing.
    std::optional<int> SliderPosition() const;
};
ReadStat ParseReadStat(const QString& msg);

// Lists are cleared once they hold this many lines.
constexpr int kMonitorListCap = 32760;

// What changes the scanner's diagnostic output, and the whole number V of
// DIAGENABLE it sends (src: the monitored port; msg, mon: the two lists' on
// flags before the action; index: the port chosen).
enum class MonitorAction { Activate, PortChange, MessagesStart, MessagesStop, MonitorStart, MonitorStop };
int DiagEnableValue(MonitorAction action, int src, bool msg, bool mon, int index = 0);
// V as sent: one leading blank, then the decimal digits.
QString DiagEnableText(int v);

// Date and time of the log lines: the short date and the time (with seconds)
// of the default locale, separated by one blank.
QString MonitorLogStamp(const QDateTime& when);
// First line of a monitor log (messagesLog: the decoded codes' log, else the
// monitored port's log).
QString MonitorLogHeader(bool messagesLog, bool network, const QString& ip, int comPortIndex, const QDateTime& when);
QString MonitorLogFooter(const QDateTime& when);
