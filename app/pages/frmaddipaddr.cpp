/*
 * Builds the add/edit address dialog in code: four octet boxes separated by dots, a name box and
 * two buttons, all placed in twips. Run records the mode and the values to edit, then exec shows
 * the dialog. showEvent runs Form_Activate to fill the boxes, and hideEvent clears them.
 * AddBtn_Click joins the octets, checks the format and looks for duplicates among the ScannerIP
 * settings, then saves, emits EntryStored and sets m_stored, which Run returns. The event filter
 * makes "." move to the next box and selects a box's text when it gains focus.
 */
#include "pages/frmaddipaddr.h"

#include "common/dialogs.h"
#include "common/pagewidgets.h"
#include "common/settingsstore.h"
#include "common/valuechecks.h"
#include "connection/ping.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {
const QString kScannerIp = QStringLiteral("ScannerIP");
}

QString ScannerText(const QString& ip, const QString& name)
{
    return name.isEmpty() ? QStringLiteral("The scanner ") + ip : QStringLiteral("The scanner %1 (%2)").arg(ip, name);
}

frmAddIPAddr::frmAddIPAddr(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAddIPAddr"));
    setWindowTitle(QStringLiteral("Add/Edit IP Address"));
    setModal(true);
    setFixedSize(TwipsToPx(4800), TwipsToPx(2280));
    Label1 = MakeControl<QLabel>(this, "Label1", 240, 240, 1500, 255, QStringLiteral("IP Address"));
    for (int i = 0; i < 4; ++i) {
        txtOctet[i] = MakeControl<QLineEdit>(this, "txtOctet", 240 + i * 1080, 540, 780, 315);
        txtOctet[i]->setObjectName(QStringLiteral("txtOctet%1").arg(i));
        LimitTyping(txtOctet[i], 3);
        // eventFilter below handles the "." key and focus-in for each octet box.
        txtOctet[i]->installEventFilter(this);
        if (i < 3)
            lblDot[i] = MakeControl<QLabel>(this, "lblDot", 1080 + i * 1080, 600, 180, 255, QStringLiteral("."));
    }
    // MakeControl gave every dot the same name; each gets its index here, as the octet boxes do
    // above.
    for (int i = 0; i < 3; ++i)
        lblDot[i]->setObjectName(QStringLiteral("lblDot%1").arg(i));
    Label2 = MakeControl<QLabel>(this, "Label2", 240, 960, 1500, 255, QStringLiteral("Reader's name"));
    NewScannerNameEdit = MakeControl<QLineEdit>(this, "NewScannerNameEdit", 240, 1260, 4200, 315);
    AddBtn = MakeControl<QPushButton>(this, "AddBtn", 1200, 1740, 1200, 375, QStringLiteral("&Add"));
    ExitBtn = MakeControl<QPushButton>(this, "ExitBtn", 2640, 1740, 1200, 375, QStringLiteral("E&xit"));
    // Neither button answers Enter.
    AddBtn->setAutoDefault(false);
    ExitBtn->setAutoDefault(false);
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtn_Click(); });
    connect(ExitBtn, &QPushButton::clicked, this, [this] { ExitBtn_Click(); });
    for (int i = 0; i < 3; ++i)
        setTabOrder(txtOctet[i], txtOctet[i + 1]);
    setTabOrder(txtOctet[3], NewScannerNameEdit);
    setTabOrder(NewScannerNameEdit, AddBtn);
    setTabOrder(AddBtn, ExitBtn);
}

bool frmAddIPAddr::Run(AddressMode mode, const QString& ip, const QString& name)
{
    m_mode = mode;
    // In add mode the edit values are emptied, so nothing from an earlier edit shows up.
    m_editIp = mode == AddressMode::Edit ? ip : QString();
    m_editName = mode == AddressMode::Edit ? name : QString();
    QPointer<frmAddIPAddr> self(this);
    exec();
    // self guards against the dialog being destroyed during exec; m_stored is read only if it
    // still exists.
    return self && m_stored;
}

