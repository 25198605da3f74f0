/*
 * Builds the reader and laser configuration page, ties its controls to stored parameter keys, and
 * shows or hides its parts by the scanner's revision and global option flags. A load first sets
 * the scan-rate range from LASERFACETS, then loads the bindings, puts the slider at the loaded
 * rate, and sets visibility. A save saves the bindings and then requires an entry for the last key
 * the revision saves. The laser selection lives in m_laserCfg as a number: button clicks and the
 * custom binding's show write it, and its state and save read it. The Kelt Monitor box stores two
 * network keys with its own, and a user's click on it also updates the option tree.
 */
#include "pages/scanning/frmlaserconfig.h"

#include "common/combohelp.h"
#include "common/pagehost.h"
#include "common/pagewidgets.h"
#include "common/treenodes.h"
#include "common/valuechecks.h"
#include "model/globals.h"
#include "model/numconv.h"
#include "model/optionflags.h"
#include "model/optionlists.h"
#include "pages/scanning/scanrules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

namespace {
const QString kLaserCfg = QStringLiteral("LASERCFG");

// A label of fixed height 255 in the given frame.
QLabel* Caption(QWidget* frame, const char* name, int left, int top, int width, const QString& text)
{
    return MakeControl<QLabel>(frame, name, left, top, width, 255, text);
}

// A centered text box of height 300, read-only when readOnly is set.
QLineEdit* Box(QWidget* frame, const char* name, int left, int top, int width, bool readOnly)
{
    QLineEdit* box = MakeControl<QLineEdit>(frame, name, left, top, width, 300);
    box->setAlignment(Qt::AlignHCenter);
    box->setReadOnly(readOnly);
    return box;
}
} // namespace

frmLaserConfig::frmLaserConfig(QWidget* parent) : PageForm(staticMetaObject, parent)
{
    BuildControls();
    BindValues();
}

