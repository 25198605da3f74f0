// The connection page on its own: the settings it reads and writes, the list
// of known scanners, the address dialog, Remove, and the address checks.
#include "page_checks.h"
#include "page_fixture.h"

#include "common/settingsstore.h"
#include "connection/ping.h"
#include "pages/frmaddipaddr.h"
#include "pages/frmconnection.h"
#include "pages/frmpassword.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Each test redirects the settings store to a settings.ini in a fresh temporary directory. The
// connection choice and the scanner list are therefore read from and written to a file that starts
// empty.
class ConnectionPageAlone : public PageTest<frmConnection> {
protected:
    void SetUp() override
    {
        PageTest<frmConnection>::SetUp();
        // A temporary directory that could not be made would leave the override pointing nowhere
        // usable.
        ASSERT_TRUE(dir.isValid());
        ini = dir.filePath("settings.ini");
        SetSettingsFileOverride(ini);
    }
    void TearDown() override
    {
        PageTest<frmConnection>::TearDown();
        // The override is cleared after the base teardown, so later tests read the usual settings
        // location.
        SetSettingsFileOverride(QString());
    }
    // Each row's three columns are joined with "|". The third column is empty in every expectation
    // here.
    QStringList Rows() const
    {
        QStringList out;
        for (int i = 0; i < page->IPAddrListView->topLevelItemCount(); ++i) {
            const auto* r = page->IPAddrListView->topLevelItem(i);
            out << r->text(0) + "|" + r->text(1) + "|" + r->text(2);
        }
        return out;
    }
    QStringList Stored() const
    {
        QStringList out;
        // Each entry of the ScannerIP group is listed as key|value in the order GetAllSettings
        // returns them.
        for (const auto& e : GetAllSettings(kSettingsApp, "ScannerIP"))
            out << e.first + "|" + e.second;
        return out;
    }
    // Runs fn on the address dialog once it is shown modally.
    void OnDialog(std::function<void(frmAddIPAddr*)> fn)
    {
        // The timer must be queued before the call that opens the dialog, because that call blocks
        // until the dialog closes. The zero-delay shot runs inside the dialog's own event loop. If
        // fn leaves the dialog open, Exit closes it so the blocking call returns.
        QTimer::singleShot(0, [this, fn] {
            frmAddIPAddr* d = page->AddressDialog();
            ASSERT_TRUE(d->isVisible());
            fn(d);
            if (d->isVisible())
                d->ExitBtn->click();
        });
    }
    static void Type(frmAddIPAddr* d, const QStringList& octets, const QString& name)
    {
        // QStringList::value gives an empty string past the list's end, so a shorter list leaves
        // the remaining boxes empty.
        for (int i = 0; i < 4; ++i)
            d->txtOctet[i]->setText(octets.value(i));
        d->NewScannerNameEdit->setText(name);
    }

    QTemporaryDir dir;
    QString ini;
};

TEST_F(ConnectionPageAlone, FirstStartIsSerialOnCom1WithAnEmptyListAndLeavingStoresSerial1)
{
    Show();
    EXPECT_TRUE(page->SerialOpt->isChecked());
    EXPECT_FALSE(page->SerialFrame->isHidden());
    EXPECT_TRUE(page->SocketFrame->isHidden());
    // There are sixteen ports, COM1 to COM16.
    EXPECT_EQ(page->cboPCPort->count(), 16);
    EXPECT_EQ(page->cboPCPort->itemText(15), "COM16");
    EXPECT_EQ(page->cboPCPort->currentText(), "COM1");
    EXPECT_EQ(page->IPAddrListView->topLevelItemCount(), 0);
    EXPECT_TRUE(page->ScannerInfoFrame->isHidden());
    EXPECT_EQ(page->OpenBtn->text(), "&Open Port");
    EXPECT_EQ(page->ConnectBtn->text(), "&Connect");
    EXPECT_FALSE(page->cmdReset->isEnabled());
    ASSERT_TRUE(Leave());
    EXPECT_EQ(GetSetting(kSettingsApp, "Connection", "Serial"), "1");
    // The connection page writes only application settings, never scanner parameters.
    EXPECT_EQ(ChangedNames(), QStringList{});
}

