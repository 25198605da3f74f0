// Page form frmBarcodes ("Bar Code Padding and Stripping"): for each enabled
// code, the padding before and/or after the code and the characters stripped
// from it, edited in the code table and written through the slots' record
// (the code's MASK, PADSTART, PADEND, PADCFG and PADLEN).
#pragma once

#include "common/pageform.h"
#include "model/codetable.h"

#include <QString>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;

// What the padding frame shows for a code in a padding mode.
struct PaddingView {
    bool possible = true;       // MaxLen fits the slider (50): frame and options usable
    bool picture = false;       // BarCodeImg
    bool slider = false;        // BcodeLenSlider
    bool lengthCaption = false; // LengthTxt
    bool header = false;        // txtHeader
    bool trailer = false;       // txtTrailer
    int limit = 0;              // characters the header and trailer boxes take
};
// mode: PadCfg (outside 0 to 3 shows as 0); position: the slider's position.
PaddingView PaddingRules(int mode, int maxLen, int position);
// The slider's minimum for a code (its range is never empty).
int PaddingSliderMinimum(int maxLen);

class frmBarcodes : public PageForm {
    Q_OBJECT
public:
    explicit frmBarcodes(QWidget* parent);
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::IgnoreResult; }

    std::array<int16_t, kCodeSlots> CodeIndex{};

    // The slot of the selected row, -1 without one.
    int ShownSlot() const;
    const PaddingView& View() const { return m_view; }

    void cboAvailableBarcodes_Click();
    void optPadding_Click(int mode);
    void optStripping_Click(int index);
    void BcodeLenSlider_Scroll();

    QGroupBox* fraBarcodes = nullptr;
    QLabel* lblAvailableBarcodes = nullptr;
    QComboBox* cboAvailableBarcodes = nullptr;
    QLabel* TxtBarCodeParam = nullptr;
    QGroupBox* fraPadding = nullptr;
    std::array<QRadioButton*, 4> optPadding{};
    QLineEdit* txtHeader = nullptr;
    QLabel* BarCodeImg = nullptr;
    QLineEdit* txtTrailer = nullptr;
    QSlider* BcodeLenSlider = nullptr;
    QLabel* LengthTxt = nullptr;
    QGroupBox* fraCharacterStripping = nullptr;
    std::array<QRadioButton*, 2> optStripping{};
    QLineEdit* txtStripping = nullptr;
    QLabel* lblMisc1 = nullptr;
    QLabel* lblMisc2 = nullptr;

protected:
    bool DoLoadFormValues() override;
    bool DoSaveFormValues() override;
    void OnActivated() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void ShowSelectedCode();
    void ApplyView(int mode);
    void ShowStripping(bool shown);
    void UpdateLengthCaption();
    // The user acted on a field (SlotField) of the shown code, not the page
    // showing it.
    void NoteFieldAct(int field);

    int m_rows = 0;
    bool m_showing = false; // controls set by the page, not by the user
    PaddingView m_view;
};
