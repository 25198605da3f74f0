// Toolkit pieces for pages that convert what they store: text boxes with a
// save format (and a refusal that skips only its own value), and check boxes
// of one exact text.
#include "common/combohelp.h"
#include "common/pageform.h"
#include "common/pagewidgets.h"
#include "page_fixture.h"
#include "paramset_fill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {
// Two formatted boxes, a converted one and an exact check box.
class FormatPage : public PageForm {
public:
    explicit FormatPage(QWidget* parent) : PageForm(QStringLiteral("frmFormat"), parent)
    {
        txtFirst = MakeControl<QLineEdit>(this, "txtFirst", 120, 120, 1200, 285);
        txtSecond = MakeControl<QLineEdit>(this, "txtSecond", 120, 480, 1200, 285);
        txtCoded = MakeControl<QLineEdit>(this, "txtCoded", 120, 840, 1200, 285);
        chkExact = MakeControl<QCheckBox>(this, "chkExact", 120, 1200, 1200, 255, QStringLiteral("On"));
        txtPlain = MakeControl<QLineEdit>(this, "txtPlain", 120, 1560, 1200, 285);
        // A whole number is stored without its leading zeros; anything else is refused.
        const auto whole = [](const QString& t) -> std::optional<QString> {
            bool ok = false;
            const int v = t.toInt(&ok);
            return ok ? std::optional<QString>(QString::number(v)) : std::nullopt;
        };
        BindText(txtFirst, QStringLiteral("PFIRST"), Rule::Converted(whole));
        BindText(txtSecond, QStringLiteral("PSECOND"), Rule::Converted(whole));
        BindText(txtCoded, QStringLiteral("PCODED"),
                 Rule::Converted([](const QString& t) { return std::optional<QString>(t.toUpper()); },
                                 [](const QString& s) { return s.toLower(); }));
        BindCheck(chkExact, QStringLiteral("PEXACT"), Rule::Exactly());
        BindText(txtPlain, QStringLiteral("PPLAIN"));
        connect(chkExact, &QCheckBox::clicked, this, [this] { ++clicks; });
    }
    bool HasLoadFormValues() const override { return true; }
    UnloadPolicy Policy() const override { return UnloadPolicy::IgnoreResult; }

    QLineEdit *txtFirst, *txtSecond, *txtCoded, *txtPlain;
    QCheckBox* chkExact;
    int clicks = 0;

protected:
    bool DoLoadFormValues() override { return LoadBindings(); }
    bool DoSaveFormValues() override { return SaveBindings(); }
};
} // namespace

class FormattedBindings : public PageTest<FormatPage> {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        FillSet(gParams, {{"PFIRST", "07"}, {"PSECOND", "8"}, {"PCODED", "ABC"}, {"PEXACT", "2"}, {"PPLAIN", "p"}});
    }
};

TEST_F(FormattedBindings, UntouchedBoxesKeepTheirStoredText)
{
    Show();
    EXPECT_EQ(page->txtFirst->text(), "07");
    EXPECT_EQ(page->txtCoded->text(), "abc");
    EXPECT_FALSE(page->chkExact->isChecked()); // "2" is not "1"
    EXPECT_EQ(page->clicks, 1);                // the load runs the click handler
    EXPECT_TRUE(page->SaveFormValues());
    EXPECT_EQ(ChangedNames(), QStringList{});
}

TEST_F(FormattedBindings, AnEditIsStoredInTheSavedFormAndShownThatWay)
{
    Show();
    page->txtFirst->setText("0012");
    page->txtCoded->setText("xyz");
    page->chkExact->setChecked(true);
    EXPECT_TRUE(page->SaveFormValues());
    EXPECT_EQ(Param("PFIRST"), "12");
    EXPECT_EQ(page->txtFirst->text(), "12");
    EXPECT_EQ(Param("PCODED"), "XYZ");
    EXPECT_EQ(page->txtCoded->text(), "xyz");
    EXPECT_EQ(Param("PEXACT"), "1");
    page->chkExact->setChecked(false);
    EXPECT_TRUE(page->SaveFormValues());
    EXPECT_EQ(Param("PEXACT"), "0");
}

TEST_F(FormattedBindings, TheUsersTypingOrClickIsStoredThoughTheControlEndsAsShown)
{
    struct Case {
        const char* name;
        std::function<void(FormatPage*)> act;
        const char* saved;
    } cases[] = {
        {"PFIRST", [](FormatPage* p) { TypeAndUndo(p->txtFirst, "9"); }, "7"}, // "07" in the saved form
        {"PEXACT", [](FormatPage* p) { UserClick(p->chkExact); UserClick(p->chkExact); }, "0"}, // "2" shows unticked
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        delete page.data();
        Show();
        c.act(page);
        ASSERT_TRUE(page->SaveFormValues());
        EXPECT_EQ(ChangedNames(), QStringList{c.name});
        EXPECT_EQ(Param(c.name), c.saved);
        FillSet(gParams, {{"PFIRST", "07"}, {"PSECOND", "8"}, {"PCODED", "ABC"}, {"PEXACT", "2"}, {"PPLAIN", "p"}});
    }
}

TEST_F(FormattedBindings, ARefusedTextSkipsOnlyItsOwnValue)
{
    Show();
    page->txtFirst->setText("ab");  // refused: stays as stored
    page->txtSecond->setText("09"); // bound after it: still saved
    page->chkExact->setChecked(true);
    EXPECT_FALSE(page->SaveFormValues());
    EXPECT_EQ(Param("PFIRST"), "07");
    EXPECT_EQ(page->txtFirst->text(), "ab");
    EXPECT_EQ(Param("PSECOND"), "9");
    EXPECT_EQ(Param("PEXACT"), "1");
    // Corrected, it saves.
    page->txtFirst->setText("5");
    EXPECT_TRUE(page->SaveFormValues());
    EXPECT_EQ(Param("PFIRST"), "5");
}

TEST_F(FormattedBindings, AChangeBackAfterASaveIsSavedToo)
{
    // The page is saved while it stays shown (a file is written, the set is
    // sent); the user then returns a control to what the page first showed.
    Show();
    page->txtPlain->setText("q");
    page->chkExact->setChecked(true);
    page->txtFirst->setText("1");
    EXPECT_TRUE(page->SaveFormValues());
    page->txtPlain->setText("p");
    page->chkExact->setChecked(false);
    page->txtFirst->setText("07");
    EXPECT_TRUE(page->SaveFormValues());
    EXPECT_EQ(Param("PPLAIN"), "p");
    EXPECT_EQ(Param("PEXACT"), "0");
    EXPECT_EQ(Param("PFIRST"), "7");
}