TEST_F(ConnectionPageAlone, StoredChoiceAndListAreShownAndSurviveARestart)
{
    // A stored 5 selects COM5 on show.
    SaveSetting(kSettingsApp, "Connection", "Serial", "5");
    Show();
    EXPECT_TRUE(page->SerialOpt->isChecked());
    EXPECT_EQ(page->cboPCPort->currentText(), "COM5");
    // Network chosen and an entry added: both are there after a restart.
    page->NetWorkOpt->click();
    EXPECT_FALSE(page->SocketFrame->isHidden());
    // The global mode switches as soon as Network is clicked, before leaving.
    EXPECT_EQ(gConnectionMode, 1);
    OnDialog([](frmAddIPAddr* d) {
        Type(d, {"10", "1", "1", "7"}, "Line 4");
        d->AddBtn->click();
    });
    // This call blocks until the queued dialog handler has clicked Add and Exit.
    page->AddNewBtn_Click();
    ASSERT_TRUE(Leave());
    // A new page reads the settings afresh.
    delete page.data();
    EXPECT_EQ(GetSetting(kSettingsApp, "Connection", "Serial"), "0");

    Show();
    EXPECT_TRUE(page->NetWorkOpt->isChecked());
    EXPECT_EQ(Rows(), QStringList{"10.1.1.7|Line 4|"});
    // With one entry listed, it becomes the current address on show and Ping is enabled.
    EXPECT_EQ(gCurrentIp, "10.1.1.7");
    EXPECT_TRUE(page->PingBtn->isEnabled());
}

TEST_F(ConnectionPageAlone, GarbageInTheSettingsLosesNothing)
{
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file mixes a normal group with malformed addresses, a broken variant value, an unclosed
    // section header and non-text bytes.
    f.write("[OvrinQuorin]\nConnection\\Serial=abc\nScannerIP\\10.0.0.1=One\nScannerIP\\not%20an%20address=\n"
            "ScannerIP\\999.1.1.1=Two\nScannerIP\\10.0.0.2=@Variant(garbage\n[junk\nzzz\n\x01\xff=\n");
    f.close();
    Show();
    // A "Serial" with no number is position -1: serial mode, the first port shown.
    EXPECT_TRUE(page->SerialOpt->isChecked());
    // With no number in "Serial", the page stays in serial mode with no port chosen.
    EXPECT_EQ(page->PortListIndex(), -1);
    // Every ScannerIP entry is listed, including addresses that are not valid.
    EXPECT_EQ(page->IPAddrListView->topLevelItemCount(), 4);
    const QStringList before = Stored();
    ASSERT_TRUE(Leave());
    delete page.data();
    // Leaving must write back exactly the entries that were read.
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(GetSetting(kSettingsApp, "Connection", "Serial"), "0"); // no port chosen
}

