#include "pages/frmpassword.h"

#include "common/pagewidgets.h"
#include "common/valuechecks.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <utility>

frmPassword::frmPassword(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPassword"));
    setWindowTitle(QStringLiteral("Enter Password"));
    setModal(true);
    setFixedSize(TwipsToPx(3840), TwipsToPx(1500));
    txtPassword = MakeControl<QLineEdit>(this, "txtPassword", 240, 240, 3360, 315);
    // One "*" per character, never the text; the style's own mark differs.
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    OKButton = MakeControl<QPushButton>(this, "OKButton", 600, 840, 1200, 375, QStringLiteral("OK"));
    CancelButton = MakeControl<QPushButton>(this, "CancelButton", 2040, 840, 1200, 375, QStringLiteral("Cancel"));
    OKButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);
    LimitTyping(txtPassword); // what the box holds is what the login sends
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(txtPassword, &QLineEdit::returnPressed, this, [this] { OKButton_Click(); });
}

void frmPassword::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    txtPassword->clear();
    txtPassword->setFocus();
}

QString frmPassword::Ask(QWidget* parent)
{
    QPointer<frmPassword> dlg = new frmPassword(parent);
    dlg->exec();
    if (!dlg)
        return {};
    // The typed text goes back to the login and is not kept in the dialog.
    QString typed = std::move(dlg->m_entered);
    delete dlg.data();
    return typed;
}

void frmPassword::OKButton_Click()
{
    m_entered = txtPassword->text();
    txtPassword->clear();
    accept();
}

void frmPassword::CancelButton_Click()
{
    m_entered.clear();
    txtPassword->clear();
    QDialog::reject();
}

void frmPassword::reject()
{
    // Closing the window any other way never hands over an earlier password.
    CancelButton_Click();
}
