// The user-defined modulus checks page: round trips, entries matched by name
// in any case, load failures, the key filters and the divisor check.
#include "barcode_fixture.h"
#include "pages/barcode/frmmodcheck.h"
#include "paramset_fill.h"
#include "setup_page_fixture.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>

namespace {
// Values the page must keep as stored: a long factor, a divisor of 0, a divisor with a leading
// zero, and a wrap of 2.
const FixtureSet kSets[] = {
    {"default", {}},
    {"odd but valid values",
     {{"MODCHK0FACTOR", "137"},
      {"MODCHK0DIVISOR", "10"},
      {"MODCHK2WRAP", "2"},
      {"MODCHK4DIVISOR", "0"},
      {"MODCHK1FACTOR", "1234567891234"},
      {"MODCHK3DIVISOR", "0255"}}},
};
} // namespace

using ModCheckPage = BarcodePageTest<frmModCheck>;

// ModCheckTargetOf matches names in any case and turns the slot digit into a check number counted
// from 1, so MODCHK4 becomes check 5. A digit of 5 or a non-digit is bad, while an unknown part or
// some other name is only None.
TEST(ModCheckNames, WhichControlAnEntryStandsFor)
{
    const struct {
        const char* name;
        ModCheckPart part;
        int check;
        bool bad;
    } cases[] = {
        {"MODCHK0FACTOR", ModCheckPart::Factor, 1, false}, {"MODCHK4DIVISOR", ModCheckPart::Divisor, 5, false},
        {"mODCHK2wrap", ModCheckPart::Wrap, 3, false},     {"MODCHK1REMAIN", ModCheckPart::Remain, 2, false},
        {"MODCHK3RIGHT", ModCheckPart::Right, 4, false},   {"MODCHK3ADD", ModCheckPart::Add, 4, false},
        {"MODCHK5ADD", ModCheckPart::None, 0, true},       {"MODCHKXFACTOR", ModCheckPart::None, 0, true},
        {"MODCHK0OTHER", ModCheckPart::None, 0, false},    {"SCANARMREV", ModCheckPart::None, 0, false},
    };
    for (const auto& c : cases) {
        const ModCheckTarget t = ModCheckTargetOf(c.name);
        EXPECT_EQ(t.part, c.part) << c.name;
        EXPECT_EQ(t.check, c.check) << c.name;
        EXPECT_EQ(t.bad, c.bad) << c.name;
    }
    // Divisors from 0 to 255 written as plain digits pass, while empty, blank, 256, letters and
    // signs fail.
    for (const char* ok : {"0", "1", "255", "10"})
        EXPECT_TRUE(DivisorAccepted(ok)) << ok;
    for (const char* bad : {"", " ", "256", "00x", "-1"})
        EXPECT_FALSE(DivisorAccepted(bad)) << bad;
}

