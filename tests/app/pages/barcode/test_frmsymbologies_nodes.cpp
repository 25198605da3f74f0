// The optional tree nodes the symbology page switches (Bar Code Groups, User
// Defined Mod Checks) and where they go, on its load and at once on the
// user's edits.
#include "symbology_fixture.h"

#include <QComboBox>
#include <QPushButton>

TEST_F(SymbologyPage, TreeNodesFollowTheCodesAndTheUserChecks)
{
    struct Case {
        const char* what;
        Values values;
        bool advanced;
        bool groups, modChecks;
    } cases[] = {
        {"three codes", {}, false, true, false},
        {"one code", {{"CODE1TYPE", "0"}, {"CODE2TYPE", "0"}}, false, false, false},
        {"a user check", {{"CODE1MODCHK", "3"}}, false, true, true},
        {"a user check on an unused slot", {{"CODE5MODCHK", "7"}}, false, true, false},
        {"advanced", {{"CODE1TYPE", "0"}, {"CODE2TYPE", "0"}}, true, false, true},
    };
    const QStringList both = {"BarcodeGroups", "UserDefinedModChecks"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both nodes there before, as the window's tree holds them.
        host.tree = KeyTree::WithFixedNodes();
        ShowBarcodeGroupsNode(host.tree, true);
        ShowModChecksNode(host.tree, true);
        ASSERT_EQ(host.Modify(), ExpectedChildren("Modify", both));
        host.advanced = c.advanced;
        Reshow(c.values);
        QStringList shown;
        if (c.groups)
            shown << "BarcodeGroups";
        if (c.modChecks)
            shown << "UserDefinedModChecks";
        EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", shown));
    }
    // From no optional node: a user check brings its node behind the
    // symbology page's own, and a second code the groups node between them.
    host.advanced = false;
    host.tree = KeyTree::WithFixedNodes();
    Reshow({{"CODE1TYPE", "0"}, {"CODE2TYPE", "0"}, {"CODE0MODCHK", "3"}});
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", {"UserDefinedModChecks"}));
    Reshow({{"CODE2TYPE", "0"}, {"CODE0MODCHK", "3"}});
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", both));
    // Removing codes takes the groups node away; moving keeps it.
    host.tree = KeyTree::WithFixedNodes();
    Reshow({});
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", {"BarcodeGroups"}));
    page->MoveDwnBtn->click();
    EXPECT_TRUE(host.tree.Exists("BarcodeGroups"));
    page->RemoveBtn->click();
    EXPECT_TRUE(host.tree.Exists("BarcodeGroups"));
    page->RemoveBtn->click();
    EXPECT_FALSE(host.tree.Exists("BarcodeGroups"));
}

// The user's edits on the page move the nodes of the window's tree at once,
// by the tree's own rules, before the page is left.
using SymbologyNodes = SymbologyPage;

TEST_F(SymbologyNodes, TheUsersEditsMoveTheNodesAtOnce)
{
    Reshow({{"CODE2MODCHK", "4"}});
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", {"BarcodeGroups", "UserDefinedModChecks"}));
    page->lvwBarcode->setCurrentItem(page->lvwBarcode->topLevelItem(2));
    page->MoveUpBtn->click(); // moving changes neither
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", {"BarcodeGroups", "UserDefinedModChecks"}));
    page->RemoveBtn->click(); // the code with the user check
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", {"BarcodeGroups"}));
    page->RemoveBtn->click();
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", {}));

    // The code dialog gives the last code a user check.
    OnDialog([](frmCodeSetting* d) {
        Pick(d->cboModCheck, 3);
        d->OkBtn->click();
    });
    page->EditBtn->click();
    EXPECT_EQ(host.Modify(), ExpectedChildren("Modify", {"UserDefinedModChecks"}));
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("CODE0MODCHK"), "3");
}
