// The page toolkit: bindings (also those a page makes while it loads), the
// guard, typing limits, sliders, control-key escapes and the bit
// helpers.
#include "common/controlkeys.h"
#include "common/pageform.h"
#include "common/pagewidgets.h"
#include "common/valuechecks.h"
#include "model/globals.h"
#include "model/numconv.h"
#include "page_fixture.h"
#include "paramset_fill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

namespace {
// One control of each binding kind.
class BoundPage : public PageForm {
public:
    explicit BoundPage(QWidget* parent) : PageForm(QStringLiteral("frmBound"), parent)
    {
        txt = MakeControl<QLineEdit>(this, "txtText", 120, 120, 1200, 285);
        cbo = MakeControl<QComboBox>(this, "cboExact", 120, 480, 1200, 315);
        cboMod = MakeControl<QComboBox>(this, "cboMod", 120, 840, 1200, 315);
        cboVal = MakeControl<QComboBox>(this, "cboValues", 120, 1200, 1200, 315);
        chk = MakeControl<QCheckBox>(this, "chkWhole", 120, 1560, 1200, 255, QStringLiteral("Whole"));
        chkBit2 = MakeControl<QCheckBox>(this, "chkBit2", 120, 1920, 1200, 255, QStringLiteral("Bit 2"));
        chkBit8 = MakeControl<QCheckBox>(this, "chkBit8", 120, 2280, 1200, 255, QStringLiteral("Bit 8"));
        // The limit of four characters applies only to typing: a longer stored text still loads
        // whole and can be shortened, as the long-text test shows.
        LimitTyping(txt, 4);
        // Both index-bound boxes get the same three items, so only their rule differs: a stored
        // "4" shows index 1 under Modulo (4 mod 3), while Exact cannot show an index past 2.
        for (QComboBox* c : {cbo, cboMod})
            c->addItems({"zero", "one", "two"});
        cboVal->addItems({"300", "9600", "19200"});
        BindText(txt, "PTEXT");
        BindCombo(cbo, "PEXACT", Rule::Index(ComboRule::Exact));
        BindCombo(cboMod, "PMOD", Rule::Index(ComboRule::Modulo));
        // The item list maps each shown item to the value stored for it, so a stored value outside
        // the list, such as "1200", is left unshown.
        BindCombo(cboVal, "PVALUES", Rule::ItemValues({"300", "9600", "19200"}));
        BindCheck(chk, "PWHOLE");
        // Both check boxes share PBITS and each owns one mask bit. The default stored 5 has bits 1
        // and 4, so neither box starts checked, and checking both stores 5 | 2 | 8 = 15.
        BindCheck(chkBit2, "PBITS", Rule::Bits(0x02));
        BindCheck(chkBit8, "PBITS", Rule::Bits(0x08));
    }
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::AskRetry; }

    QLineEdit* txt;
    QComboBox *cbo, *cboMod, *cboVal;
    QCheckBox *chk, *chkBit2, *chkBit8;

protected:
    // The load's result is LoadBindings' alone, so a value a control cannot show does not fail the
    // load; only an empty working set does.
    bool DoLoadFormValues() override { return LoadBindings(); }
    bool DoSaveFormValues() override { return SaveBindings(); }
};

// Starts from the six default entries and replaces the value of each entry whose name an override
// names. An override naming no default entry is ignored, and of two overrides for one name the
// later wins.
void FillBound(QList<QPair<QString, QString>> overrides = {})
{
    QList<QPair<QString, QString>> set = {{"PTEXT", "abcd"},   {"PEXACT", "1"}, {"PMOD", "4"},
                                          {"PVALUES", "9600"}, {"PWHOLE", "1"}, {"PBITS", "5"}};
    for (const auto& o : overrides) {
        for (auto& e : set) {
            if (e.first == o.first)
                e.second = o.second;
        }
    }
    FillSet(gParams, set);
}
} // namespace

class Bindings : public PageTest<BoundPage> {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        // Refilled after the base setup so every test starts from the defaults; tests that need
        // odd values refill on top.
        FillBound();
    }
};

TEST_F(Bindings, LoadShowsEveryKindAndLeavingUntouchedChangesNothing)
{
    // "01" and "05" are odd spellings of numbers the controls can show (index 1 and bits 5); they
    // test that a load alone does not normalise what is stored.
    FillBound({{"PEXACT", "01"}, {"PBITS", "05"}});
    Show();
    EXPECT_EQ(page->txt->text(), "abcd");
    EXPECT_EQ(page->cbo->currentIndex(), 1);
    EXPECT_EQ(page->cboMod->currentIndex(), 1); // 4 mod 3
    EXPECT_EQ(page->cboVal->currentText(), "9600");
    EXPECT_TRUE(page->chk->isChecked());
    EXPECT_FALSE(page->chkBit2->isChecked());
    EXPECT_FALSE(page->chkBit8->isChecked());
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{}); // "01", "05" and "4" stay as stored
}