void frmAddIPAddr::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Form_Activate();
}

void frmAddIPAddr::Form_Activate()
{
    // A closing by the window's close box must not pass an earlier run's
    // stored entry on to the page (it would delete the edited entry).
    m_stored = false;
    txtOctet[0]->setFocus();
    if (m_mode != AddressMode::Edit) {
        AddBtn->setText(QStringLiteral("&Add"));
        NewScannerNameEdit->clear();
        return;
    }
    AddBtn->setText(QStringLiteral("Edit"));
    // Missing parts leave boxes empty and extra parts are ignored: "10.0.0" leaves the fourth box
    // blank.
    const QStringList parts = m_editIp.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i)
        txtOctet[i]->setText(i < parts.size() ? parts[i] : QString());
    NewScannerNameEdit->setText(m_editName);
}

void frmAddIPAddr::hideEvent(QHideEvent* e)
{
    // Clearing on every hide means a closed run leaves no text behind for the next one.
    ClearEntries();
    QDialog::hideEvent(e);
}

void frmAddIPAddr::ClearEntries()
{
    for (QLineEdit* box : txtOctet)
        box->clear();
    NewScannerNameEdit->clear();
}

void frmAddIPAddr::keyPressEvent(QKeyEvent* e)
{
    // Escape would reject the dialog and Enter would press a button. Both are swallowed, so only
    // Exit or the close box ends it.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept(); // neither key answers for a button here
        return;
    }
    QDialog::keyPressEvent(e);
}

bool frmAddIPAddr::eventFilter(QObject* watched, QEvent* e)
{
    for (int i = 0; i < 4; ++i) {
        if (watched != txtOctet[i])
            continue;
        // Returning true keeps the dot out of the box. The fourth octet passes focus to the name
        // box.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String(".")) {
            if (i < 3)
                txtOctet[i + 1]->setFocus(Qt::TabFocusReason);
            else
                NewScannerNameEdit->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (e->type() == QEvent::FocusIn) {
            QLineEdit* box = txtOctet[i];
            // Deferred with a zero timer so the whole text is selected after the focus-in handling
            // has run.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
    }
    return QDialog::eventFilter(watched, e);
}

void frmAddIPAddr::AddBtn_Click()
{
    QStringList parts;
    for (QLineEdit* box : txtOctet)
        parts << box->text();
    const QString address = parts.join(QLatin1Char('.'));
    if (!IsValidIPAddress(address)) {
        MsgBox(QStringLiteral("Invalid IP address format."), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Error"));
        m_stored = false;
        return;
    }
    // Addresses are compared as exact text against every stored key.
    for (const auto& entry : GetAllSettings(kSettingsApp, kScannerIp)) {
        if (entry.first == address) {
            MsgBox(address + QStringLiteral(" is already in the list."), MsgButtons::Ok, MsgIcon::Critical,
                   QStringLiteral("Error"));
            m_stored = false;
            return;
        }
    }
    const QString name = NewScannerNameEdit->text();
    // Not kept (a full disk): the box has told why, the list stays as the
    // file is, and the entries stay in the boxes for another try.
    const QString lead = ScannerText(address, name) + QStringLiteral(" could not be kept");
    if (!SaveSetting(kSettingsApp, kScannerIp, address, name, SettingFailure::ToldEachTime(lead)).kept) {
        m_stored = false;
        return;
    }
    // The connection page adds its row on this signal, before the boxes are cleared.
    emit EntryStored(address, name);
    ClearEntries();
    m_stored = true;
    txtOctet[0]->setFocus();
    // In add mode the dialog stays open for more entries; an edit that is stored closes it with
    // accept.
    if (AddBtn->text() == QLatin1String("Edit"))
        accept();
}

void frmAddIPAddr::ExitBtn_Click()
{
    // Leaving by Exit always reports that nothing was stored.
    m_stored = false;
    QDialog::reject();
}