void frmLaserConfig::BuildControls()
{
    // Reader information.
    fraScanner = MakeControl<QGroupBox>(this, "fraScanner", 120, 120, 4560, 2400, QStringLiteral("Reader Information"));
    Caption(fraScanner, "lblScanName", 150, 330, 1400, QStringLiteral("Reader Name:"));
    txtScanName = Box(fraScanner, "txtScanName", 1600, 300, 2800, false);
    Caption(fraScanner, "lblScanModel", 150, 690, 1400, QStringLiteral("Reader Model:"));
    txtScanModel = Box(fraScanner, "txtScanModel", 1600, 660, 2800, true);
    Caption(fraScanner, "lblARM", 150, 1050, 4200, QStringLiteral("Ovrin Software Name / Revision"));
    txtARMName = Box(fraScanner, "txtARMName", 150, 1320, 3000, true);
    txtARMRev = Box(fraScanner, "txtARMRev", 3300, 1320, 1100, true);
    Caption(fraScanner, "lblDSP", 150, 1710, 4200, QStringLiteral("Decode Software Name / Revision"));
    txtDSPName = Box(fraScanner, "txtDSPName", 150, 1980, 3000, true);
    txtDSPRev = Box(fraScanner, "txtDSPRev", 3300, 1980, 1100, true);

    // Configuration options: lasers, scan rate, trigger-controlled laser.
    fraConfigOptions = MakeControl<QGroupBox>(this, "fraConfigOptions", 4800, 120, 4680, 3900,
                                              QStringLiteral("Configuration Options"));
    fraLasers = MakeControl<QGroupBox>(fraConfigOptions, "fraLasers", 150, 300, 4380, 1400,
                                       QStringLiteral("Laser Configuration"));
    const QString lasers[] = {QStringLiteral("Toggle (Near/Far)"), QStringLiteral("Near (Lasers 1 and 2)"),
                              QStringLiteral("Far (Lasers 3 and 4)")};
    for (int i = 0; i < 3; ++i) {
        // Buttons optLaserCfg(0) to optLaserCfg(2), with tops at 330, 660 and 990. Each click
        // passes its index.
        const QByteArray name = "optLaserCfg(" + QByteArray::number(i) + ')';
        optLaserCfg[i] =
            MakeControl<QRadioButton>(fraLasers, name.constData(), 150, 330 + i * 330, 3600, 255, lasers[i]);
        connect(optLaserCfg[i], &QRadioButton::clicked, this, [this, i] { optLaserCfg_Click(i); });
    }
    // Two labels share one spot; the load shows lblScanRate only when LASERFACETS is exactly "10",
    // and lblScanRate_X for any other value.
    lblScanRate = Caption(fraConfigOptions, "lblScanRate", 150, 1880, 2400, QStringLiteral("Scan Rate (700 - 1400):"));
    lblScanRate_X =
        Caption(fraConfigOptions, "lblScanRate_X", 150, 1880, 2400, QStringLiteral("Scan Rate (700 - 1120):"));
    lblScanRate_X->hide();
    // The rate box is read-only; its text comes from the binding or from the slider's handler.
    txtScanRate = Box(fraConfigOptions, "txtScanRate", 2700, 1850, 800, true);
    vscScanRate = MakeControl<QScrollBar>(fraConfigOptions, "vscScanRate", 3800, 1800, 300, 1150);
    vscScanRate->setOrientation(Qt::Vertical);
    vscScanRate->setInvertedAppearance(true); // the lowest rate at the top
    // A starting range and value only; each load replaces the range with the one for the stored
    // facets.
    vscScanRate->setRange(700, 1400);
    vscScanRate->setSingleStep(10);
    vscScanRate->setPageStep(10);
    vscScanRate->setValue(1100);
    lblScanRateNote = MakeControl<QLabel>(fraConfigOptions, "lblScanRateNote", 150, 2230, 3550, 800);
    lblScanRateNote->setWordWrap(true);
    lblScanRateNote->setText(QStringLiteral(
        "NOTE: Modifying the scan rate from the factory settings can adversely affect the Ovrin's performance."));
    fraLaserConfig = MakeControl<QGroupBox>(fraConfigOptions, "fraLaserConfig", 150, 3050, 4380, 700,
                                            QStringLiteral("Laser Configuration"));
    chkTrigControlledLaser = MakeControl<QCheckBox>(fraLaserConfig, "chkTrigControlledLaser", 150, 330, 4000, 255,
                                                    QStringLiteral("Enable Trigger or Tach Controlled Laser"));

    // Control panel.
    frmControlPanel =
        MakeControl<QGroupBox>(this, "frmControlPanel", 120, 2640, 4560, 1200, QStringLiteral("Control Panel Options"));
    chkControlButtons = MakeControl<QCheckBox>(frmControlPanel, "chkControlButtons", 150, 330, 4200, 255,
                                               QStringLiteral("Enable Ovrin Control Panel Buttons"));
    cboTstButtonConfig = MakeControl<QComboBox>(frmControlPanel, "cboTstButtonConfig", 150, 720, 4200, 330);

    // Network access.
    frmNetAccess =
        MakeControl<QGroupBox>(this, "frmNetAccess", 120, 3960, 4560, 1200, QStringLiteral("Network Access Options"));
    // The password is shown masked.
    txtNetPassword = MakeControl<QLineEdit>(frmNetAccess, "txtNetPassword", 150, 330, 2400, 300);
    txtNetPassword->setEchoMode(QLineEdit::Password);
    cboNetAccess = MakeControl<QComboBox>(frmNetAccess, "cboNetAccess", 150, 720, 4200, 330);

    chkKeltMonitorConfig = MakeControl<QCheckBox>(this, "chkKeltMonitorConfig", 4920, 4200, 4000, 255,
                                                  QStringLiteral("Collect Kelt Monitor Statistics"));

    FillComboFromList(cboNetAccess, gNetPasswordModes);
    FillComboFromList(cboTstButtonConfig, gButtonFunctions);

    // Typing limits; a longer stored name is shown and kept whole.
    LimitTyping(txtScanName, 16);
    LimitTyping(txtARMRev, 3);
    LimitTyping(txtDSPName, 16);
    LimitTyping(txtDSPRev, 3);
    LimitTyping(txtScanRate, 4);
    LimitTyping(txtNetPassword);

    // clicked fires on a user's click but not when the code sets the check state, so a binding
    // load does not run this handler.
    connect(vscScanRate, &QScrollBar::valueChanged, this, [this] { vscScanRate_Change(); });
    connect(chkKeltMonitorConfig, &QCheckBox::clicked, this, [this] { chkKeltMonitorConfig_Click(); });
}

