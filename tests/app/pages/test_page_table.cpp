// Pages on their own, each created from its row of the page table as the
// window creates it for its tree key. Every setup page, shown with the
// shipped default set and left, changes nothing and shows no box, and none of
// its texts is clipped; every page uses only names of that set, and every box
// takes only what the command link carries and cuts a paste where typing
// stops.
#include "mainwindow/pageregistry.h"
#include "model/codeslots.h"
#include "model/optionflags.h"
#include "page_checks.h"
#include "page_fixture.h"

#include <QComboBox>
#include <QMap>

namespace {
// Shows no page of its own: the table creates each one.
class NoPage : public PageForm {
public:
    explicit NoPage(QWidget* parent) : PageForm(QStringLiteral("frmNone"), parent) {}
};
} // namespace

class PagesAlone : public PageTest<NoPage> {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        DecodeScanOptions();
        host.advanced = true;
    }
};

// Every row of the page table whose form holds values, made as the window
// makes it for the row's key (a form shown by several keys once per key, with
// that key's caption).
using SetupPagesOnTheDefaultSet = PagesAlone;

TEST_F(SetupPagesOnTheDefaultSet, EachShownAndLeftChangesNothingShowsNoBoxAndShowsItsTextsWhole)
{
    QStringList forms;
    for (const PageEntry& entry : PageTable()) {
        SCOPED_TRACE(entry.key.toStdString());
        before = gParams;
        std::unique_ptr<PageForm> p(CreatePageForm(entry.formName, area.get()));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->FormName(), entry.formName);
        if (!p->HasLoadFormValues())
            continue;
        if (!forms.contains(entry.formName))
            forms << entry.formName;
        if (!entry.caption.isEmpty())
            p->setWindowTitle(entry.caption);
        p->FormLoad();
        p->show();
        p->Activate();
        ExpectNoClippedText(p.get());
        ASSERT_TRUE(p->QueryUnload());
        EXPECT_EQ(ChangedNames(), QStringList{});
        EXPECT_EQ(dialogs.texts(), QStringList{});
    }
    // None of the forms that hold values was passed over.
    QStringList holding;
    for (const auto& [form, promise] : ExpectedForms()) {
        if (promise.holdsValues)
            holding << form;
    }
    forms.sort();
    holding.sort();
    EXPECT_EQ(forms, holding);
}

// Every name a page of the registry reads or writes (through its bindings,
// StoredValue, or the code slots' record) while it is shown with the shipped
// default set and left is an entry of that set.
TEST_F(PagesAlone, EveryNameAPageUsesIsInTheDefaultSet)
{
    ParamSet shipped;
    ASSERT_TRUE(LoadDefaultPam(shipped));
    int pages = 0;
    for (const PageEntry& entry : PageRegistry()) {
        SCOPED_TRACE(entry.key.toStdString());
        gCodeSlots.Forget(); // what the record reads is this page's
        std::unique_ptr<PageForm> p(CreatePageForm(entry.formName, area.get()));
        ASSERT_NE(p, nullptr);
        if (!p->HasLoadFormValues())
            continue; // holds no parameters
        if (!entry.caption.isEmpty())
            p->setWindowTitle(entry.caption);
        p->FormLoad();
        p->show();
        p->Activate();
        ASSERT_TRUE(p->QueryUnload());
        QSet<QString> names = p->NamesUsed();
        for (int n = 0; n < kCodeSlots; ++n) {
            for (int f = 0; f < kSlotFields; ++f) {
                if (gCodeSlots.WasRead(n, f))
                    names.insert(SlotParamName(n, f));
            }
        }
        EXPECT_FALSE(names.isEmpty());
        QStringList missing;
        for (const QString& name : names) {
            if (ParamIndexes(name, shipped).isEmpty())
                missing << name;
        }
        missing.sort();
        EXPECT_EQ(missing, QStringList{});
        EXPECT_EQ(dialogs.texts(), QStringList{});
        ++pages;
    }
    EXPECT_GT(pages, 0);
}

// Every box the user can type into, on every page of the registry: what a
// paste of control characters and a character outside Latin-1 leaves in it
// is what the command link carries, codes 32 to 126 (escapes included).
TEST_F(PagesAlone, EveryBoxTakesOnlyWhatTheLinkCarries)
{
    dialogs.setStrict(false); // the monitor says that no scanner is connected
    int boxes = 0;
    for (const PageEntry& entry : PageRegistry()) {
        SCOPED_TRACE(entry.key.toStdString());
        std::unique_ptr<PageForm> p(CreatePageForm(entry.formName, area.get()));
        ASSERT_NE(p, nullptr);
        if (!entry.caption.isEmpty())
            p->setWindowTitle(entry.caption);
        p->FormLoad();
        p->show();
        p->Activate();
        for (QLineEdit* box : p->findChildren<QLineEdit*>()) {
            // The unit position only shows what the position buttons set;
            // the box of an editable list (the Connect page's port) picks an
            // item and stores nothing.
            if (box->isReadOnly() || box->objectName() == "txtUnitPosition"
                || qobject_cast<QComboBox*>(box->parentWidget()))
                continue;
            for (QWidget* w = box; w && w != p.get(); w = w->parentWidget())
                w->setEnabled(true); // a rule may enable it later
            box->clear();
            PasteInto(box, PastedControls());
            for (const QChar c : box->text())
                EXPECT_TRUE(c.unicode() >= 32 && c.unicode() <= 126) << box->objectName().toStdString();
            ++boxes;
        }
        p.reset();
    }
    EXPECT_GT(boxes, 0);
}

// Every box with a typing limit on every page of the registry: its limit is
// what typing puts in (a box that takes all of the probe has none), and a
// paste three characters longer than the limit puts in as much as typing
// does, from the paste's start.
TEST_F(PagesAlone, APasteLongerThanEachLimitedBoxPutsInWhatFits)
{
    constexpr int kProbe = 300; // longer than any limit a page sets
    const auto digits = [](int n) {
        QString out;
        for (int i = 0; i < n; ++i)
            out += QChar(u'1' + i % 9); // in every box's range of characters
        return out;
    };
    dialogs.setStrict(false); // a rule may say something about what is typed
    QMap<QString, int> limits; // by box
    for (const PageEntry& entry : PageRegistry()) {
        SCOPED_TRACE(entry.key.toStdString());
        std::unique_ptr<PageForm> p(CreatePageForm(entry.formName, area.get()));
        ASSERT_NE(p, nullptr);
        if (!entry.caption.isEmpty())
            p->setWindowTitle(entry.caption);
        p->FormLoad();
        p->show();
        p->Activate();
        for (QLineEdit* box : p->findChildren<QLineEdit*>()) {
            if (box->isReadOnly() || !box->validator())
                continue;
            for (QWidget* w = box; w && w != p.get(); w = w->parentWidget())
                w->setEnabled(true); // a rule may enable it later
            box->clear();
            QTest::keyClicks(box, QString(kProbe, QLatin1Char('1')));
            const int limit = int(box->text().size());
            if (limit == kProbe)
                continue;
            limits.insert(box->objectName(), limit);
            const QString pasted = digits(limit + 3);
            box->clear();
            PasteInto(box, pasted);
            EXPECT_EQ(box->text(), pasted.left(limit)) << box->objectName().toStdString();
        }
        p.reset();
    }
    // Among them the Bar Code Separator, five characters.
    EXPECT_EQ(limits.value(QStringLiteral("SeperatorTxt")), 5);
}
