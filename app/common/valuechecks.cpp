#include "common/valuechecks.h"

#include "common/dialogs.h"
#include "model/numconv.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QUrl>

int16_t GetCheckedIndex(const QList<QAbstractButton*>& buttons)
{
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i] && buttons[i]->isChecked())
            return static_cast<int16_t>(i);
    }
    return 0;
}

bool CheckRange(const QString& text, double min, double max)
{
    const double v = LeadingNumber(text);
    if (v < min || v > max) {
        MsgBox(text + QStringLiteral(" is out of range."), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("Error"));
        return false;
    }
    return true;
}

QString KeepChars(const QString& text, uint8_t lo, uint8_t hi)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u <= 0xFF && u >= lo && u <= hi)
            out.append(c);
    }
    return out;
}

bool ShowHelpTopic(QWidget* owner, const QString& helpFile, int context)
{
    Q_UNUSED(owner);
    Q_UNUSED(context); // the viewer opens the file at its start page
    return QDesktopServices::openUrl(QUrl::fromLocalFile(helpFile));
}