TEST_F(Bindings, SaveWritesWhatTheUserChanged)
{
    Show();
    struct Case {
        std::function<void(BoundPage*)> edit;
        const char* name;
        const char* stored;
    } cases[] = {
        {[](BoundPage* p) { p->txt->setText("xy"); }, "PTEXT", "xy"},
        {[](BoundPage* p) { p->cbo->setCurrentIndex(2); }, "PEXACT", "2"},
        {[](BoundPage* p) { p->cboMod->setCurrentIndex(0); }, "PMOD", "0"},
        {[](BoundPage* p) { p->cboVal->setCurrentIndex(2); }, "PVALUES", "19200"},
        {[](BoundPage* p) { p->chk->setChecked(false); }, "PWHOLE", "0"},
        {[](BoundPage* p) { p->chkBit8->setChecked(true); }, "PBITS", "13"}, // 5 | 8: bits 1 and 4 kept
    };
    // All six edits come before one Leave, so a single save must write every changed binding at
    // once.
    for (const Case& c : cases)
        c.edit(page);
    ASSERT_TRUE(Leave());
    for (const Case& c : cases)
        EXPECT_EQ(Param(c.name), c.stored) << c.name;
}

TEST_F(Bindings, TheUsersPickOfTheItemAnOddValueIsShownAsIsStored)
{
    // The control ends where the load put it, but the user picked, clicked
    // or typed: the save writes what the control shows.
    struct Case {
        const char* name;
        const char* stored;
        std::function<void(BoundPage*)> act;
        const char* saved;
    } cases[] = {
        {"PEXACT", "01", [](BoundPage* p) { KeyPick(p->cbo, 2); KeyPick(p->cbo, 1); }, "1"},
        {"PMOD", "4", [](BoundPage* p) { KeyPick(p->cboMod, 0); KeyPick(p->cboMod, 1); }, "1"},
        {"PVALUES", "09600", [](BoundPage* p) { KeyPick(p->cboVal, 2); KeyPick(p->cboVal, 1); }, "9600"},
        {"PWHOLE", "1.0", [](BoundPage* p) { UserClick(p->chk); UserClick(p->chk); }, "1"},
        {"PBITS", "05", [](BoundPage* p) { UserClick(p->chkBit2); UserClick(p->chkBit2); }, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.stored);
        // The page of the former case is deleted so each case loads a fresh page against the
        // refilled set.
        delete page.data();
        FillBound({{c.name, c.stored}});
        Show();
        // Checked first, since an odd value the control could not show would take the
        // never-written path instead.
        ASSERT_TRUE(page->WasShown(c.name));
        c.act(page);
        ASSERT_TRUE(Leave());
        // Only the name the user acted on is written, even though its control ends back at the
        // loaded position.
        EXPECT_EQ(ChangedNames(), QStringList{c.name});
        EXPECT_EQ(Param(c.name), c.saved);
        // Saved, the control is untouched again until the user acts anew.
        SetParamValue(c.name, c.stored, gParams);
        ASSERT_TRUE(page->SaveFormValues());
        EXPECT_EQ(Param(c.name), c.stored);
    }
}

TEST_F(Bindings, ANameThatOccursTwiceShowsTheFirstEntryAndASaveWritesEveryEntry)
{
    // The duplicates come after the defaults, so the first "PTEXT" and "PBITS" entries are the
    // ones shown.
    AddEntry(gParams, "PTEXT", "later");
    AddEntry(gParams, "PBITS", "16");
    Show();
    EXPECT_EQ(page->txt->text(), "abcd");
    EXPECT_FALSE(page->chkBit8->isChecked()); // bit 8 of the first entry, "5"
    ExpectLeaveReloadAndSaveChangeNothing();
    // Backspace at the end turns "abcd" into "abc".
    QTest::keyClick(page->txt, Qt::Key_Backspace);
    // Bit 8 goes onto the shown entry's 5, giving 13; both entries get 13, so the later "16" is
    // overwritten, not merged.
    UserClick(page->chkBit8);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(EntryValues(gParams, "PTEXT"), QStringList({"abc", "abc"}));
    EXPECT_EQ(EntryValues(gParams, "PBITS"), QStringList({"13", "13"})); // the bits of the entry shown
}

