/*
 * Builds the Modify page: three word-wrapped labels stacked down a titled page, with the Reset
 * button switched off both when the page is made and each time it is activated.
 */
#include "pages/frmmodify.h"

#include "common/pagehost.h"

#include <QLabel>
#include <QPushButton>

frmModify::frmModify(QWidget* parent)
    : TitledPage(staticMetaObject, QStringLiteral("Modify"), parent, true)
{
    // Each label sits 480 twips from the left and is 7200 wide and 855 high; the tops 720, 1695
    // and 2670 step by 975, which leaves 120 twips between labels.
    auto text = [this](const char* name, const QString& t, int top) {
        auto* l = new QLabel(t, this);
        l->setObjectName(QLatin1String(name));
        l->setWordWrap(true);
        l->setGeometry(TwipsToPx(480), TwipsToPx(top), TwipsToPx(7200), TwipsToPx(855));
        return l;
    };
    lblIntro = text("lblIntro",
                    QStringLiteral("The Quorin software can be used to modify your readers's settings in two ways."),
                    720);
    lblWizard = text("lblWizard",
                     QStringLiteral("Quorin Wizard - Use the Next and Previous buttons to step through the process "
                                    "of completely configuring your reader."),
                     1695);
    lblExplorer = text("lblExplorer",
                       QStringLiteral("Quorin Explorer - Use the Quorin Explorer to quickly access any reader "
                                      "settings."),
                       2670);
    cmdReset->setEnabled(false);
}

void frmModify::OnActivate()
{
    cmdReset->setEnabled(false);
}
