// The main window with its real menus and toolbar, the real libTessway.so and
// the simulated scanner over loopback TCP: the commands as a user runs them.
#pragma once

#include "common/settingsstore.h"
#include "common/timesource.h"
#include "connection/commlink.h"
#include "mainwindow/frmmdimain.h"
#include "model/globals.h"
#include "scanner_sim.h"
#include "shipped_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Runs `act` once a modal window is up (inside its exec()). Dropped with
// `context`, so a modal that never came cannot reach a later test.
inline void WhenModalShown(QObject* context, std::function<void()> act)
{
    QTimer::singleShot(0, context, [context, act] {
        if (QApplication::activeModalWidget())
            act();
        else
            WhenModalShown(context, act);
    });
}

class CommandsTest : public ShippedWindowTest {
protected:
    void SetUp() override
    {
        ShippedWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_GT(gParams.Count, 1);
        ASSERT_TRUE(sim.loadParams(QStringLiteral(QUORIN_DEFAULT_PAM)));
        ASSERT_TRUE(sim.listenTcp(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    }
    // A network link to the simulated scanner, as after a connect.
    void Connect()
    {
        ASSERT_EQ(gCommLib.OpenConnection("127.0.0.1", sim.tcpPort(), 1000), 1);
        gConnected = ConnNetwork;
        sim.clearLog();
    }
    // The user's click on a menu item or toolbar button.
    void Click(const QString& name)
    {
        QAction* a = win->Item(name);
        ASSERT_TRUE(a) << name.toStdString();
        a->trigger();
    }

    ovrinsim::ScannerSim sim;
};
