// PageTest<P>: one setup page on its own, as the main window would show it.
//
// The working set holds default.pam, the option lists are filled, and every
// box must be answered (queue the answers with dialogs.answer() first; an
// unanswered box fails the test).
//
//   using ExamplePage = PageTest<frmExample>;
//   TEST_F(ExamplePage, LeavingWithoutEditsChangesNothing) {
//       SetParam("EXAMPLEDELAY", "1234");
//       Show();
//       ASSERT_TRUE(Leave());
//       EXPECT_EQ(ChangedNames(), QStringList{});
//   }
#pragma once

#include "common/pageform.h"
#include "common/pagehost.h"
#include "connection/paramfile.h"
#include "expected_pages.h"
#include "mainwindow/optiontree.h"
#include "model/globals.h"
#include "model/optionlists.h"
#include "paramset_fill.h"
#include "scripted_dialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable QString values in the test output.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// Records what a page asks of the window, and holds the window's options
// tree: a KeyTree with the page table's fixed nodes, which the real rules of
// common/treenodes.h place the optional nodes into when a page switches one.
class RecordingPageHost : public PageHost {
public:
    KeyTree tree = KeyTree::WithFixedNodes();
    QStringList shownPages;    // ShowPage calls
    QString selected;          // the node SelectTreeKey selected last
    QStringList calls;         // every other call, by name
    bool advanced = false;
    int asciiChartShown = 0;
    QWidget* area = nullptr;

    // The keys under "Modify", in order.
    QStringList Modify() const { return tree.ChildKeys(QStringLiteral("Modify")); }

    void NavigateNext() override { calls << "NavigateNext"; }
    void NavigatePrevious() override { calls << "NavigatePrevious"; }
    void ShowPage(const QString& key) override { shownPages << key; }
    NodeStore& OptionTree() override { return tree; }
    void UpdateOptionTree() override { calls << "UpdateOptionTree"; }
    QString SelectedTreeKey() const override { return selected; }
    QStringList TreeKeys() const override { return tree.AllKeys(); }
    void SelectTreeKey(const QString& key) override { selected = key; }
    bool IsAdvancedMode() const override { return advanced; }
    void SetItemEnable(bool enable) override { calls << (enable ? "SetItemEnable(1)" : "SetItemEnable(0)"); }
    void SetMenuItemEnabled(const QString& item, bool enabled) override
    {
        calls << QStringLiteral("SetMenuItemEnabled(%1,%2)").arg(item).arg(enabled);
    }
    QWidget* PageArea() const override { return area; }
    void ShowAsciiChart(int mode) override
    {
        ++asciiChartShown;
        calls << QStringLiteral("ShowAsciiChart(%1)").arg(mode);
    }
    void ShowAsciiChartModeless(int mode) override
    {
        ++asciiChartShown;
        calls << QStringLiteral("ShowAsciiChartModeless(%1)").arg(mode);
    }
};

// default.pam as shipped, read into set; false when it cannot be read.
inline bool LoadDefaultPam(ParamSet& set) { return LoadParamFile(QStringLiteral(QUORIN_DEFAULT_PAM), set); }

// Values by name, in the order they are set.
using Values = QList<QPair<QString, QString>>;

// A named set of a page's tests: default.pam with values changed (or added),
// and what the page's own save rules rewrite in it when it is shown and left
// (most pages rewrite nothing).
struct FixtureSet {
    const char* name;
    Values values;
    Values rewritten = {};
};