TEST_F(Bindings, TwoCheckBoxesOfOneValueEachChangeOnlyTheirBit)
{
    Show();
    page->chkBit2->setChecked(true);
    page->chkBit8->setChecked(true);
    ASSERT_TRUE(Leave());
    // 5 | 2 | 8 = 15: each box added its own bit and bits 1 and 4 of the stored 5 stayed.
    EXPECT_EQ(Param("PBITS"), "15");
}

TEST_F(Bindings, AValueAControlCannotShowMarksNothingAndIsNeverWritten)
{
    struct Case {
        const char* name;
        const char* stored;
    } cases[] = {
        {"PEXACT", "7"}, {"PEXACT", "-1"}, {"PVALUES", "1200"}, {"PWHOLE", "abc"}, {"PWHOLE", "2"}, {"PBITS", "x5"},
    };
    for (const Case& c : cases) {
        delete page.data();
        FillBound({{c.name, c.stored}});
        Show();
        // A value a control cannot show leaves the load successful on this page, whose load does
        // not require every binding to be shown.
        EXPECT_TRUE(page->LastLoadSucceeded()) << c.name;
        EXPECT_FALSE(page->WasShown(c.name)) << c.name << "=" << c.stored;
        // The user touches every control; the unshown value still survives.
        page->cbo->setCurrentIndex(0);
        page->cboVal->setCurrentIndex(0);
        page->chk->setChecked(!page->chk->isChecked());
        page->chkBit2->setChecked(!page->chkBit2->isChecked());
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param(c.name), c.stored) << c.name;
    }
}

TEST_F(Bindings, AnEmptyWorkingSetFailsTheLoadAndSavesNothing)
{
    ClearParamSet(gParams);
    // The answer is queued before Show because the failed load raises its dialog during the load.
    dialogs.answer(MsgResult::Ok); // "Error loading values."
    Show();
    EXPECT_FALSE(page->LastLoadSucceeded());
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    // Nothing is shown from an empty set, so the text box stays empty.
    EXPECT_EQ(page->txt->text(), "");
}

TEST_F(Bindings, ALongStoredTextSurvivesTheTypingLimit)
{
    FillBound({{"PTEXT", "abcdefgh"}});
    Show();
    EXPECT_EQ(page->txt->text(), "abcdefgh");
    // Typing cannot lengthen it, but deleting shortens it.
    page->txt->setFocus();
    // The cursor goes to the end so the typed Z and the Backspace act on the last character.
    page->txt->end(false);
    QTest::keyClick(page->txt, Qt::Key_Z);
    EXPECT_EQ(page->txt->text(), "abcdefgh");
    QTest::keyClick(page->txt, Qt::Key_Backspace);
    EXPECT_EQ(page->txt->text(), "abcdefg");
    ASSERT_TRUE(Leave());
    // The save writes the shortened seven characters, not the eight loaded ones.
    EXPECT_EQ(Param("PTEXT"), "abcdefg");
}

TEST(TypingLimit, LimitsTypingOnly)
{
    QLineEdit box;
    // Three characters, with keys limited to the range '0' to '9'.
    LimitTyping(&box, 3, '0', '9');
    box.setText("12345x");
    // setText bypasses the limit, so both the length and the 'x' survive.
    EXPECT_EQ(box.text(), "12345x"); // set by code: whole
    box.end(false);
    QTest::keyClick(&box, Qt::Key_9);
    EXPECT_EQ(box.text(), "12345x");
    box.clear();
    for (Qt::Key k : {Qt::Key_1, Qt::Key_A, Qt::Key_2, Qt::Key_3, Qt::Key_4})
        QTest::keyClick(&box, k);
    // A is refused by the range and 4 by the length, leaving "123".
    EXPECT_EQ(box.text(), "123");
}