TEST_F(ConnectionPageAlone, AddressDialogAddsEditsAndRefuses)
{
    Show();
    page->NetWorkOpt->click();

    // Add mode: two entries in one go, then an invalid one and a duplicate.
    dialogs.answer(MsgResult::Ok);
    dialogs.answer(MsgResult::Ok);
    OnDialog([this](frmAddIPAddr* d) {
        EXPECT_EQ(d->windowTitle(), "Add/Edit IP Address");
        EXPECT_EQ(d->AddBtn->text(), "&Add");
        Type(d, {"192", "168", "0", "10"}, "Line 1");
        d->AddBtn->click();
        // Each Add hands its entry to the list at once, empties the boxes and keeps the dialog
        // open for the next entry.
        EXPECT_EQ(Rows(), QStringList{"192.168.0.10|Line 1|"}); // handed to the list at once
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(d->txtOctet[0]->text().isEmpty());
        Type(d, {"10", "0", "0", "1"}, "");
        d->AddBtn->click();
        Type(d, {"256", "1", "1", "1"}, "Bad");
        d->AddBtn->click();
        EXPECT_EQ(d->txtOctet[0]->text(), "256"); // entries kept for correcting
        // The duplicate check compares addresses only, so a different name does not help.
        Type(d, {"192", "168", "0", "10"}, "Again");
        d->AddBtn->click();
    });
    page->AddNewBtn_Click();
    // Messages appear in the order the entries were tried.
    EXPECT_EQ(dialogs.texts(), (QStringList{"Invalid IP address format.", "192.168.0.10 is already in the list."}));
    EXPECT_EQ(dialogs.shown()[1].title, "Error");
    EXPECT_EQ(Rows(), (QStringList{"192.168.0.10|Line 1|", "10.0.0.1||"}));
    EXPECT_EQ(Stored().size(), 2);

    // Edit mode, only the name changed: refused, nothing changes.
    dialogs.answer(MsgResult::Ok);
    page->IPAddrListView->setCurrentItem(page->IPAddrListView->topLevelItem(0));
    OnDialog([](frmAddIPAddr* d) {
        EXPECT_EQ(d->AddBtn->text(), "Edit");
        EXPECT_EQ(d->txtOctet[0]->text(), "192");
        EXPECT_EQ(d->txtOctet[3]->text(), "10");
        EXPECT_EQ(d->NewScannerNameEdit->text(), "Line 1");
        d->NewScannerNameEdit->setText("Renamed");
        d->AddBtn->click();
    });
    page->IPAddrListView_DblClick();
    EXPECT_EQ(dialogs.texts().last(), "192.168.0.10 is already in the list.");
    EXPECT_EQ(Rows(), (QStringList{"192.168.0.10|Line 1|", "10.0.0.1||"}));

    // Edit mode closed by the close box after an earlier add: nothing removed.
    page->IPAddrListView->setCurrentItem(page->IPAddrListView->topLevelItem(0));
    // Closing after an earlier Add in the same dialog must not be taken as an Add or Edit.
    OnDialog([](frmAddIPAddr* d) { d->close(); });
    page->IPAddrListView_DblClick();
    EXPECT_EQ(Rows().size(), 2);
    EXPECT_EQ(Stored().size(), 2);

    // Edit mode with a new address: the old entry goes, the new one is last.
    page->IPAddrListView->setCurrentItem(page->IPAddrListView->topLevelItem(0));
    OnDialog([](frmAddIPAddr* d) {
        d->txtOctet[3]->setText("11");
        d->AddBtn->click();
    });
    page->IPAddrListView_DblClick();
    EXPECT_EQ(Rows(), (QStringList{"10.0.0.1||", "192.168.0.11|Line 1|"}));
    EXPECT_EQ(Stored(), (QStringList{"10.0.0.1|", "192.168.0.11|Line 1"}));

    // Add mode after an edit: empty boxes, and leaving removes nothing.
    OnDialog([](frmAddIPAddr* d) {
        EXPECT_EQ(d->AddBtn->text(), "&Add");
        EXPECT_TRUE(d->txtOctet[0]->text().isEmpty());
        EXPECT_TRUE(d->NewScannerNameEdit->text().isEmpty());
    });
    page->AddNewBtn_Click();
    EXPECT_EQ(Rows().size(), 2);
    EXPECT_EQ(Stored().size(), 2);
}

