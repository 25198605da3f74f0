// Common set-up of the connection tests: manual time, the exchange's clock
// on it, fake main window, scripted dialogs, fresh link globals.
#pragma once

#include "connection/connectflow.h"
#include "connection/exchangeclock.h"
#include "fake_services.h"
#include "model/globals.h"
#include "paramset_fill.h"
#include "scripted_dialogs.h"
#include "common/timesource.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

// The connection tests start from a network link to a scanner that answers.
inline void ResetLinkGlobals()
{
    ResetAllGlobals();
    gConnected = ConnNetwork;
}

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setTimeSource(&time);
        ResetLinkGlobals();
        exchange = std::make_unique<ExchangeClock>();
        FollowLinkClosed();
        services = std::make_unique<FakeMainServices>();
        link = std::make_unique<FakeLink>();
        // A test whose scanner never answers would wait forever on manual
        // time: after 20 s of real time, fail and let every time-out run.
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            ADD_FAILURE() << "watchdog: the test hung; running every time-out";
            gConnected = ConnNone;
            time.advance(100000);
        });
        watchdog.start(20000);
    }
    void TearDown() override
    {
        watchdog.stop();
        link.reset();
        services.reset();
        exchange.reset();
        setTimeSource(nullptr);
        ResetLinkGlobals();
        gConnected = ConnNone;
    }

    ManualTimeSource time;
    QTimer watchdog;
    ScriptedDialogs dialogs;
    std::unique_ptr<ExchangeClock> exchange;
    std::unique_ptr<FakeMainServices> services;
    std::unique_ptr<FakeLink> link;
};