namespace {
// A slider bound as a control of the page's own: its position is the stored
// whole number; a move that is not the page's own is the user's.
class SliderPage : public PageForm {
public:
    explicit SliderPage(QWidget* parent) : PageForm(QStringLiteral("frmSlider"), parent)
    {
        sld = MakeControl<QSlider>(this, "sldValue", 120, 120, 1200, 255);
        sld->setRange(0, 10);
        // The returned reference is kept so the slider's handler can mark a user act and a test
        // can force a reload.
        binding = BindCustom(QStringLiteral("PSLIDE"),
                             {.show =
                                  [this](const QString& stored) {
                                      bool number = false;
                                      const int v = stored.toInt(&number);
                                      // byCode is raised only around the load's own slider move,
                                      // so the valueChanged it may emit is not taken for a user
                                      // act.
                                      byCode = true;
                                      // A non-number short-circuits and leaves the slider
                                      // untouched; an out-of-range number is refused, not clamped,
                                      // so "42" is not shown.
                                      const bool shown = number && SetSliderInRange(sld, v);
                                      byCode = false;
                                      return shown;
                                  },
                              .state = [this] { return QString::number(sld->value()); },
                              .save = [this] { return std::optional<QString>(QString::number(sld->value())); },
                              .userValueReplaces = true});
        // Every move not made by the load counts as an act, so moving 5 to 7 and back to 5 still
        // writes the "5" the slider shows instead of the stored "05".
        connect(sld, &QSlider::valueChanged, this, [this] {
            if (!byCode)
                binding.NoteAct();
        });
    }
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::IgnoreResult; }
    QSlider* sld;
    BindingRef binding;

protected:
    // The load fails unless every binding was shown, which is why the unshowable cases answer the
    // "Error loading values." dialog.
    bool DoLoadFormValues() override { return LoadBindings() && AllBindingsShown(); }
    bool DoSaveFormValues() override { return SaveBindings(); }

private:
    bool byCode = false;
};
} // namespace

using CustomBinding = PageTest<SliderPage>;

TEST_F(CustomBinding, TheUsersMoveIsStoredAlsoBackWhereItWasAndReplacesAValueItCouldNotShow)
{
    struct Case {
        const char* stored;
        bool shown;
        std::function<void(SliderPage*)> act;
        const char* saved;
    } cases[] = {
        {"05", true, [](SliderPage*) {}, "05"},                                           // untouched: as stored
        {"05", true, [](SliderPage* p) { p->sld->setValue(7); }, "7"},                    // moved
        {"05", true, [](SliderPage* p) { p->sld->setValue(7); p->sld->setValue(5); }, "5"}, // moved back
        {"42", false, [](SliderPage*) {}, "42"},                                          // cannot show: kept
        {"x", false, [](SliderPage* p) { p->sld->setValue(3); }, "3"},                    // the user's value replaces it
        {"05", true, [](SliderPage* p) { p->sld->setValue(7); p->binding.Reload(); }, "05"}, // reloaded: act forgotten
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + c.saved);
        delete page.data();
        FillSet(gParams, {{"PSLIDE", c.stored}});
        if (!c.shown)
            dialogs.answer(MsgResult::Ok); // "Error loading values."
        Show();
        EXPECT_EQ(page->WasShown("PSLIDE"), c.shown);
        c.act(page);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("PSLIDE"), c.saved);
    }
}

namespace {
// A box bound, at each load, to every entry of PROW it finds in the set, in
// set order: of a name that occurs twice the later entry is what it shows.
class RowsPage : public PageForm {
public:
    explicit RowsPage(QWidget* parent) : PageForm(QStringLiteral("frmRows"), parent)
    {
        box = MakeControl<QLineEdit>(this, "txtRow", 120, 120, 1200, 285);
    }
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::AskRetry; }
    QLineEdit* box;

protected:
    bool DoLoadFormValues() override
    {
        // Entries are scanned in set order, and one binding per PROW entry is made on each load.
        // The bindings all fill the same box, so the later entry's show overwrites the earlier
        // one's.
        for (int i = 0; i < gParams.Count; ++i) {
            if (gParams.Names[i] != QLatin1String("PROW"))
                continue;
            BindCustom(QStringLiteral("PROW"), {.show =
                                                    [this](const QString& stored) {
                                                        box->setText(stored);
                                                        return true;
                                                    },
                                                .state = [this] { return box->text(); },
                                                .save = [this] { return std::optional<QString>(box->text()); },
                                                .watched = {box}})
                .ShowsEntry(i);
        }
        const bool ok = LoadBindings();
        CountControlsAsShown();
        return ok;
    }
    bool DoSaveFormValues() override { return SaveBindings(); }
};
} // namespace

using LoadTimeBindings = PageTest<RowsPage>;