void frmLaserConfig::BindValues()
{
    // from(rev) makes a test that reads the revision each time it is called. The same test serves
    // as both arguments of When.
    const auto from = [this](double rev) { return [this, rev] { return Revision() >= rev; }; };
    BindText(txtARMName, QStringLiteral("SCANARMNAME"));
    BindText(txtARMRev, QStringLiteral("SCANARMREV"));
    BindText(txtScanName, QStringLiteral("SCANNAME"));
    BindText(txtScanModel, QStringLiteral("SCANMODEL"));
    BindText(txtDSPRev, QStringLiteral("SCANDSPREV"));
    BindText(txtDSPName, QStringLiteral("SCANDSPNAME"));
    // Check states 0 clear, 1 ticked, 2 grayed.
    BindCheck(chkControlButtons, QStringLiteral("SCANBUTTONS"), Rule::ThreeState());
    BindText(txtScanRate, QStringLiteral("LASERMTRSPD"));
    BindCheck(chkTrigControlledLaser, QStringLiteral("LASERTRIG"), Rule::ThreeState());
    // The Kelt Monitor switch: the user's click also hands net host port 2
    // over at once (grayed counts as clear).
    const auto kelt = [this] { return KeltMonitorSwitch(chkKeltMonitorConfig->checkState() == Qt::Checked); };
    BindCheck(chkKeltMonitorConfig, QStringLiteral("SYSKMCONFIG"), Rule::ThreeState())
        .AlsoStores(QStringLiteral("NETHOSTTYPE2"), [kelt] { return kelt().hostType2; })
        .AlsoStores(QStringLiteral("MSG3FORMAT"), [kelt] { return kelt().msg3Format; });
    // List indexes: -1 selects nothing; a text that is no number fails the load.
    BindCombo(cboNetAccess, QStringLiteral("SYSPASSENAB"), Rule::Index(ComboRule::WholeIndex)).When(from(30), from(30));
    // The password in the connected scanner's form: rotated from revision 40.
    BindText(
        txtNetPassword, QStringLiteral("SYSPASSWORD"),
        Rule::Converted([](const QString& t) { return std::optional<QString>(gFwRev40 ? EncodeSysPassword(t) : t); },
                        [](const QString& s) { return gFwRev40 ? DecodeSysPassword(s) : s; }))
        .When(from(30), from(30));
    // The test-button list exists from revision 40, and the load hides the list below it.
    BindCombo(cboTstButtonConfig, QStringLiteral("SCANTBUTCFG"), Rule::Index(ComboRule::WholeIndex))
        .When(from(40), from(40));
    // The laser selection: any number is kept; 15, 3 and 12 show their button.
    BindCustom(kLaserCfg, {.show =
                               [this](const QString& stored) {
                                   // A text LaserCfgOfText rejects fails the show and leaves
                                   // m_laserCfg unchanged.
                                   const auto cfg = LaserCfgOfText(stored);
                                   if (!cfg)
                                       return false;
                                   m_laserCfg = *cfg;
                                   // A number with no button still goes to m_laserCfg, and
                                   // ShowLaserOption clears all three buttons for it.
                                   ShowLaserOption(LaserOptionOfMask(*cfg));
                                   return true;
                               },
                           .state = [this] { return QString::number(m_laserCfg); },
                           .save = [this] { return std::optional<QString>(QString::number(m_laserCfg)); },
                           .watched = {optLaserCfg[0], optLaserCfg[1], optLaserCfg[2]}});
}

double frmLaserConfig::Revision() const { return LeadingNumber(StoredValue(QStringLiteral("SCANARMREV"))); }