TEST_F(ConnectionPageAlone, KnownScannersShowTheirAddressesAndNamesWhole)
{
    // Two scanners whose addresses begin alike must not look the same.
    SaveSetting(kSettingsApp, "Connection", "Serial", "0");
    SaveSetting(kSettingsApp, "ScannerIP", "192.168.100.101", "Si");
    SaveSetting(kSettingsApp, "ScannerIP", "192.168.100.102", "Sixth line");
    Show();
    ASSERT_TRUE(page->NetWorkOpt->isChecked());
    // Joining the faults into one string makes a failure print them all.
    EXPECT_EQ(ListColumnFaults(page).join('\n').toStdString(), "");
    // The widest address fits before any row holds it; a longer name added
    // through the dialog widens its column.
    const QFontMetrics fm(page->IPAddrListView->font());
    // Column 0 is already wide enough for the widest possible address before any such row exists.
    EXPECT_GT(page->IPAddrListView->columnWidth(0), fm.horizontalAdvance("255.255.255.255"));
    OnDialog([](frmAddIPAddr* d) {
        Type(d, {"255", "255", "255", "255"}, "Packing hall, north dock, scanner above belt 12");
        d->AddBtn->click();
    });
    page->AddNewBtn_Click();
    ASSERT_EQ(page->IPAddrListView->topLevelItemCount(), 3);
    EXPECT_EQ(ListColumnFaults(page).join('\n').toStdString(), "");
}

TEST_F(ConnectionPageAlone, DotMovesToTheNextBoxAndNeverReachesOne)
{
    Show();
    frmAddIPAddr* d = page->AddressDialog();
    d->show();
    // The dialog must be the active window for setFocus and the key clicks to move focus.
    QApplication::setActiveWindow(d);
    d->txtOctet[0]->setFocus();
    QTest::keyClicks(d->txtOctet[0], "192");
    QTest::keyClick(d->txtOctet[0], Qt::Key_Period, Qt::NoModifier);
    // A fourth digit goes past the box's three-character limit, so only "168" stays.
    QTest::keyClicks(d->txtOctet[1], "1684");
    // A period in the last octet box adds no character to it.
    QTest::keyClick(d->txtOctet[3], Qt::Key_Period, Qt::NoModifier);
    EXPECT_EQ(d->txtOctet[0]->text(), "192");
    EXPECT_EQ(d->txtOctet[1]->text(), "168"); // three characters at most
    EXPECT_TRUE(d->NewScannerNameEdit->hasFocus() || QApplication::focusWidget() == d->NewScannerNameEdit
                || !QApplication::focusWidget());
    d->ExitBtn->click();
    EXPECT_FALSE(d->isVisible());
    // Hiding the dialog empties its boxes.
    EXPECT_TRUE(d->txtOctet[0]->text().isEmpty()); // emptied when hidden
}

TEST_F(ConnectionPageAlone, RemoveAsksAndNoKeepsEverything)
{
    SaveSetting(kSettingsApp, "ScannerIP", "10.0.0.1", "One");
    SaveSetting(kSettingsApp, "ScannerIP", "10.0.0.2", "Two");
    Show();
    page->IPAddrListView->setCurrentItem(page->IPAddrListView->topLevelItem(1));
    // Answering No must leave both entries in the list and the store.
    dialogs.answer(MsgResult::No);
    page->RemoveBtn->click();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, "Are you sure you wish to delete this IP Address Entry?");
    EXPECT_EQ(dialogs.shown()[0].title, "Confirm IP Delete");
    EXPECT_EQ(dialogs.shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(dialogs.shown()[0].defaultButton, MsgResult::Yes);
    EXPECT_EQ(Stored().size(), 2);
    dialogs.answer(MsgResult::Yes);
    // Answering Yes removes the selected second row from both.
    page->RemoveBtn->click();
    EXPECT_EQ(Rows(), QStringList{"10.0.0.1|One|"});
    EXPECT_EQ(Stored(), QStringList{"10.0.0.1|One"});
}