TEST_F(LoadTimeBindings, EachLoadMakesItsOwnAndTheLaterEntryOfANameWins)
{
    // Two PROW entries around an unrelated name: the box ends showing "b", the later one.
    FillSet(gParams, {{"PROW", "a"}, {"POTHER", "x"}, {"PROW", "b"}});
    Show();
    EXPECT_EQ(page->box->text(), "b");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(gParams.Values[1], "a"); // untouched: both entries as stored (after the header)
    EXPECT_EQ(gParams.Values[3], "b");
    // The text returns to "b", but the act is recorded. Both PROW bindings then save the box's
    // "b", so the first entry changes from "a".
    TypeAndUndo(page->box, "z"); // typed and taken out: the user's value is stored
    ASSERT_TRUE(Leave());
    EXPECT_EQ(gParams.Values[1], "b");
    EXPECT_EQ(gParams.Values[3], "b");
    // A set without PROW: the bindings of the former load are gone, so the
    // user's typing writes nothing and the save misses no name.
    FillSet(gParams, {{"POTHER", "x"}});
    // This load finds no PROW and makes no binding, so typing in the box has nothing to write.
    Show();
    TypeAndUndo(page->box, "z");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

TEST(SliderInRange, AnOutOfRangePositionIsRefusedNotClamped)
{
    QSlider s;
    s.setRange(10, 20);
    s.setValue(15);
    int changes = 0;
    QObject::connect(&s, &QSlider::valueChanged, [&] { ++changes; });
    // 25 lies above the range and 9 below; both are refused with the position still 15 and no
    // valueChanged emitted.
    EXPECT_FALSE(SetSliderInRange(&s, 25));
    EXPECT_FALSE(SetSliderInRange(&s, 9));
    EXPECT_EQ(s.value(), 15);
    EXPECT_EQ(changes, 0);
    // The range bound itself is accepted.
    EXPECT_TRUE(SetSliderInRange(&s, 20));
    EXPECT_EQ(s.value(), 20);
}

TEST(ControlKeyEscape, TextOfAReleasedKey)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        const char* text; // nullptr: the rule does not apply
    } cases[] = {
        {Qt::Key_A, Qt::ControlModifier, "\\001"},
        {Qt::Key_M, Qt::ControlModifier, "\\013"},
        {Qt::Key_Z, Qt::ControlModifier, "\\026"},
        {Qt::Key_F1, Qt::ControlModifier, "\\048"},
        {Qt::Key_BracketLeft, Qt::ControlModifier, "\\155"},
        {Qt::Key_V, Qt::ControlModifier, nullptr},                       // paste
        {Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier, nullptr},   // not Ctrl alone
        {Qt::Key_M, Qt::ControlModifier | Qt::AltModifier, nullptr},
        {Qt::Key_M, Qt::NoModifier, nullptr},
        {Qt::Key_5, Qt::ControlModifier, nullptr},                       // code 53, not above 64
    };
    for (const Case& c : cases) {
        const QString t = ControlKeyEscapeText(c.key, c.mods);
        // A null text, not just an empty one, marks keys the rule leaves alone.
        if (c.text)
            EXPECT_EQ(t, QString::fromLatin1(c.text)) << c.key;
        else
            EXPECT_TRUE(t.isNull()) << c.key;
    }
}

TEST(ControlKeyEscape, ReplacesTheBoxTextAndLeavesPasteAlone)
{
    QLineEdit box;
    ControlKeyEscape(&box);
    box.setText("abc");
    // keyClick also sends the release, and the whole "abc" is replaced by the escape, not appended
    // to.
    QTest::keyClick(&box, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "\\013");
    box.setText("pasted");
    // Only the release of Ctrl+V is sent; the pasted text must stay as it is.
    QTest::keyRelease(&box, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box.text(), "pasted");
}

TEST(Bits, HasAndWith)
{
    EXPECT_TRUE(HasBits(5, 4));
    EXPECT_FALSE(HasBits(5, 2));
    // 5 & 6 is 4, not 6, so a mask with only some bits set counts as absent.
    EXPECT_FALSE(HasBits(5, 6)); // every bit of the mask
    EXPECT_EQ(WithBits(5, 8, true), 13);
    // Clearing 4 from 13 leaves 9; bits 1 and 8 are kept.
    EXPECT_EQ(WithBits(13, 4, false), 9);
    EXPECT_EQ(WithBits(0, 0, true), 0);
}

TEST(MakeControl, NamesPlacesAndWidensToItsText)
{
    QWidget parent;
    auto* box = MakeControl<QLineEdit>(&parent, "txtA", 150, 300, 1500, 285);
    EXPECT_EQ(box->objectName(), "txtA");
    // Each of the four numbers is divided by 15: 150, 300, 1500 and 285 become 10, 20, 100 and 19.
    EXPECT_EQ(box->geometry(), QRect(10, 20, 100, 19));
    auto* chk = MakeControl<QCheckBox>(&parent, "chkLong", 150, 600, 150, 255,
                                       QStringLiteral("A caption far wider than ten pixels"));
    EXPECT_EQ(chk->x(), 10);
    // The given width of 150 would be 10 pixels, so the check box grows to at least the width its
    // caption needs.
    EXPECT_GE(chk->width(), chk->sizeHint().width());
}
