// The bar-code groups page: the grid from the working set, its columns wide
// enough for what they can show, toggles by header click and double-click,
// the columns of used slots with a gap, the save of the masks the user
// toggled only, the load failures and Reset.
#include "barcode_fixture.h"
#include "common/pagewidgets.h"
#include "page_checks.h"
#include "pages/barcode/frmxmitsets.h"
#include "setup_page_fixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

namespace {
const FixtureSet kSets[] = {
    {"default", {}},
    {"masks", {{"CODE0GROUP", "5"}, {"CODE1GROUP", "32768"}, {"CODE2GROUP", "0"}}},
    {"masks written oddly, bits above 15", {{"CODE0GROUP", "0005"}, {"CODE1GROUP", "65537"}}},
    {"a gap in the used slots", {{"CODE5GROUP", "12"}, {"CODE3TYPE", "7"}, {"CODE3GROUP", "3"}}},
};

QStringList Cells(QTreeWidget* grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid->topLevelItemCount(); ++r)
        out << grid->topLevelItem(r)->text(column);
    return out;
}

QStringList Members(QTreeWidget* grid, int column)
{
    QStringList rows;
    for (int r = 0; r < grid->topLevelItemCount(); ++r) {
        if (!grid->topLevelItem(r)->text(column).isEmpty())
            rows << QString::number(r + 1);
    }
    return rows;
}
} // namespace

class GroupsPage : public BarcodePageTest<frmXmitSets> {
protected:
    void SelectGroup(int group) { page->lvwXmitSets->setCurrentItem(page->lvwXmitSets->topLevelItem(group - 1)); }
};

struct GroupsSets : GroupsPage {
    static const auto& Sets() { return kSets; }
};
INSTANTIATE_TYPED_TEST_SUITE_P(GroupsPage, SetupPage, GroupsSets);

TEST_F(GroupsPage, GridFromTheMasks)
{
    Reshow({{"CODE0GROUP", "5"}, {"CODE1GROUP", "32768"}, {"CODE2GROUP", "65537"}});
    QTreeWidget* grid = page->lvwXmitSets;
    ASSERT_EQ(grid->columnCount(), 4);
    EXPECT_EQ(grid->headerItem()->text(0), "");
    EXPECT_EQ(grid->headerItem()->text(1), "Code 1");
    EXPECT_EQ(grid->headerItem()->text(3), "Code 3");
    EXPECT_EQ(Cells(grid, 0).join(','), "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    EXPECT_EQ(Members(grid, 1), (QStringList{"1", "3"}));
    EXPECT_EQ(grid->topLevelItem(0)->text(1), "Code 128");
    EXPECT_EQ(Members(grid, 2), QStringList{"16"});
    EXPECT_EQ(Members(grid, 3), QStringList{"1"});
    EXPECT_EQ(page->lblGroupTxt->text(),
              "Define the groups of bar codes that are required to be transmitted together.  "
              "By default, all bar codes are in the same group.");
}

// Ten codes, the longest name among them, some in no group: every code
// column is at least as wide as drawn and shows its header and its name whole
// in every cell the user may toggle on; the grid stays on the page and
// scrolls across to its last column.
TEST_F(GroupsPage, TenCodesShowTheirNamesWholeAndTheGridScrollsToTheLast)
{
    Reshow({{"CODE3TYPE", "1"},
            {"CODE4TYPE", "4"},
            {"CODE5TYPE", "5"},
            {"CODE6TYPE", "6"},
            {"CODE7TYPE", "7"},
            {"CODE8TYPE", "1"},
            {"CODE9TYPE", "1"},
            {"CODE2GROUP", "0"},
            {"CODE9GROUP", "0"}});
    QTreeWidget* grid = page->lvwXmitSets;
    ASSERT_EQ(page->NumCodes, 10);
    for (int j = 1; j <= 10; ++j)
        EXPECT_GE(grid->columnWidth(j), TwipsToPx(1000)) << j;
    // Every cell on, as the user may toggle them.
    for (int g = 1; g <= 16; ++g) {
        SelectGroup(g);
        for (int j = 1; j <= 10; ++j) {
            if (grid->topLevelItem(g - 1)->text(j).isEmpty())
                page->lvwXmitSets_ColumnClick(j);
        }
    }
    EXPECT_EQ(Members(grid, 3).size(), 16);
    EXPECT_EQ(grid->topLevelItem(15)->text(10), "Interleaved 2 of 5");
    area->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(area.get()));
    ExpectNoClippedText(page);
    QScrollBar* across = grid->horizontalScrollBar();
    ASSERT_GT(grid->header()->length(), grid->viewport()->width()); // the case that must scroll
    EXPECT_TRUE(across->isVisible());
    EXPECT_EQ(across->maximum() + grid->viewport()->width(), grid->header()->length());
}