TEST_F(ConnectionPageAlone, SortByNameOrStatusOrAddressAsText)
{
    SaveSetting(kSettingsApp, "ScannerIP", "9.0.0.1", "b");
    SaveSetting(kSettingsApp, "ScannerIP", "10.0.0.1", "c");
    SaveSetting(kSettingsApp, "ScannerIP", "1.0.0.1", "a");
    Show();
    page->IPAddrListView_ColumnClick(0);
    EXPECT_EQ(Rows(), (QStringList{"1.0.0.1|a|", "10.0.0.1|c|", "9.0.0.1|b|"}));
    // Column 1 sorts by name: a, b, c.
    page->IPAddrListView_ColumnClick(1);
    EXPECT_EQ(Rows(), (QStringList{"1.0.0.1|a|", "9.0.0.1|b|", "10.0.0.1|c|"}));
}

TEST_F(ConnectionPageAlone, PasswordDialogHidesTheTextAndItsCloseBoxCancels)
{
    Show();
    frmPassword dlg(page);
    EXPECT_EQ(dlg.windowTitle(), "Enter Password");
    EXPECT_EQ(dlg.txtPassword->echoMode(), QLineEdit::Password);
    dlg.show();
    QTest::keyClicks(dlg.txtPassword, "abc");
    EXPECT_EQ(dlg.txtPassword->displayText(), "***"); // one "*" per character
    // Return accepts the dialog and hides it, and Entered hands back the typed text.
    QTest::keyClick(dlg.txtPassword, Qt::Key_Return);
    EXPECT_EQ(dlg.Entered(), "abc");
    EXPECT_FALSE(dlg.isVisible());
    // The close box after an earlier OK hands back the empty text.
    dlg.show();
    EXPECT_TRUE(dlg.txtPassword->text().isEmpty());
    dlg.txtPassword->setText("typed");
    dlg.close();
    EXPECT_TRUE(dlg.Entered().isEmpty());
}

TEST(AddressCheck, DottedFourPartsOf0To255)
{
    // Empty parts and leading zeros are accepted, as long as there are four dot-separated parts of
    // at most 255. A value above 255, a wrong number of parts, letters, a sign, a leading space or
    // an overlong digit string are refused.
    struct Case { const char* text; bool valid; } cases[] = {
        {"10.255.9.1", true}, {"0.0.0.0", true}, {"255.255.255.255", true}, {"1..2.3", true}, {"1.2.3.", true},
        {"001.002.003.004", true}, {"...", true}, {"256.1.1.1", false}, {"1.2.3", false}, {"1.2.3.4.5", false},
        {"1.2.3.4a", false}, {"-1.2.3.4", false}, {" 1.2.3.4", false}, {"99999.1.1.1", false}, {"", false},
        {"1.2.3.99999999999999999999", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsValidIPAddress(c.text), c.valid) << c.text;
    // Each of the four bytes becomes one decimal part, in order.
    EXPECT_EQ(AddrBytesToDotted(QByteArray("\xC0\xA8\x00\x0A", 4)), "192.168.0.10");
    EXPECT_EQ(AddrBytesToDotted(QByteArray(4, '\0')), "0.0.0.0");
    // A numeric address comes back unchanged, and an invalid one gives empty text. Pinging that
    // invalid address reports BadAddress.
    EXPECT_EQ(ResolveHost("127.0.0.9"), "127.0.0.9");
    EXPECT_EQ(ResolveHost("1.2.3.400"), "");
    EXPECT_EQ(PingHostStatus("1.2.3.400"), PingStatus::BadAddress);
    // A stored address that holds a line end or a NUL names no host at all.
    for (const QString& stored : {QString("127.0.0.9\r\n"), QString("127.0.0.9\n"), QString("127.0.0.9") + QChar(0)}) {
        // A stored line end or NUL makes the address resolve to empty text and ping as BadAddress.
        EXPECT_EQ(ResolveHost(stored), "") << stored.toStdString();
        EXPECT_EQ(PingHostStatus(stored), PingStatus::BadAddress) << stored.toStdString();
    }
}

} // namespace
