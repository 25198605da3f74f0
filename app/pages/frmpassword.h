// "Enter Password": the scanner's login dialog. OK (or Enter in the box)
// hands the typed text back to the caller; Cancel, Escape and the window's
// close box hand back the empty text, which gives the login up.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmPassword : public QDialog {
    Q_OBJECT
public:
    explicit frmPassword(QWidget* parent);

    // Shows a new dialog modally and returns what it handed back; the empty
    // text also when parent went away while the dialog was open.
    static QString Ask(QWidget* parent);

    QLineEdit* txtPassword = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    void OKButton_Click();
    void CancelButton_Click();
    // The text of the last closing: typed on OK, empty otherwise.
    QString Entered() const { return m_entered; }

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override; // Escape and the close box: Cancel

private:
    QString m_entered;
};
