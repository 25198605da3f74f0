// The connection page inside the real main window, the real libTessway.so and
// the simulated scanner on a loopback address (on a free port, which the
// program is pointed at) or on a pty behind OVRIN_COM<n>. Modal dialogs of the page (password,
// address) are answered by queued steps.
#pragma once

#include "common/settingsstore.h"
#include "common/timesource.h"
#include "connection/commlink.h"
#include "connection/connectflow.h"
#include "e2e_fixture.h"
#include "mainwindow/frmmdimain.h"
#include "model/globals.h"
#include "pages/frmaddipaddr.h"
#include "pages/frmconnection.h"
#include "pages/frmpassword.h"
#include "scanner_sim.h"
#include "scripted_dialogs.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QGroupBox>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// Answers each modal dialog that opens with the next queued step; a dialog
// with no step left is closed by its close box and counted.
struct ModalSteps {
    std::deque<std::function<void(QDialog*)>> steps;
    int unexpected = 0;
    int handled = 0;
    QTimer poll;
    QPointer<QWidget> last;
    ModalSteps()
    {
        poll.setInterval(1);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) {
                last = nullptr;
                return;
            }
            if (d == last)
                return;
            last = d;
            ++handled;
            if (steps.empty()) {
                ++unexpected;
                d->close();
                return;
            }
            auto step = steps.front();
            steps.pop_front();
            step(d);
        });
        poll.start();
    }
    // Types text into the password box and presses OK (Enter when byEnter).
    void password(const QString& text, bool byEnter = false)
    {
        steps.push_back([text, byEnter](QDialog* d) {
            auto* p = qobject_cast<frmPassword*>(d);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->txtPassword->echoMode(), QLineEdit::Password);
            EXPECT_TRUE(p->txtPassword->text().isEmpty());
            p->txtPassword->setText(text);
            if (byEnter)
                emit p->txtPassword->returnPressed();
            else
                p->OKButton->click();
        });
    }
    void cancel()
    {
        steps.push_back([](QDialog* d) { qobject_cast<frmPassword*>(d)->CancelButton->click(); });
    }
    void closeBox()
    {
        steps.push_back([](QDialog* d) { d->close(); });
    }
};

class ConnectionPageTest : public ::testing::Test {
protected:
    // host: the loopback address the scanner is known by. The program's
    // timers run faster by scale (the waits for a device's answer keep their
    // floor), or stand still until the test advances them (manual clock).
    void start(const QString& host, double scale = 0.05)
    {
        scaled = std::make_unique<ScaledTimeSource>(scale);
        setTimeSource(scaled.get());
        prepare(host);
    }
    void startOnManualClock(const QString& host)
    {
        setTimeSource(&manual);
        prepare(host);
    }
    void prepare(const QString& host)
    {
        ASSERT_TRUE(dir.isValid());
        this->host = host;
        ASSERT_TRUE(PrepareProgramDir(dir, "DUMPALL=2\r\nSCANARMREV=30\r\nSCANOPTIONS=1\r\n"));
        // The library's own 2-s wait for an acknowledge: a loaded machine meets it.
        qunsetenv("TESSWAY_REPLY_TIMEOUT_MS");
        // Until listen(): a port of this test's own that nothing listens on.
        {
            QTcpServer probe;
            ASSERT_TRUE(probe.listen(QHostAddress(host), 0)) << host.toStdString();
            SetScannerTcpPortForTests(probe.serverPort());
        }
        sim.setParams({{"SCANMODEL", "OV-90"},
                       {"SCANNAME", "Line 4"},
                       {"SCANARMNAME", "ARM"},
                       {"SCANARMREV", "42"},
                       {"SCANDSPNAME", "DSP"},
                       {"SCANDSPREV", "7"},
                       {"SCANEXPAND", "None"},
                       {"SCANOPTIONS", "1"},
                       {"PARAM1", "11"}});
    }
    // The simulator listens on a free port of host; the program connects there.
    void listen()
    {
        ASSERT_TRUE(sim.listenTcp(QHostAddress(host), 0)) << host.toStdString();
        SetScannerTcpPortForTests(sim.tcpPort());
    }
    void openWindow()
    {
        win = std::make_unique<frmMDIMain>();
        ASSERT_FALSE(win->StartupFailed());
        win->ShowPage(QStringLiteral("Connect"));
        page = qobject_cast<frmConnection*>(win->CurrentPage());
        ASSERT_NE(page.data(), nullptr);
    }
    void closeWindow()
    {
        if (win)
            win->RequestClose(UnloadMode::SessionEnding);
        win.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void TearDown() override
    {
        closeWindow();
        gConnected = ConnNone;
        gLinkState = LinkIdle;
        setTimeSource(nullptr);
        SetScannerTcpPortForTests(0);
        ForgetProgramDir();
    }
    QString Status(int row) const { return page->IPAddrListView->topLevelItem(row)->text(2); }
    bool StatusBold(int row) const { return page->IPAddrListView->topLevelItem(row)->font(2).bold(); }
    QStringList Rows() const
    {
        QStringList out;
        for (int i = 0; i < page->IPAddrListView->topLevelItemCount(); ++i)
            out << page->IPAddrListView->topLevelItem(i)->text(0);
        return out;
    }
    void SelectRow(int row)
    {
        page->IPAddrListView->setCurrentItem(page->IPAddrListView->topLevelItem(row));
        page->IPAddrListView_Click();
    }

    QTemporaryDir dir;
    QString host;
    ScriptedDialogs dialogs;
    ScannerSim sim;
    std::unique_ptr<ScaledTimeSource> scaled;
    ManualTimeSource manual;
    std::unique_ptr<frmMDIMain> win;
    QPointer<frmConnection> page;
};
