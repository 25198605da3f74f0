// The command exchange: one command at a time, acknowledge wait with one
// resend, reply wait, and the waits that keep the event loop running.
#pragma once

#include <QString>

// Longest payload a frame carries; longer ones are refused before the library.
constexpr int kMaxPayload = 248;

// Sends cmd (and "=" value when value is not empty or sendEquals) and waits
// for the reply of the same name. cmd and value are filtered in place to the
// codes 32..127: pass copies when the caller's own text must stay as it is.
bool SendCommand(QString& cmd, QString& value, bool sendEquals);
// The same for texts the caller does not keep (literals, temporaries).
bool SendCommand(const QString& cmd, const QString& value, bool sendEquals);

// The login probe: false only when the scanner asks for a password.
bool CheckPassword(QString& payload);
bool CheckPassword(const QString& payload);

// Starts a multi-line request (gRxSet cleared, cmd pending, "cmd=" sent).
bool RequestMulti(const QString& cmd);

// Pumps events until the link is idle or more than limitMs have passed by
// the exchange's clock tick (gWaitTicks, exchangeclock.h); then forces the
// link idle.
void WaitWhileBusy(double limitMs);

// The link is idle from now on, whatever exchange was under way (for a
// caller that has waited long enough and takes no later reply for its own).
void ForceLinkIdle();

// Ends every exchange: save flag off, activity light off, UI no longer busy.
void RestoreUI();

// True when the last SendCommand or CheckPassword was acknowledged but no
// reply came within its time (a failure that shows no box of its own).
bool LastExchangeUnanswered();

// The far end closed the link (the library's close code): an exchange under
// way ends at once, a multi-line reply is abandoned (dump timer stopped), and
// the wait that notices it says "No reply received from the Ovrin." once.
// Nothing happens while no exchange is under way.
void EndExchangeOnLostLink();
// True once after EndExchangeOnLostLink ended an exchange. A new exchange
// forgets an earlier loss.
bool TakeLinkLost();
// For the waits of an exchange under way (a reply, the lines of a multi-line
// reply): when the far end closed the link meanwhile, "No reply received from
// the Ovrin." (once) and true.
bool TellLinkLost();

// Pumps the event loop (sleeping in it) until done() holds.
template <typename Pred>
void PumpUntil(Pred done);
void PumpEventsOnce(bool block);

template <typename Pred>
void PumpUntil(Pred done)
{
    while (!done())
        PumpEventsOnce(true);
}
