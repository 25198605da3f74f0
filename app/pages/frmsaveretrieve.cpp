/*
 * Builds the Save/Retrieve Settings page as four captionless frames stacked down the page, each
 * with a word-wrapped explanation on the left and one or two buttons on the right. Two local
 * helpers do the layout in twips converted to pixels. The constructor wires each button straight
 * to one command: scanner save and retrieve, disk save and load, base backup and restore, or the
 * host's default load. Activating the page switches Next and Reset off.
 */
#include "pages/frmsaveretrieve.h"

#include "common/pagehost.h"
#include "connection/filecommands.h"
#include "connection/scannercommands.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {
// One frame without a caption: the explanation on the left, its buttons on the right.
QGroupBox* makeFrame(QWidget* page, const char* name, int top, const QString& text, QLabel*& label)
{
    auto* frame = new QGroupBox(page);
    frame->setObjectName(QLatin1String(name));
    // A frame is 7800 twips wide and 1215 high; the tops 720, 2055, 3390 and 4725 step by 1335,
    // which leaves 120 twips between frames.
    frame->setGeometry(TwipsToPx(240), TwipsToPx(top), TwipsToPx(7800), TwipsToPx(1215));
    // The label goes back through the reference so the constructor can keep it in its own member;
    // it is a child of the frame.
    label = new QLabel(text, frame);
    label->setWordWrap(true);
    // The label ends at 5280 twips, clear of the buttons, which start at 5520.
    label->setGeometry(TwipsToPx(120), TwipsToPx(120), TwipsToPx(5160), TwipsToPx(975));
    return frame;
}

QPushButton* makeButton(QGroupBox* frame, const char* name, const QString& caption, int row)
{
    auto* b = new QPushButton(caption, frame);
    b->setObjectName(QLatin1String(name));
    // Rows step by 495 twips: row 0 spans 180 to 585 and row 1 spans 675 to 1080, both inside the
    // frame's 1215 height.
    b->setGeometry(TwipsToPx(5520), TwipsToPx(180 + row * 495), TwipsToPx(2040), TwipsToPx(405));
    return b;
}
} // namespace

frmSaveRetrieve::frmSaveRetrieve(QWidget* parent)
    : TitledPage(staticMetaObject, QStringLiteral("Save/Retrieve Settings"), parent)
{
    fraScanner = makeFrame(this, "fraScanner", 720,
                           QStringLiteral("Use these buttons to save your changes to the Ovrin or to retrieve the "
                                          "Ovrin's current configuration so that you can view and alter the reader's "
                                          "settings."),
                           lblScanner);
    cmdSaveScanner = makeButton(fraScanner, "cmdSaveScanner", QStringLiteral("Save to Ovrin"), 0);
    cmdRetrieveScanner = makeButton(fraScanner, "cmdRetrieveScanner", QStringLiteral("Retrieve from Ovrin"), 1);

    fraDisk = makeFrame(this, "fraDisk", 2055,
                        QStringLiteral("Use these buttons to save your Ovrin's configuration to disk or to retrieve a "
                                       "previously saved configuration from disk."),
                        lblDisk);
    cmdSaveDisk = makeButton(fraDisk, "cmdSaveDisk", QStringLiteral("Save to Disk"), 0);
    cmdRetrieveDisk = makeButton(fraDisk, "cmdRetrieveDisk", QStringLiteral("Retrieve from Disk"), 1);

    fraBase = makeFrame(this, "fraBase", 3390,
                        QStringLiteral("Use these buttons to backup your Ovrin configuration to the wiring base or to "
                                       "restore your Ovrin configuration from the wiring base."),
                        lblBase);
    cmdSaveBase = makeButton(fraBase, "cmdSaveBase", QStringLiteral("Backup to Base"), 0);
    cmdRetrieveBase = makeButton(fraBase, "cmdRetrieveBase", QStringLiteral("Restore from Base"), 1);

    fraDefault = makeFrame(this, "fraDefault", 4725,
                           QStringLiteral("Use this button to default the reader to its original settings."),
                           lblDefault);
    cmdDefault = makeButton(fraDefault, "cmdDefault", QStringLiteral("Default Ovrin"), 0);

    // Each button calls its command and nothing else.
    connect(cmdSaveScanner, &QPushButton::clicked, this, [] { SaveScannerParam(); });
    connect(cmdRetrieveScanner, &QPushButton::clicked, this, [] { LoadScannerParam(); });
    connect(cmdSaveDisk, &QPushButton::clicked, this, [] { SaveParamsToDisk(); });
    connect(cmdRetrieveDisk, &QPushButton::clicked, this, [] { LoadParamsFromDisk(); });
    connect(cmdSaveBase, &QPushButton::clicked, this, [] { BackupToBase(); });
    connect(cmdRetrieveBase, &QPushButton::clicked, this, [] { RestoreFromBase(); });
    // Defaulting goes through the page host, not through a free command function like the other
    // buttons.
    connect(cmdDefault, &QPushButton::clicked, this, [] { pageHost()->LoadScannerDefault(); });
}

void frmSaveRetrieve::OnActivate()
{
    // Both are switched off each time the page is activated; the constructor does not touch them.
    cmdNext->setEnabled(false);
    cmdReset->setEnabled(false);
}
