// A diagnostics page on its own with a scripted scanner behind the command
// link: manual time (a fixed wall clock for the log lines) and the
// exchange's clock on it, the window's services recorded, every box answered
// by the test.
#pragma once

#include "fake_services.h"
#include "page_fixture.h"

#include "common/timesource.h"
#include "connection/connectflow.h"
#include "connection/exchangeclock.h"
#include "model/globals.h"

#include <QDateTime>
#include <QLocale>
#include <memory>

template <class P>
class DiagPageTest : public PageTest<P> {
protected:
    void SetUp() override
    {
        setTimeSource(&time);
        time.setWallClock(QDateTime(QDate(2026, 12, 17), QTime(13, 5, 9)));
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        PageTest<P>::SetUp();
        exchange = std::make_unique<ExchangeClock>();
        FollowLinkClosed();
        services = std::make_unique<FakeMainServices>();
        link = std::make_unique<FakeLink>();
        gConnected = ConnNetwork;
        gCurrentIp = QStringLiteral("192.168.100.7");
    }
    void TearDown() override
    {
        PageTest<P>::TearDown();
        link.reset();
        services.reset();
        exchange.reset();
        QLocale::setDefault(savedLocale);
        setTimeSource(nullptr);
    }
    // Payloads sent to the scanner, in order.
    QStringList Sent() const { return link->sent; }

    ManualTimeSource time;
    QLocale savedLocale;
    std::unique_ptr<ExchangeClock> exchange;
    std::unique_ptr<FakeMainServices> services;
    std::unique_ptr<FakeLink> link;
};
