// The whole road of a user, with the simulated scanner as a process of its
// own: the main window opens COM1 (OVRIN_COM1 points at the simulator's pty)
// from the connection page, the retrieve fills the pages' set, the transmit
// delay is typed on the trigger page, the connection page's Save sends the set
// to the scanner, and the value the scanner stored is read back over a second
// link (TCP) with a bare-name read. And the setup cable pulled out and
// plugged back in while Quorin runs.
#include "connection_page_fixture.h"

#include "connection/paramfile.h"
#include "pages/scanning/frmtriggerrelays.h"
#include "page_fixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTest>

namespace {

// Reads one reply frame's payload from a raw link (ACK bytes skipped).
QByteArray ReadReply(QTcpSocket& s, int ms = 5000)
{
    QByteArray buf;
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        const int stx = buf.indexOf('\x02');
        const int etx = stx >= 0 ? buf.indexOf('\x03', stx) : -1;
        if (etx > stx + 7)
            return buf.mid(stx + 5, etx - 2 - (stx + 5));
        if (!s.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        buf += s.readAll();
    }
    return {};
}

class UserRoad : public ConnectionPageTest {
protected:
    void TearDown() override
    {
        ConnectionPageTest::TearDown();
        if (proc.state() != QProcess::NotRunning) {
            proc.kill();
            proc.waitForFinished(5000);
        }
    }
    // The program on its real clock, and ovrin-sim as a process of its own
    // with args, serving the shipped set as a scanner named "Dock 7" holds it.
    void StartWithSim(QStringList args)
    {
        start("127.0.0.1", 1.0);
        const QString simExe = QCoreApplication::applicationDirPath() + "/ovrin-sim";
        ASSERT_TRUE(QFile::exists(simExe)) << simExe.toStdString();
        ParamSet scannerSet;
        ASSERT_TRUE(LoadDefaultPam(scannerSet));
        ASSERT_TRUE(SetParamValue("SCANNAME", "Dock 7", scannerSet));
        const QString pam = dir.filePath("scanner.pam");
        ASSERT_TRUE(SaveParamFile(pam, scannerSet));
        proc.start(simExe, args << "--params" << pam);
        ASSERT_TRUE(proc.waitForStarted(5000));
    }
    QProcess proc;
};

TEST_F(UserRoad, OpenPortRetrieveEditSaveAndReadBackFromTheScanner)
{
    ASSERT_NO_FATAL_FAILURE(StartWithSim({"--pty", "--tcp", "127.0.0.1:0"}));
    // The simulator tells where it listens, TCP first.
    const quint16 tcpPort = SimLine(proc, "TCP ").section(QLatin1Char(':'), -1).toUShort(); // a free one it took
    const QString ptyPath = SimLine(proc, "PTY ");
    ASSERT_TRUE(!ptyPath.isEmpty() && tcpPort != 0) << proc.readAllStandardError().toStdString();
    qputenv("OVRIN_COM1", ptyPath.toLocal8Bit());

    openWindow();
    ASSERT_TRUE(page->SerialOpt->isChecked());
    ASSERT_EQ(page->cboPCPort->currentText(), "COM1");
    page->OpenBtn->click();
    ASSERT_EQ(page->OpenBtn->text(), "&Close") << dialogs.texts().join("|").toStdString();
    ASSERT_EQ(gConnected, ConnSerial);
    EXPECT_EQ(GetParamValue("SCANNAME", gParams), "Dock 7");
    EXPECT_EQ(page->ScannerInfoListView->topLevelItem(1)->text(1), "Dock 7");

    // The technician types the transmit delay on the trigger page and goes back.
    win->ShowPage(QStringLiteral("TriggerRelays"));
    auto* trigger = qobject_cast<frmTriggerRelays*>(win->CurrentPage());
    ASSERT_NE(trigger, nullptr);
    trigger->txtTransmitDelay->selectAll();
    QTest::keyClicks(trigger->txtTransmitDelay, "250");
    win->ShowPage(QStringLiteral("Connect"));
    page = qobject_cast<frmConnection*>(win->CurrentPage());
    ASSERT_NE(page.data(), nullptr);
    EXPECT_EQ(GetParamValue("TRIGTIMEOUT", gParams), "250");
    CompareBoxCloser compare;
    page->SaveBtn->click();
    compare.stop();
    EXPECT_TRUE(compare.rows.isEmpty());
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();

    // Ask the scanner itself, over a second link.
    QTcpSocket link;
    link.connectToHost("127.0.0.1", tcpPort);
    ASSERT_TRUE(link.waitForConnected(5000));
    link.write(ScannerSim::frame("TRIGTIMEOUT"));
    EXPECT_EQ(ReadReply(link), QByteArray("TRIGTIMEOUT=250"));

    page->OpenBtn->click();
    EXPECT_EQ(page->OpenBtn->text(), "&Open Port");
}

// The technician pulls the setup cable out and plugs it back in (the
// simulator's "drop" and "plug") with COM1 pointed at the simulator's link,
// the name that stays: the page shows the port closed, COM1 cannot be opened
// while the cable is out (the box says so), and "&Open Port" opens the same
// COM1 again once it is back, without restarting Quorin (the serial-port lock
// of the first open does not refuse the second). The simulator's end removes
// the link.
TEST_F(UserRoad, CablePulledOutAndPluggedBackOpensTheSameComPortAgain)
{
    const QString link = dir.filePath("COM1");
    ASSERT_NO_FATAL_FAILURE(StartWithSim({"--pty-link", link}));
    const QString pty = SimLine(proc, "PTY ");
    ASSERT_FALSE(pty.isEmpty()) << proc.readAllStandardError().toStdString();
    EXPECT_EQ(SimLine(proc, "LINK "), link);
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), pty);
    qputenv("OVRIN_COM1", link.toLocal8Bit());

    openWindow();
    ASSERT_TRUE(page->SerialOpt->isChecked());
    ASSERT_EQ(page->cboPCPort->currentText(), "COM1");
    const auto openAndRetrieve = [&] {
        page->OpenBtn->click();
        ASSERT_EQ(page->OpenBtn->text(), "&Close") << dialogs.texts().join("|").toStdString();
        EXPECT_EQ(gConnected, ConnSerial);
        EXPECT_EQ(page->ScannerInfoListView->topLevelItem(1)->text(1), "Dock 7");
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join("|").toStdString();
    };
    openAndRetrieve();

    proc.write("drop\n");
    ASSERT_FALSE(SimLine(proc, "DROPPED ").isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return page->OpenBtn->text() == "&Open Port"; }));
    EXPECT_EQ(gConnected, ConnNone);
    dialogs.answer(MsgResult::Ok);
    page->OpenBtn->click();
    EXPECT_EQ(dialogs.texts(), QStringList{"COM1 is used by other application or may not exist."});
    EXPECT_EQ(page->OpenBtn->text(), "&Open Port");
    dialogs.clear();

    proc.write("plug\n");
    const QString plugged = SimLine(proc, "PTY ");
    ASSERT_FALSE(plugged.isEmpty());
    EXPECT_EQ(SimLine(proc, "LINK "), link);
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), plugged);
    openAndRetrieve();
    page->OpenBtn->click();
    EXPECT_EQ(page->OpenBtn->text(), "&Open Port");

    proc.terminate();
    ASSERT_TRUE(proc.waitForFinished(120000)) << "the simulator did not end on SIGTERM within 2 minutes";
    EXPECT_EQ(proc.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(proc.exitCode(), 0);
    EXPECT_FALSE(QFileInfo(link).isSymLink());
}

} // namespace
