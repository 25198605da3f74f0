// Rules of the tracking, code-reconstruction and laser pages as plain
// functions of texts and numbers; no widgets.
#pragma once

#include <QString>
#include <optional>

// ---------------------------------------------------------------- number texts

// "#0" (decimals 0), "#0.0" (1), "#0.00" (2): the whole text read as a number
// and written with at least one integer digit and exactly that many decimals,
// rounded on its decimal digits, halves away from zero; a text that is no
// number comes back unchanged.
QString FormatDecimals(const QString& text, int decimals);
// The whole text is a number without a fraction; no value when it is no number.
std::optional<bool> IsWholeText(const QString& text);
// A number in its shortest plain decimal form (8, 8.5, 12.25).
QString InDecimal(double v);

// ---------------------------------------------------------------- tracking

// Frames of the tracking page: shown while tracking is ticked and the
// continuous-trigger note is not.
bool TrackingFramesShown(bool ticked, bool continuousTrigger);

// Pulses per inch as loaded: the slider position (mod 17, not yet checked
// against the slider's range) and, from revision 20, the edit box's text and
// the slider's tool-tip. No value when the stored text is no number.
struct PpiShown {
    int position = 0;
    QString boxText; // from revision 20
    QString toolTip; // from revision 20
};
std::optional<PpiShown> PpiFromStored(const QString& stored, bool rev20);
// Below revision 20: the label under the slider ("8ppi").
QString PpiLabel(int position);
// From revision 20, the user moved the slider to position: the new box text
// (the box's fraction is kept); no value when the box holds no number.
std::optional<QString> PpiBoxAfterSlide(const QString& boxText, int position);
// From revision 20, the box lost the focus: the slider position for its text
// (mod 17); no value when the box holds no number.
std::optional<int> PpiPositionOfBox(const QString& boxText);
// From revision 20, the value stored for the box's text: "#0" when whole,
// else "#0.00"; no value when the box holds no number.
std::optional<QString> PpiToStore(const QString& boxText);

// Speed (source 1, mod 601) or box length (source 2, mod 801) as a slider
// position; no value for another source or a value beyond 32 bits.
std::optional<int> SpeedPosition(const QString& stored, int source);
// What the speed/length label shows for a position: "300fpm", "12.5\"";
// a null text for another source.
QString SpeedLengthText(int source, int position);

// The five inch boxes: from revision 20 "#0" when whole, else "#0.0" (no
// value when the text is no number); below 20 as typed.
std::optional<QString> InchBoxToStore(const QString& text, bool rev20);

// ---------------------------------------------------------------- code reconstruction

// JWBSEARCH as a scroll position 0 to 12 (|n - 12|); no value when it is no
// short whole number or lies outside the scroll bar.
std::optional<int> SearchPosition(const QString& stored);
// The search value a position shows (position 0 shows 3, 12 shows 0).
QString SearchText(int position);
// JWBSEARCH for the search box's text (the box times 4); no value when it is
// no number or beyond the short range.
std::optional<QString> SearchToStore(const QString& boxText);
// The model text begins with "OVRIN-X", case ignored.
bool IsModelX(const QString& model);

// ---------------------------------------------------------------- laser configuration

// Scroll range of the scan rate: 2100 minus the rate, rates 700 to 1400 with
// ten facets, else 700 to 1120.
struct ScanRateRange {
    int min = 700;
    int max = 1400;
};
ScanRateRange ScanRateRangeFor(const QString& facets);
// The scroll value for a stored rate; no value when it is no number.
std::optional<int> ScanRateValue(const QString& rate);
// The rate a scroll value shows.
QString ScanRateText(int value);

// LASERCFG as LaserCfg (the floor of its number); no value when it is no number.
std::optional<int> LaserCfgOfText(const QString& stored);
// The option button of a laser mask: 15 -> 0, 3 -> 1, 12 -> 2, else -1.
int LaserOptionOfMask(int mask);
// The mask of option button 0, 1 or 2.
int LaserMaskOfOption(int index);

// What the Kelt Monitor switch writes into the network settings.
struct KeltMonitorWrites {
    QString hostType2;  // NETHOSTTYPE2
    QString msg3Format; // MSG3FORMAT
};
KeltMonitorWrites KeltMonitorSwitch(bool on);