struct ModCheckSets : ModCheckPage {
    static const auto& Sets() { return kSets; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(ModCheckPage, SetupPage, ModCheckSets);

TEST_F(ModCheckPage, ShowsAndSavesEachCheck)
{
    Use({{"MODCHK0FACTOR", "137"}, {"MODCHK0DIVISOR", "10"}, {"MODCHK3ADD", "1"}});
    // A lower-case name with value 1 must still reach the wrap box of check 3.
    for (int i = 0; i < gParams.Count; ++i) {
        if (gParams.Names[i] == "MODCHK2WRAP") {
            gParams.Names[i] = "mODCHK2wrap";
            gParams.Values[i] = "1";
        }
    }
    Show();
    // Controls are indexed from 1, so Frame20[1] is check 1, which is stored as MODCHK0.
    EXPECT_EQ(page->Frame20[1]->title(), "User Defined 1");
    EXPECT_EQ(page->txtModCkFact[1]->text(), "137");
    EXPECT_EQ(page->txtModCkDivisor[1]->text(), "10");
    EXPECT_TRUE(page->CheckModCkWrap[3]->isChecked());
    EXPECT_TRUE(page->CheckModCkAdd[4]->isChecked());
    page->CheckModCkRemain[5]->setChecked(true);
    page->txtModCkFact[2]->setText("99");
    ASSERT_TRUE(Leave());
    // The remain box of check 5 maps to MODCHK4REMAIN, and the factor of check 2 to MODCHK1FACTOR.
    EXPECT_EQ(Param("MODCHK4REMAIN"), "1");
    EXPECT_EQ(Param("MODCHK1FACTOR"), "99");
    EXPECT_EQ(ChangedNames(), (QStringList{"MODCHK1FACTOR", "MODCHK4REMAIN"}));
}

TEST_F(ModCheckPage, AStoredGrayIsShownAndTheUsersClicksOnlyTickAndClear)
{
    // A wrap value of 2 shows as gray, and leaving untouched writes nothing. User clicks only
    // switch between ticked and clear, and ending on clear writes 0.
    Reshow({{"MODCHK1WRAP", "2"}});
    QCheckBox* box = page->CheckModCkWrap[2];
    EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
    for (Qt::CheckState next : {Qt::Checked, Qt::Unchecked, Qt::Checked, Qt::Unchecked}) {
        UserClick(box);
        EXPECT_EQ(box->checkState(), next);
    }
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("MODCHK1WRAP"), "0");
}

TEST_F(ModCheckPage, TheUsersActionIsStoredAtEveryEntryOfItsName)
{
    // Clicked twice or typed and taken back, the control ends as shown: the
    // user acted, so it is stored, at every entry of a name that occurs twice
    // (the later entry is the one shown).
    Use({{"MODCHK0FACTOR", "05"}, {"MODCHK0ADD", "1"}});
    // Second entries under the same names, one of them in lower case. The later ones, 0 and 137,
    // are what the page shows.
    AddEntry(gParams, "MODCHK0ADD", "0");
    AddEntry(gParams, "modchk0factor", "137");
    Show();
    EXPECT_EQ(page->txtModCkFact[1]->text(), "137");
    EXPECT_FALSE(page->CheckModCkAdd[1]->isChecked());
    // Before the user acts, leaving, reloading and saving must change neither entry.
    ExpectLeaveReloadAndSaveChangeNothing();
    TypeAndUndo(page->txtModCkFact[1], "9");
    UserClick(page->CheckModCkAdd[1]);
    UserClick(page->CheckModCkAdd[1]);
    ASSERT_TRUE(Leave());
    // Both entries of each name now carry the shown value.
    EXPECT_EQ(EntryValues(gParams, "MODCHK0FACTOR"), QStringList({"137", "137"}));
    EXPECT_EQ(EntryValues(gParams, "MODCHK0ADD"), QStringList({"0", "0"}));
}

TEST_F(ModCheckPage, LoadFailuresWriteNothingTheyDidNotShow)
{
    // Three ways for a load to fail: a check number out of range, a remain of 3, and a right that
    // is not a number.
    const Values cases[] = {
        {{"MODCHK5ADD", "1"}},
        {{"MODCHK0REMAIN", "3"}},
        {{"MODCHK1RIGHT", "abc"}},
    };
    for (const Values& v : cases) {
        SCOPED_TRACE(v[0].first.toStdString());
        dialogs.clear();
        dialogs.answer(MsgResult::Ok);
        Reshow(v);
        EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
        // Every Right box is flipped, so a write to any entry the page did not show would appear
        // among the changed names.
        for (int k = 1; k <= 5; ++k)
            page->CheckModCkRight[k]->setChecked(!page->CheckModCkRight[k]->isChecked());
        ASSERT_TRUE(Leave());
        // Only entries shown before the failure may change; the failing one never.
        EXPECT_EQ(Param(v[0].first), v[0].second);
        for (const QString& name : ChangedNames())
            EXPECT_TRUE(name.endsWith("RIGHT")) << name.toStdString();
    }
    delete page.data();
    ClearParamSet(gParams);
    dialogs.clear();
    dialogs.answer(MsgResult::Ok);
    Show();
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    // After the empty load, the factor box holds a single space.
    EXPECT_EQ(page->txtModCkFact[1]->text(), " ");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(gParams.Count, 0);
}

TEST_F(ModCheckPage, KeyFilters)
{
    // Both boxes start empty, so only the typed keys decide their text.
    Reshow({{"MODCHK0FACTOR", ""}, {"MODCHK0DIVISOR", ""}});
    QLineEdit* factor = page->txtModCkFact[1];
    QLineEdit* divisor = page->txtModCkDivisor[1];
    factor->setFocus();
    QTest::keyClicks(factor, "10a23456789012");
    EXPECT_EQ(factor->text(), "1234567891"); // 0 and a refused, at most 10
    // The divisor box takes digits, 0 included, and drops the x.
    QTest::keyClicks(divisor, "0x12");
    EXPECT_EQ(divisor->text(), "012");
    // Enter moves on without inserting anything.
    factor->setFocus();
    // Return in the factor box must leave its text unchanged.
    QTest::keyClick(factor, Qt::Key_Return);
    EXPECT_EQ(factor->text(), "1234567891");
}

TEST_F(ModCheckPage, LeavingADivisorOutOfRangeResetsIt)
{
    Reshow({});
    const struct {
        const char* text;
        bool refused;
    } cases[] = {{"0", false}, {"1", false}, {"255", false}, {"256", true}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        dialogs.clear();
        if (c.refused)
            dialogs.answer(MsgResult::Ok);
        QLineEdit* box = page->txtModCkDivisor[2];
        box->setText(c.text);
        // LeaveBox runs the page's check on the box, as a user leaving it would.
        LeaveBox(box);
        if (c.refused) {
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown()[0].text, "Divisor must be between 1 and 255.");
            EXPECT_EQ(dialogs.shown()[0].title, "Divisor Values");
            EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Information);
            EXPECT_EQ(box->text(), "0");
        } else {
            EXPECT_TRUE(dialogs.shown().isEmpty());
            EXPECT_EQ(box->text(), c.text);
        }
    }
}

TEST_F(ModCheckPage, AChangeBackAfterASaveIsSavedToo)
{
    Reshow({});
    // The value is set, saved directly, and then unset. The second value, equal to the loaded 0,
    // must still be written.
    page->CheckModCkRemain[1]->setChecked(true);
    ASSERT_TRUE(page->SaveFormValues()); // as the window saves the shown page
    EXPECT_EQ(Param("MODCHK0REMAIN"), "1");
    page->CheckModCkRemain[1]->setChecked(false);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("MODCHK0REMAIN"), "0");
}
