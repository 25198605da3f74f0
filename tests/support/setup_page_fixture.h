// The tests every setup page keeps, written once. A page's test file runs
// them with a fixture of its own that names the page's fixture sets:
//
//   struct JwbSets : JwbPage {
//       static const auto& Sets() { return kSets; }
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(JwbPage, SetupPage, JwbSets);
//
// The fixture may also give
//   Views()                 the ways the window shows the page, by name (its
//                           serial port, its output, the scanner's revision);
//                           the page as itself when it has none
//   ShowSet(view, values)   the page made afresh on default.pam with values and
//                           shown that way; Reshow(values) when it has none
//   Host()                  the page host the page talks to; the fixture's host
//   TreeNodes()             the options tree as that host keeps it; its nodes
//   ExpectAfterRoundTrips() what else the page keeps over all its round trips
#pragma once

#include "page_fixture.h"

#include <QPushButton>
#include <QStringList>
#include <string>

template <class F>
class SetupPage : public F {
protected:
    QStringList ViewNames()
    {
        if constexpr (requires { F::Views(); })
            return F::Views();
        else
            return {QStringLiteral("as itself")};
    }
    void ShowSetAs(int view, const Values& values)
    {
        if constexpr (requires { this->ShowSet(view, values); })
            this->ShowSet(view, values);
        else
            this->Reshow(values);
    }
    RecordingPageHost& HostOfPage()
    {
        if constexpr (requires { this->Host(); })
            return this->Host();
        else
            return this->host;
    }
    QStringList Nodes()
    {
        if constexpr (requires { this->TreeNodes(); })
            return this->TreeNodes();
        else
            return HostOfPage().tree.AllKeys();
    }
    void ExpectWhatElseThePageKeeps()
    {
        if constexpr (requires { this->ExpectAfterRoundTrips(); })
            this->ExpectAfterRoundTrips();
    }
};

TYPED_TEST_SUITE_P(SetupPage);

// Each fixture set of the page, in each way the window shows it. Shown and
// left, then reloaded and saved as a retrieve or a file load and a file save
// do while the page is shown, then the user's Reset and a save again: nothing
// of the set changes but what the page's own save rules rewrite, and leaving
// moves no node of the options tree. Reloaded and saved before it is left:
// the same. A set the page rewrote, shown and left again, stays as it is. No
// box shows.
TYPED_TEST_P(SetupPage, EachSetSurvivesShowLeaveReloadAndSave)
{
    const QStringList views = this->ViewNames();
    for (int view = 0; view < views.size(); ++view) {
        for (const FixtureSet& f : TypeParam::Sets()) {
            SCOPED_TRACE(std::string(f.name) + ", " + views[view].toStdString());
            this->ShowSetAs(view, f.values);
            EXPECT_TRUE(this->page->LastLoadSucceeded());
            const QStringList nodes = this->Nodes();
            ASSERT_TRUE(this->Leave());
            EXPECT_EQ(this->Nodes(), nodes);
            this->ExpectChangedExactly(f.rewritten);
            EXPECT_TRUE(this->page->LoadFormValues());
            EXPECT_TRUE(this->page->SaveFormValues());
            this->ExpectChangedExactly(f.rewritten);
            ASSERT_TRUE(this->page->cmdReset->isEnabled()); // a click reaches it
            this->page->cmdReset->click();
            EXPECT_TRUE(this->page->SaveFormValues());
            this->ExpectChangedExactly(f.rewritten);

            this->ShowSetAs(view, f.values);
            EXPECT_TRUE(this->page->LoadFormValues());
            EXPECT_TRUE(this->page->SaveFormValues());
            this->ExpectChangedExactly(f.rewritten);

            if (!f.rewritten.isEmpty()) {
                this->ShowSetAs(view, f.values + f.rewritten);
                ASSERT_TRUE(this->Leave());
                this->ExpectChangedExactly({});
            }
        }
    }
    EXPECT_EQ(this->dialogs.texts(), QStringList{});
    this->ExpectWhatElseThePageKeeps();
}

// The page's Previous and Next buttons ask the window for the page before or
// after it, and showing the page asks nothing of the window.
TYPED_TEST_P(SetupPage, NextAndPreviousAskTheWindow)
{
    this->ShowSetAs(0, {});
    RecordingPageHost& host = this->HostOfPage();
    EXPECT_EQ(host.calls, QStringList{});
    this->page->cmdNext->click();
    this->page->cmdPrevious->click();
    EXPECT_EQ(host.calls, (QStringList{"NavigateNext", "NavigatePrevious"}));
}

REGISTER_TYPED_TEST_SUITE_P(SetupPage, EachSetSurvivesShowLeaveReloadAndSave, NextAndPreviousAskTheWindow);