template <class P>
class PageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetAllGlobals();
        InitOptionLists(); // as the window fills them at its start
        ASSERT_TRUE(LoadDefaultPam(gParams)) << QUORIN_DEFAULT_PAM;
        dialogs.setStrict(true);
        area = std::make_unique<QWidget>();
        area->resize(640, 560);
        host.area = area.get();
        setPageHost(&host);
    }

    void TearDown() override
    {
        delete page.data();
        area.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setPageHost(nullptr);
        ResetAllGlobals();
    }

    // Creates the page (once) as the window does: FormLoad after creation.
    P* Create()
    {
        if (!page) {
            page = new P(area.get());
            page->FormLoad();
        }
        return page;
    }

    // Shows the page: the working set is noted for ChangedNames(), then the
    // page is created if needed, shown and activated (which loads it).
    void Show(const QString& paramArg = QString())
    {
        before = gParams;
        Create();
        if (!paramArg.isNull())
            page->setWindowTitle(paramArg);
        page->show();
        page->Activate();
    }

    // default.pam with values changed (or added at the end), the page not
    // yet made or shown. A fixture whose set needs more (a table built
    // from it) adds that here, and Reshow follows.
    virtual void Use(const Values& values)
    {
        ASSERT_TRUE(LoadDefaultPam(gParams));
        for (const auto& v : values)
            SetParam(v.first, v.second);
    }

    // The page made afresh on Use(values) and shown.
    void Reshow(const Values& values)
    {
        delete page.data();
        Use(values);
        Show();
    }

    // Leaves the page as a page switch does; false when it refused.
    bool Leave() { return page && page->QueryUnload(); }

    // The shown set, left, then reloaded and saved as a retrieve or file load
    // while the page is shown does (writing a file or sending the set saves
    // it first): nothing of the set changes.
    void ExpectLeaveReloadAndSaveChangeNothing()
    {
        EXPECT_TRUE(page->LastLoadSucceeded());
        ASSERT_TRUE(Leave());
        EXPECT_EQ(ChangedNames(), QStringList{});
        EXPECT_TRUE(page->LoadFormValues());
        EXPECT_TRUE(page->SaveFormValues());
        EXPECT_EQ(ChangedNames(), QStringList{});
    }

    // After a save that stored the user's action on name: the controls count
    // as untouched again (a stored value put back stays), and a reload forgets
    // an action that was not saved (act is the user's action once more).
    template <class Act>
    void ExpectUntouchedAfterTheSave(const QString& name, const QString& stored, Act act)
    {
        SetParam(name, stored);
        ASSERT_TRUE(page->SaveFormValues());
        EXPECT_EQ(Param(name), stored);
        act(page.data());
        ASSERT_TRUE(page->LoadFormValues());
        ASSERT_TRUE(page->SaveFormValues());
        EXPECT_EQ(Param(name), stored);
    }

    // Exactly the entries named in stored changed since Show(), each to its
    // value there (in any order).
    void ExpectChangedExactly(const QList<QPair<QString, QString>>& stored)
    {
        QStringList expected;
        for (const auto& s : stored) {
            expected << s.first;
            EXPECT_EQ(Param(s.first), s.second) << s.first.toStdString();
        }
        QStringList changed = ChangedNames();
        changed.sort();
        expected.sort();
        EXPECT_EQ(changed, expected);
    }

    template <class W>
    W* Ctl(const QString& name)
    {
        W* w = page ? page->template findChild<W*>(name) : nullptr;
        EXPECT_NE(w, nullptr) << "no control " << name.toStdString();
        return w;
    }

    // Sets a stored value; an unknown name is added at the end of the set.
    void SetParam(const QString& name, const QString& value)
    {
        if (!SetParamValue(name, value, gParams))
            AddEntry(gParams, name, value);
    }
    QString Param(const QString& name) const { return GetParamValue(name, gParams); }

    // Names whose stored value differs from the copy taken by Show().
    QStringList ChangedNames() const
    {
        QStringList out;
        for (int i = 0; i < qMax(gParams.Count, before.Count); ++i) {
            if (i >= gParams.Count || i >= before.Count || gParams.Names[i] != before.Names[i]
                || gParams.Values[i] != before.Values[i])
                out << (i < gParams.Count ? gParams.Names[i] : before.Names[i]);
        }
        return out;
    }

    ScriptedDialogs dialogs;
    RecordingPageHost host;
    std::unique_ptr<QWidget> area;
    QPointer<P> page;
    ParamSet before;
};

// A user's pick in a list: the selection and the list's click.
inline void Pick(QComboBox* box, int index)
{
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The same for the item with text, which the list must hold.
inline void Pick(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    Pick(box, index);
}

// The user moves the selection of a list to item index with the arrow keys:
// each key selects the next item up or down and raises activated(), as a
// pick does. Picking the item shown takes a move away and back.
inline void KeyPick(QComboBox* box, int index)
{
    for (int steps = box->count(); steps > 0 && box->currentIndex() < index; --steps)
        QTest::keyClick(box, Qt::Key_Down);
    for (int steps = box->count(); steps > 0 && box->currentIndex() > index; --steps)
        QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->currentIndex(), index) << box->objectName().toStdString();
}

// The user opens a list and picks item index from it (also the item
// selected already), as with the mouse: the list closes and raises activated().
inline void ListPick(QComboBox* box, int index)
{
    box->showPopup();
    QAbstractItemView* view = box->view();
    view->setCurrentIndex(box->model()->index(index, box->modelColumn(), box->rootModelIndex()));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(box->currentIndex(), index) << box->objectName().toStdString();
    EXPECT_FALSE(view->isVisible()) << box->objectName().toStdString();
}

// The user clicks a check box or option button with the mouse, on its
// indicator at the left end.
inline void UserClick(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// The user types text at the end of a box, then takes it out again with
// Backspace: the box ends as it was, but the user has typed in it.
inline void TypeAndUndo(QLineEdit* box, const QString& text)
{
    box->end(false);
    QTest::keyClicks(box, text);
    for (int i = 0; i < text.size(); ++i)
        QTest::keyClick(box, Qt::Key_Backspace);
}

// The box loses the focus as when the user tabs out of it (or for reason).
inline void LeaveBox(QWidget* box, Qt::FocusReason reason = Qt::TabFocusReason)
{
    QFocusEvent e(QEvent::FocusOut, reason);
    QApplication::sendEvent(box, &e);
}

// The user pastes text into box at the end of what it holds (Ctrl+V).
inline void PasteInto(QLineEdit* box, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    box->end(false);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// What a user may paste: CR LF, NUL, ETX and a character outside Latin-1
// among letters. A box takes "ABCDE" of it; one that takes escapes
// "A\013\010B\000C\003DE".
inline QString PastedControls()
{
    return QStringLiteral("A\r\nB") + QChar(0) + QStringLiteral("C\x03" "D\u20acE");
}

// A box's check when the focus leaves it: the text typed, the error box it
// shows (null: none) and the text the box keeps.
struct FocusCheckCase {
    const char* typed;
    const char* message;
    const char* kept;
};

inline void ExpectFocusChecks(ScriptedDialogs& dialogs, QLineEdit* box, std::initializer_list<FocusCheckCase> cases)
{
    for (const FocusCheckCase& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.clear();
        if (c.message)
            dialogs.answer(MsgResult::Ok);
        box->setText(c.typed);
        LeaveBox(box);
        if (c.message) {
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown()[0].text, c.message);
            EXPECT_EQ(dialogs.shown()[0].title, "Error");
            EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
        } else {
            EXPECT_TRUE(dialogs.shown().isEmpty());
        }
        EXPECT_EQ(box->text(), c.kept);
    }
}
