/*
 * Builds the JWB page's controls, ties each to a stored parameter key, and loads and saves them
 * through the page's bindings. A load reads the revision from SCANARMREV, sets the skip-scan row,
 * runs the bindings, then fixes the sampling choice by revision; a save only saves the bindings.
 * The search value moves between a read-only box and a vertical scroll bar. m_searchByCode tells a
 * move made by the code from one made by the user, so that only the user's move marks the binding.
 */
#include "pages/scanning/frmjwb.h"

#include "common/pagewidgets.h"
#include "common/valuechecks.h"
#include "model/globals.h"
#include "model/numconv.h"
#include "pages/scanning/scanrules.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

namespace {
// Keys of the two custom bindings: the search position and the sampling frequency.
const QString kSearch = QStringLiteral("JWBSEARCH");
const QString kClock = QStringLiteral("SCANFPGACLK");

// A label of the page's fixed height 255 in the given frame.
QLabel* Caption(QWidget* frame, const char* name, int left, int top, int width, const QString& text)
{
    return MakeControl<QLabel>(frame, name, left, top, width, 255, text);
}
} // namespace

frmJwb::frmJwb(QWidget* parent) : PageForm(staticMetaObject, parent)
{
    // The controls must exist before BindValues, which takes their pointers.
    BuildControls();
    BindValues();
}