bool frmLaserConfig::DoLoadFormValues()
{
    // The laser buttons can be changed only in advanced mode.
    OnSetupModeChanged(pageHost()->IsAdvancedMode());
    fraLaserConfig->setVisible(gOptLaserConfig);
    fraConfigOptions->setVisible(gOptConfigOptions);

    // The range of the scan rate comes first, wherever LASERFACETS stands in
    // the set, so that the rate is checked against its own range.
    const QString facets = StoredValue(QStringLiteral("LASERFACETS"));
    const ScanRateRange range = ScanRateRangeFor(facets);
    // Only the exact text "10" counts. "10.0" or an empty value shows the 700 to 1120 label.
    const bool ten = facets == QLatin1String("10");
    lblScanRate->setVisible(ten);
    lblScanRate_X->setVisible(!ten);
    vscScanRate->setRange(range.min, range.max); // no box update while loading

    if (!LoadBindings())
        return false;
    // The bindings' shown state is taken before the slider step, which can only make the result
    // worse.
    bool ok = AllBindingsShown();

    const auto value = ScanRateValue(txtScanRate->text());
    // SetSliderInRange runs whenever the rate parses, even after a failed show. An unparsable rate
    // or a rejected slider position fails the load.
    ok = value && SetSliderInRange(vscScanRate, *value) && ok;

    const double rev = Revision();
    // The password box is editable only when the firmware revision is known.
    txtNetPassword->setEnabled(gFwRevKnown);
    // Visibility uses the revision of the set just loaded: network access from 30, the test button
    // from 40.
    frmNetAccess->setVisible(rev >= 30);
    cboTstButtonConfig->setVisible(rev >= 40);
    chkKeltMonitorConfig->setVisible(gFwRev42);
    return ok;
}

bool frmLaserConfig::DoSaveFormValues()
{
    bool ok = SaveBindings();
    // The last value the revision saves must have its entry: a set without
    // it fails the save (the unload then asks to retry).
    const double rev = Revision();
    // At revision 35 only SYSPASSWORD must be present in gParams; below 30 no entry is required.
    if (rev >= 40)
        ok = !ParamIndexes(QStringLiteral("SCANTBUTCFG"), gParams).isEmpty() && ok;
    else if (rev >= 30)
        ok = !ParamIndexes(QStringLiteral("SYSPASSWORD"), gParams).isEmpty() && ok;
    return ok;
}

void frmLaserConfig::ShowLaserOption(int index)
{
    // An exclusive group cannot clear its last button: lift the rule meanwhile.
    for (QRadioButton* o : optLaserCfg)
        o->setAutoExclusive(false);
    // An index outside 0 to 2, such as one LaserOptionOfMask gives for an unlisted number, leaves
    // all three cleared.
    for (int i = 0; i < 3; ++i)
        optLaserCfg[i]->setChecked(i == index);
    for (QRadioButton* o : optLaserCfg)
        o->setAutoExclusive(true);
}

// A click replaces any stored number, including one no button showed, with that button's number.
void frmLaserConfig::optLaserCfg_Click(int index) { m_laserCfg = LaserMaskOfOption(index); }

void frmLaserConfig::vscScanRate_Change()
{
    // A load puts the bar at the box's stored rate and leaves the box as stored.
    if (!Loading())
        txtScanRate->setText(ScanRateText(vscScanRate->value()));
}

void frmLaserConfig::chkKeltMonitorConfig_Click()
{
    // The node follows the user's click on a box that showed its stored
    // value, also when another step of the load failed; a load that changes
    // the box moves nothing. (The switch's binding stores the network
    // settings the click implies.)
    const QString kSwitch = QStringLiteral("SYSKMCONFIG");
    // Also skipped when SYSKMCONFIG's stored value was not shown on the box.
    if (Loading() || !WasShown(kSwitch))
        return;
    const bool on = chkKeltMonitorConfig->checkState() == Qt::Checked; // grayed counts as clear
    // Shows or hides the Kelt Monitor node in the host's option tree.
    ShowKeltMonitorNode(pageHost()->OptionTree(), on);
}

// Called at each load with the host's current mode; it only enables or disables the buttons and
// never changes their checks.
void frmLaserConfig::OnSetupModeChanged(bool advanced)
{
    for (QRadioButton* o : optLaserCfg)
        o->setEnabled(advanced);
}