TEST_F(GroupsPage, TogglesByHeaderAndDoubleClickAndTheSave)
{
    Reshow({{"CODE0GROUP", "1"}, {"CODE1GROUP", "1"}, {"CODE2GROUP", "65537"}, {"CODE5GROUP", "0077"}});
    QTreeWidget* grid = page->lvwXmitSets;
    // Without a selected row nothing changes.
    page->lvwXmitSets_ColumnClick(1);
    EXPECT_EQ(Members(grid, 1), QStringList{"1"});
    SelectGroup(1);
    page->lvwXmitSets_ColumnClick(1); // the only member cell off
    page->lvwXmitSets_ColumnClick(0); // the group-number column: nothing
    SelectGroup(4);
    page->lvwXmitSets_DblClick(2);
    EXPECT_EQ(page->SelectedColumn, 2);
    page->lvwXmitSets_DblClick(0);
    EXPECT_EQ(page->SelectedColumn, 0);
    EXPECT_EQ(Members(grid, 1), QStringList{});
    EXPECT_EQ(Members(grid, 2), (QStringList{"1", "4"}));
    EXPECT_EQ(grid->topLevelItem(3)->text(2), "Code 39");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("CODE0GROUP"), "0");
    EXPECT_EQ(Param("CODE1GROUP"), "9");
    EXPECT_EQ(Param("CODE2GROUP"), "65537"); // untouched
    EXPECT_EQ(Param("CODE5GROUP"), "0077");  // no column: never written
}

TEST_F(GroupsPage, EachColumnEditsItsOwnSlotWhenTheUsedSlotsHaveAGap)
{
    Reshow({{"CODE1TYPE", "0"}, {"CODE0GROUP", "1"}, {"CODE1GROUP", "2"}, {"CODE2GROUP", "4"}});
    QTreeWidget* grid = page->lvwXmitSets;
    ASSERT_EQ(page->NumCodes, 2);
    EXPECT_EQ(page->ColumnSlot(1), 0);
    EXPECT_EQ(page->ColumnSlot(2), 2);
    EXPECT_EQ(Members(grid, 2), QStringList{"3"});
    EXPECT_EQ(grid->topLevelItem(2)->text(2), "Interleaved 2 of 5");
    SelectGroup(16);
    grid->header()->sectionClicked(2);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("CODE2GROUP"), "32772");
    EXPECT_EQ(Param("CODE1GROUP"), "2");
}

