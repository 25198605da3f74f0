// Shared pieces of the Tessway tests: the callback recorder (the callback is
// a plain C function, so it records into one global), a wait that pumps the
// event loop for a set time, and a fixture that binds the library to a
// simulated scanner over loopback TCP or a pty.
#pragma once

#include "event_wait.h"
#include "scanner_sim.h"
#include "tessway/tessway.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <vector>

namespace tt {

constexpr uint32_t kSize = 32767;
// One byte more than the size given to the library, plus a guard area that
// must stay untouched.
constexpr size_t kGuard = 64;
extern uint8_t gBuffer[kSize + 1 + kGuard];

struct Call {
    int32_t code;
    QByteArray bytes; // code >= 2: the n bytes plus the NUL; else bytes 0 and 1
    qint64 atMs;      // since the recorder was reset
    int depth;        // nesting depth of callbacks at the call
};

struct Recorder {
    std::vector<Call> calls;
    QElapsedTimer clock;
    int depth = 0;
    int maxDepth = 0;
    // Runs inside the callback, after recording (e.g. a nested event loop).
    std::function<void(const Call&)> inside;

    void reset()
    {
        calls.clear();
        clock.start();
        depth = maxDepth = 0;
        inside = nullptr;
    }
    int count(int32_t code) const
    {
        int n = 0;
        for (const Call& c : calls)
            n += c.code == code;
        return n;
    }
    std::vector<int32_t> codes() const
    {
        std::vector<int32_t> v;
        for (const Call& c : calls)
            v.push_back(c.code);
        return v;
    }
};
extern Recorder gRec;

extern "C" void recordCallback(int32_t code);

// Pumps the event loop for ms (used only to show that something does NOT happen).
void pumpFor(int ms);

enum class Transport { Tcp, Pty };
inline const char* transportName(Transport t) { return t == Transport::Tcp ? "Tcp" : "Pty"; }
inline void PrintTo(Transport t, std::ostream* os) { *os << transportName(t); }

// Binds the library with the recorder and a 32768-byte buffer, and connects
// it to an in-process simulated scanner.
class LinkFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Dll_InitDllObjs with the recorder; reply time-out for the test.
    void initLibrary(int replyTimeoutMs = 2000);
    bool openTcp();
    bool openPty(int comNumber = 5);
    bool open(Transport t) { return t == Transport::Tcp ? openTcp() : openPty(); }
    // Sends a payload with Dll_SendPkg (type 0).
    uint8_t send(const QByteArray& payload);
    // Waits until the simulator has received `count` bytes in all.
    bool waitRaw(qsizetype count, int ms = 5000);

    std::unique_ptr<ScannerSim> sim;
};

} // namespace tt
