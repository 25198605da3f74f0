// The match codes page: round trips, the pattern normal form as a table, the
// normal form applied when a box is left, the failures.
#include "barcode_fixture.h"
#include "page_checks.h"
#include "pages/barcode/frmmatchcodes.h"
#include "setup_page_fixture.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// The second set holds patterns that are not in normal form, plus a lone space, and the page must
// keep them as stored.
const FixtureSet kSets[] = {
    {"default", {}},
    {"patterns as the user may store them", {{"MATCH3CODE", "12*"}, {"MATCH0CODE", "A**B"}, {"MATCH9CODE", " "}}},
};
} // namespace

class MatchPage : public BarcodePageTest<frmMatchCodes> {};

// Normal form collapses each run of * into one, keeps every ?, and cuts the pattern to 50
// characters, so the 51-character a*...a loses its final a and leaves 25 a* pairs.
TEST(MatchPattern, NormalForm)
{
    QString fiftyOne, fifty;
    for (int i = 0; i < 26; ++i) {
        fiftyOne += QStringLiteral("a*");
        if (i < 25)
            fifty += QStringLiteral("a*");
    }
    fiftyOne.chop(1); // 51 runs: a * a * ... a
    const struct {
        QString in, out;
    } cases[] = {
        {"", ""},           {"ABC***", "ABC*"}, {"**?*", "*?*"},   {"AB??FG", "AB??FG"},
        {"??123", "??123"}, {"*?**?", "*?*?"},  {fiftyOne, fifty},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeMatchPattern(c.in), c.out) << c.in.toStdString();
}

struct MatchSets : MatchPage {
    static const auto& Sets() { return kSets; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(MatchPage, SetupPage, MatchSets);

TEST_F(MatchPage, ShowsEachPatternAsStored)
{
    // Stored patterns are shown untouched, because the normal form is applied only when a box is
    // left.
    Reshow(kSets[1].values);
    EXPECT_EQ(page->MatchPatTxt[0]->text(), "A**B");
    EXPECT_EQ(page->MatchPatTxt[3]->text(), "12*");
    EXPECT_EQ(page->MatchPatTxt[9]->text(), " ");
}

TEST_F(MatchPage, LeavingABoxKeepsItsPatternInNormalForm)
{
    Reshow({});
    QLineEdit* box = page->MatchPatTxt[4];
    box->setFocus();
    QTest::keyClicks(box, "AB***?*C");
    // A focus-out event sent directly stands in for tabbing away.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box, &out);
    EXPECT_EQ(box->text(), "AB*?*C");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("MATCH4CODE"), "AB*?*C");
    EXPECT_EQ(ChangedNames(), QStringList{"MATCH4CODE"});
}

TEST_F(MatchPage, AMissingEntryIsShownEmptyAndAnEmptySetFailsTheLoad)
{
    Use({});
    // The slot 2 entry is renamed so that the set lacks MATCH2CODE but is not empty.
    for (int i = 0; i < gParams.Count; ++i) {
        if (gParams.Names[i] == "MATCH2CODE")
            gParams.Names[i] = "MATCH2CODX";
    }
    Show();
    EXPECT_TRUE(page->LastLoadSucceeded());
    EXPECT_EQ(page->MatchPatTxt[2]->text(), "");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});

    delete page.data();
    ClearParamSet(gParams);
    dialogs.answer(MsgResult::Ok);
    Show();
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
    // An edit made after the failed load must not be written, so the set stays empty.
    page->MatchPatTxt[0]->setText("A*");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(gParams.Count, 0);
}

TEST_F(MatchPage, Texts)
{
    Show();
    // Labels count from 1, so box 0 is labelled as pattern 1.
    EXPECT_EQ(page->Label1[0]->text(), "Match code pattern 1");
    EXPECT_EQ(page->Label1[9]->text(), "Match code pattern 10");
    EXPECT_EQ(page->Label2->text(), "String matching pattern explanation: \"*\" represents a string with arbitrary "
                                    "length, \"?\" represents a single character. Example:  ABC*, ABC??FG,??123 and "
                                    "etc...");
    EXPECT_EQ(page->cmdPrevious->text(), " Previous");
    EXPECT_EQ(ClippedTexts(page, "match code page"), QStringList{});
}