TEST_F(GroupsPage, LoadFailuresShowTheirBoxAndWriteNothing)
{
    const struct {
        const char* what;
        Values values;
        const char* box;
    } cases[] = {
        {"a missing group", {{"CODE1GROUP", ""}}, "CODE1GROUP is missing.  1004"},
        {"a type of 8", {{"CODE2TYPE", "8"}}, "CODE2TYPE is no bar code type.  1003"},
        {"a type that is no number", {{"CODE0TYPE", "x"}}, "CODE0TYPE is not a number.  1002"},
        {"a group that is no number", {{"CODE0GROUP", "abc"}}, "CODE0GROUP is not a number.  1005"},
        {"a name without its slot digit", {{"CODEXTYPE", "1"}}, "Invalid code number in CODEXTYPE.  1001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.clear();
        dialogs.answer(MsgResult::Ok);
        dialogs.answer(MsgResult::Ok);
        Reshow(c.values);
        EXPECT_EQ(dialogs.texts(), (QStringList{c.box, "Error loading values."}));
        EXPECT_EQ(dialogs.shown()[0].title, "Quorin");
        page->lvwXmitSets->setCurrentItem(page->lvwXmitSets->topLevelItem(0));
        page->lvwXmitSets_ColumnClick(1);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(ChangedNames(), QStringList{});
    }
    // An empty working set: no box of its own, then "Error loading values.".
    delete page.data();
    ClearParamSet(gParams);
    dialogs.clear();
    dialogs.answer(MsgResult::Ok);
    Show();
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    ASSERT_TRUE(Leave());
}

TEST_F(GroupsPage, ResetShowsTheWorkingSetsMasksAgain)
{
    Reshow({{"CODE0GROUP", "5"}});
    SelectGroup(2);
    page->lvwXmitSets_ColumnClick(1);
    EXPECT_EQ(Members(page->lvwXmitSets, 1), (QStringList{"1", "2", "3"}));
    page->Reset();
    EXPECT_EQ(Members(page->lvwXmitSets, 1), (QStringList{"1", "3"}));
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

TEST_F(GroupsPage, AFullWorkingSetLoadsAndSaves)
{
    Use({});
    while (gParams.Count < kParamCapacity)
        SetParam(QStringLiteral("FILL%1").arg(gParams.Count), "x");
    Show();
    ASSERT_TRUE(page->LastLoadSucceeded());
    page->lvwXmitSets->setCurrentItem(page->lvwXmitSets->topLevelItem(1));
    page->lvwXmitSets_ColumnClick(3);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{"CODE2GROUP"});
    EXPECT_EQ(Param("CODE2GROUP"), "3");
}

TEST(GroupScanRules, NamesTypesAndBits)
{
    EXPECT_EQ(GroupCodeName("0"), "None");
    EXPECT_EQ(GroupCodeName("7"), "EAN");
    EXPECT_EQ(GroupCodeName("8"), "");
    EXPECT_TRUE(GroupBit("32768", 15));
    EXPECT_FALSE(GroupBit("65536", 16));
    EXPECT_TRUE(GroupBit("0005", 2));
    EXPECT_FALSE(GroupBit("abc", 0));
}

TEST_F(GroupsPage, ACellToggledTwiceByTheUserStoresTheMaskItShows)
{
    // The user clicks a group row, then the code's header twice or the cell
    // twice: the grid ends as shown, and the mask it shows replaces an odd
    // stored text. A column the user left alone keeps its text.
    enum class How { Header, DoubleClick };
    struct Case {
        const char* stored;
        How how;
        const char* saved;
    } cases[] = {{"0005", How::Header, "5"}, {"65537", How::DoubleClick, "1"}, {"1.0", How::Header, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Reshow({{"CODE1GROUP", c.stored}, {"CODE2GROUP", "0077"}});
        QTreeWidget* grid = page->lvwXmitSets;
        const QRect cell = grid->visualRect(grid->model()->index(3, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_EQ(grid->currentItem(), grid->topLevelItem(3));
        const QStringList shown = Members(grid, 2);
        // Two spots apart, so that two clicks are not taken for one
        // double-click, and clear of the section's resize grips.
        for (int x : {16, 40}) {
            if (c.how == How::Header) {
                QHeaderView* h = grid->header();
                QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                                  QPoint(h->sectionViewportPosition(2) + x, h->height() / 2));
            } else {
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + x, cell.center().y()));
            }
        }
        EXPECT_EQ(Members(grid, 2), shown);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(ChangedNames(), QStringList{"CODE1GROUP"});
        EXPECT_EQ(Param("CODE1GROUP"), c.saved);
        // Saved, the column is untouched again; Reset forgets toggles not saved.
        SetParam("CODE1GROUP", c.stored);
        ASSERT_TRUE(page->SaveFormValues());
        page->lvwXmitSets_ColumnClick(2);
        page->lvwXmitSets_ColumnClick(2);
        page->Reset();
        ASSERT_TRUE(Leave());
        EXPECT_EQ(Param("CODE1GROUP"), c.stored);
    }
}

TEST_F(GroupsPage, AChangeBackAfterASaveIsSavedToo)
{
    Reshow({{"CODE0GROUP", "1"}});
    SelectGroup(2);
    page->lvwXmitSets_ColumnClick(1);
    ASSERT_TRUE(page->SaveFormValues()); // as the window saves the shown page
    EXPECT_EQ(Param("CODE0GROUP"), "3");
    page->lvwXmitSets_ColumnClick(1);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("CODE0GROUP"), "1");
}
