// The laser depth-of-field page: found by its key though the tree has no
// node for it, created by the factory, and nothing but its navigation strip,
// shown whole.
#include "mainwindow/pageregistry.h"
#include "page_checks.h"
#include "page_fixture.h"
#include "pages/scanning/frmlaserdof.h"

#include <QPushButton>

TEST(LaserDofRegistry, TheKeyFindsThePageAndTheTreeHasNoNode)
{
    const PageEntry* e = FindPageEntry("LaserDOF");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->formName, "frmLaserDOF");
    EXPECT_EQ(FindPageEntry("laserdof"), nullptr); // keys compare exactly
    for (const PageEntry& r : PageRegistry())
        EXPECT_NE(r.key, "LaserDOF"); // no node is ever added for it
    QWidget area;
    std::unique_ptr<PageForm> page(CreatePageForm(e->formName, &area));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->FormName(), "frmLaserDOF");
    EXPECT_NE(dynamic_cast<frmLaserDOF*>(page.get()), nullptr);
}

using LaserDofPage = PageTest<frmLaserDOF>;

TEST_F(LaserDofPage, ShowsOnlyItsStripLoadsNothingAndChangesNothing)
{
    Show();
    EXPECT_FALSE(page->HasLoadFormValues());
    EXPECT_EQ(page->Policy(), PageForm::UnloadPolicy::NoValues);
    EXPECT_EQ(page->cmdPrevious->text(), " Previous");
    EXPECT_EQ(page->cmdNext->text(), "Next ");
    EXPECT_EQ(page->cmdReset->text(), "Reset");
    EXPECT_TRUE(page->fraNavigate->isEnabled());
    // The strip at the bottom, centred.
    EXPECT_EQ(page->fraNavigate->geometry().bottom(), page->height() - 1);
    EXPECT_EQ(page->fraNavigate->x(), (page->width() - page->fraNavigate->width()) / 2);
    QList<QWidget*> own;
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        own << w;
    EXPECT_EQ(own, QList<QWidget*>{page->fraNavigate});
    ExpectNoClippedText(page);

    page->cmdReset->click(); // does nothing
    page->cmdNext->click();
    page->cmdPrevious->click();
    EXPECT_EQ(host.calls, (QStringList{"NavigateNext", "NavigatePrevious"}));
    EXPECT_TRUE(page->SaveFormValues());
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
    EXPECT_EQ(dialogs.texts(), QStringList{});
}

TEST_F(LaserDofPage, AnEmptyWorkingSetShowsNoBox)
{
    ClearParamSet(gParams);
    Show();
    ASSERT_TRUE(Leave());
    EXPECT_EQ(dialogs.texts(), QStringList{});
}