void frmJwb::BuildControls()
{
    // Data filtering, with the bar/space widths and the sampling frequency.
    Frame2 = MakeControl<QGroupBox>(this, "Frame2", 120, 120, 4700, 4950, QStringLiteral("Data Filtering"));
    // The skip-scan row is built hidden; DoLoadFormValues shows all three of its controls only
    // from revision 15.
    lblSkipScan = Caption(Frame2, "lblSkipScan", 150, 330, 1500, QStringLiteral("Scan Filtering "));
    lblSkipScan2 = Caption(Frame2, "lblSkipScan2", 150, 600, 1500, QStringLiteral("(Skip Scans)"));
    SkipScanTxt = MakeControl<QLineEdit>(Frame2, "SkipScanTxt", 3100, 420, 800, 300);
    for (QWidget* w :
         {static_cast<QWidget*>(lblSkipScan), static_cast<QWidget*>(lblSkipScan2), static_cast<QWidget*>(SkipScanTxt)})
        w->hide();
    Caption(Frame2, "lblMinTrans", 150, 930, 2800, QStringLiteral("Minimum Number of Transitions"));
    MinNumTransTxt = MakeControl<QLineEdit>(Frame2, "MinNumTransTxt", 3100, 900, 800, 300);

    Frame3 =
        MakeControl<QGroupBox>(Frame2, "Frame3", 150, 1350, 4400, 2200, QStringLiteral("Bar Space Widths (counts)"));
    // Fills elements 1 to 4 of MinWidthTxt and MaxWidthTxt, leaving element 0 null.
    for (int n = 1; n <= 4; ++n) {
        // Rows lie 450 apart: laser 1 at 330, laser 4 at 1680. Each box sits 30 above its
        // caption's top.
        const int top = 330 + (n - 1) * 450;
        Caption(Frame3, Element("lblLaser", n).constData(), 150, top, 1000, QStringLiteral("Laser #%1").arg(n));
        Caption(Frame3, Element("lblMin", n).constData(), 1200, top, 500, QStringLiteral("Min."));
        MinWidthTxt[n] =
            MakeControl<QLineEdit>(Frame3, Element("MinWidthTxt", n).constData(), 1750, top - 30, 800, 300);
        Caption(Frame3, Element("lblMax", n).constData(), 2700, top, 500, QStringLiteral("Max."));
        MaxWidthTxt[n] =
            MakeControl<QLineEdit>(Frame3, Element("MaxWidthTxt", n).constData(), 3250, top - 30, 800, 300);
    }

    frmDataSampling =
        MakeControl<QGroupBox>(Frame2, "frmDataSampling", 150, 3650, 4400, 1100, QStringLiteral("Sampling Frequency"));
    OptDataSampling[0] = MakeControl<QRadioButton>(frmDataSampling, "OptDataSampling(0)", 150, 330, 3000, 255,
                                                   QStringLiteral("Standard (80 Mhz)"));
    OptDataSampling[1] = MakeControl<QRadioButton>(frmDataSampling, "OptDataSampling(1)", 150, 690, 3000, 255,
                                                   QStringLiteral("Enhanced (100 Mhz)"));

    // JWB settings.
    JWBFrame1 = MakeControl<QGroupBox>(this, "JWBFrame1", 4920, 120, 4560, 3300, QStringLiteral("JWB Settings"));
    JWBEnableChk =
        MakeControl<QCheckBox>(JWBFrame1, "JWBEnableChk", 150, 330, 2500, 255, QStringLiteral("JWB Enabled"));
    // Row tops 360 apart, shared by the left and the right column of this frame.
    const int rows[] = {750, 1110, 1470, 1830, 2190};
    Caption(JWBFrame1, "lblRatio", 150, rows[0], 1200, QStringLiteral("Overlay Ratio"));
    JWBRatioTxt = MakeControl<QLineEdit>(JWBFrame1, "JWBRatioTxt", 1450, rows[0] - 30, 700, 300);
    Caption(JWBFrame1, "lblWin", 150, rows[1], 1200, QStringLiteral("Win."));
    JWBWinTxt = MakeControl<QLineEdit>(JWBFrame1, "JWBWinTxt", 1450, rows[1] - 30, 700, 300);
    Caption(JWBFrame1, "lblPairs", 150, rows[2], 1200, QStringLiteral("Pairs"));
    PairsTxt = MakeControl<QLineEdit>(JWBFrame1, "PairsTxt", 1450, rows[2] - 30, 700, 300);
    Caption(JWBFrame1, "lblChange", 150, rows[3], 1200, QStringLiteral("Change"));
    ChangeTxt = MakeControl<QLineEdit>(JWBFrame1, "ChangeTxt", 1450, rows[3] - 30, 700, 300);
    Caption(JWBFrame1, "lblSearch", 150, rows[4], 1200, QStringLiteral("Search"));
    SearchTxt = MakeControl<QLineEdit>(JWBFrame1, "SearchTxt", 1450, rows[4] - 30, 700, 300);
    vscSearch = MakeControl<QScrollBar>(JWBFrame1, "vscSearch", 2160, rows[4] - 120, 240, 480);
    Caption(JWBFrame1, "lblMFac", 2500, rows[0], 1350, QStringLiteral("Ratio M Factor"));
    JWBFmacTxt = MakeControl<QLineEdit>(JWBFrame1, "JWBFmacTxt", 3900, rows[0] - 30, 600, 300);
    Caption(JWBFrame1, "lblRecurse", 2500, rows[1], 1350, QStringLiteral("Max Recurse"));
    JWBRecuseTxt = MakeControl<QLineEdit>(JWBFrame1, "JWBRecuseTxt", 3900, rows[1] - 30, 600, 300);
    Caption(JWBFrame1, "lblKill", 2500, rows[2], 1350, QStringLiteral("Kill Limit"));
    JWBKillTxt = MakeControl<QLineEdit>(JWBFrame1, "JWBKillTxt", 3900, rows[2] - 30, 600, 300);
    Caption(JWBFrame1, "lblOverlay", 2500, rows[3], 1350, QStringLiteral("Overlay"));
    OverLayTxt = MakeControl<QLineEdit>(JWBFrame1, "OverLayTxt", 3900, rows[3] - 30, 600, 300);
    chkOverlay = MakeControl<QCheckBox>(JWBFrame1, "chkOverlay", 150, 2760, 3000, 255,
                                        QStringLiteral("Overlay Recover Enabled"));
    // The search bar has 13 positions, 0 to 12, mapped to text by SearchText.
    vscSearch->setOrientation(Qt::Vertical);
    vscSearch->setRange(0, 12); // 0 at the top shows 3, 12 at the bottom 0
    // The box is read-only: its text comes from ShowSearch or from the scroll bar's handler.
    SearchTxt->setReadOnly(true);

    // Transmit QQ.
    Frame1 = MakeControl<QGroupBox>(this, "Frame1", 4920, 3550, 4560, 1000, QStringLiteral("Transmit QQ"));
    Caption(Frame1, "lblMinQQ", 150, 390, 1400, QStringLiteral("Minimum QQ"));
    JWBClustQQTxt = MakeControl<QLineEdit>(Frame1, "JWBClustQQTxt", 1600, 360, 700, 300);
    Caption(Frame1, "lblMaxQQ", 2450, 390, 1300, QStringLiteral("Maximum QQ"));
    MaxQQTxt = MakeControl<QLineEdit>(Frame1, "MaxQQTxt", 3800, 360, 700, 300);

    // Five typed characters per box (the search box is the page's own).
    for (QLineEdit* box : findChildren<QLineEdit*>()) {
        if (box != SearchTxt)
            LimitTyping(box, 5);
    }
    LimitTyping(SearchTxt, 4);

    // The handler runs on every value change, whether the user or the code moved the bar.
    connect(vscSearch, &QScrollBar::valueChanged, this, [this] { vscSearch_Change(); });
}

