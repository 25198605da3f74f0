#include "pages/frmpassword.h"

#include "common/pagewidgets.h"
#include "common/valuechecks.h"
#include "pages/frmconnection.h"

#include <QLineEdit>
#include <QPushButton>

frmPassword::frmPassword(frmConnection* page) : QDialog(page), m_page(page)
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

void frmPassword::OKButton_Click()
{
    m_answered = true;
    m_page->EnteredPassword = txtPassword->text();
    txtPassword->clear();
    accept();
}

void frmPassword::CancelButton_Click()
{
    m_answered = true;
    m_page->EnteredPassword.clear();
    txtPassword->clear();
    QDialog::reject();
}

void frmPassword::reject()
{
    // Closing the window any other way never hands over an earlier password.
    CancelButton_Click();
}