void frmJwb::BindValues()
{
    // Evaluated when the binding asks, so it tests the revision of the set loaded at that time.
    const auto rev15 = [this] { return Revision() >= 15; };
    BindCheck(JWBEnableChk, QStringLiteral("JWBENABLE"), Rule::Exactly());
    BindCheck(chkOverlay, QStringLiteral("JWBRECOVER"), Rule::Exactly());
    // Keys JWBMINBAR1 to JWBMINBAR4, then JWBMAXBAR1 to JWBMAXBAR4, one per laser.
    for (int n = 1; n <= 4; ++n)
        BindText(MinWidthTxt[n], QStringLiteral("JWBMINBAR%1").arg(n));
    for (int n = 1; n <= 4; ++n)
        BindText(MaxWidthTxt[n], QStringLiteral("JWBMAXBAR%1").arg(n));
    BindText(MinNumTransTxt, QStringLiteral("JWBMINTRANS"));
    // Saved also while the model disables the box.
    BindText(SkipScanTxt, QStringLiteral("JWBSKIP")).When(rev15, rev15);
    BindText(JWBWinTxt, QStringLiteral("JWBWIN"));
    BindText(JWBClustQQTxt, QStringLiteral("JWBCLUSTQQ"));
    BindText(JWBRatioTxt, QStringLiteral("JWBRATIO"));
    BindText(JWBFmacTxt, QStringLiteral("JWBMFAC"));
    BindText(JWBKillTxt, QStringLiteral("JWBKILL"));
    BindText(JWBRecuseTxt, QStringLiteral("JWBRECURSE"));
    BindText(OverLayTxt, QStringLiteral("JWBOVERLAY"));
    BindText(PairsTxt, QStringLiteral("JWBPAIRS"));
    BindText(MaxQQTxt, QStringLiteral("JWBMAXQQ"));
    BindText(ChangeTxt, QStringLiteral("JWBCHANGE"));
    // The sampling frequency: the scanner's choice from revision 40.
    const auto rev40 = [this] { return Revision() >= 40; };
    BindCustom(kClock, {.show =
                            [this](const QString& stored) {
                                // Only the exact text "100" picks Enhanced; any other stored text,
                                // empty included, picks Standard.
                                OptDataSampling[stored == QLatin1String("100") ? 1 : 0]->setChecked(true);
                                return true;
                            },
                        .state = [this] { return QString::number(ClockOption()); },
                        .save =
                            [this] {
                                // The save writes one of two texts only. A stored "90" shows as
                                // Standard and is saved back as "80".
                                return std::optional<QString>(ClockOption() == 1 ? QStringLiteral("100")
                                                                                 : QStringLiteral("80"));
                            },
                        .watched = {OptDataSampling[0], OptDataSampling[1]}})
        .When(rev40, rev40);
    // The search: the box shows the stored text until the scroll bar takes it.
    m_search = BindCustom(kSearch, {.show = [this](const QString& stored) { return ShowSearch(stored); },
                                    .state = [this] { return QString::number(vscSearch->value()); },
                                    .save = [this] { return SearchToStore(SearchTxt->text()); },
                                    .userValueReplaces = true});
}

// 0 for Standard, 1 for Enhanced.
int frmJwb::ClockOption() const { return OptDataSampling[1]->isChecked() ? 1 : 0; }

bool frmJwb::ShowSearch(const QString& stored)
{
    // The stored text goes in first, so when the bar has no position for it the box still shows
    // it.
    SearchTxt->setText(stored);
    const auto position = SearchPosition(stored);
    if (!position)
        return false;
    // Raised around the code's own bar move, so vscSearch_Change does not treat that move as the
    // user's.
    m_searchByCode = true;
    SetSliderInRange(vscSearch, *position);
    m_searchByCode = false;
    // With a position found, the box shows that position's text and no longer the stored text.
    SearchTxt->setText(SearchText(*position));
    return true;
}

// The leading number of the stored ARM revision, re-read on each call.
double frmJwb::Revision() const { return LeadingNumber(StoredValue(QStringLiteral("SCANARMREV"))); }

bool frmJwb::DoLoadFormValues()
{
    const double rev = Revision();
    // The skip box is disabled for the model IsModelX reports and enabled for any other.
    SkipScanTxt->setEnabled(!IsModelX(StoredValue(QStringLiteral("SCANMODEL"))));
    for (QWidget* w :
         {static_cast<QWidget*>(lblSkipScan), static_cast<QWidget*>(lblSkipScan2), static_cast<QWidget*>(SkipScanTxt)})
        w->setVisible(rev >= 15);

    // A failed binding load returns at once, before the sampling controls are set.
    if (!LoadBindings())
        return false;

    // Sampling frequency: the scanner's choice from revision 40; below it the
    // standard one, fixed.
    const bool rev40 = rev >= 40;
    // Below revision 40 the group and both buttons are disabled, and Standard is checked whatever
    // the stored value says.
    frmDataSampling->setEnabled(rev40);
    for (QRadioButton* o : OptDataSampling)
        o->setEnabled(rev40);
    // The group is only shown here, never hidden.
    if (rev40)
        frmDataSampling->show();
    else
        OptDataSampling[0]->setChecked(true);
    // Even when every binding loaded, a binding whose show failed, such as a search with no bar
    // position, makes the load false.
    return AllBindingsShown();
}

bool frmJwb::DoSaveFormValues() { return SaveBindings(); }

void frmJwb::vscSearch_Change()
{
    // The box follows the bar on every change, including the move made inside ShowSearch.
    SearchTxt->setText(SearchText(vscSearch->value()));
    if (!m_searchByCode)
        m_search.NoteAct(); // a position the stored value did not map to replaces it
}
