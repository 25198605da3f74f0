// The message definition page for the four outputs: load and save, the list
// and check-box rules, texts longer than their typing limits, the guard, the
// heart-beat check, the control-key escapes and the page's texts.
#include "model/globals.h"
#include "output_fixture.h"
#include "pages/output/frmmessage.h"
#include "paramset_fill.h"
#include "setup_page_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// Longer than the 50 characters a No Match row takes by typing, so it shows that a stored text is
// kept whole.
const QString kLong60 = QString(60, QLatin1Char('N'));
// A header far longer than the other texts, loaded and shown whole.
const QString kLong150 = QString(150, QLatin1Char('H'));

// Sets with odd but valid values, written for output <n>.
const FixtureSet kSets[] = {
    {"default", {}},
    {"user texts",
     {{"CFGREAD", "2"},
      {"READ", "R<n>"},
      {"CFGNOREAD", "2"},
      {"NOREAD", "NO READ"},
      {"CFGMULT", "2"},
      {"MULT", "MULTI"},
      {"CFGMATCH", "2"},
      {"MATCH", "M"},
      {"CFGNOMATCH", "2"},
      {"NOMATCH", kLong60},
      {"CFGR+NOM", "2"},
      {"R+NOM", "RN"},
      {"SEQNUM", "3"},
      {"CHECK", "2"},
      {"QQCFG", "1"},
      {"QQSEP", "\\009"},
      {"HEART", "HB"},
      {"HEARTRATE", "5000"},
      {"POWERUP", "HELLO"}}},
    {"repeat characters longer than one",
     {{"CFGNOREAD", "1"},
      {"NOREAD", "ABC"},
      {"CFGMULT", "1"},
      {"MULT", "**"},
      {"CFGNOMATCH", "1"},
      {"NOMATCH", "XYZ"},
      {"CFGSEP", "1"}}},
    {"values shown by their remainder",
     {{"CFGREAD", "4"},
      {"SEQNUM", "5.5"},
      {"CHECK", "-1"},
      {"CFGMATCH", "abc"},
      {"CFGSEP", "2"},
      {"QQCFG", "7"},
      {"HEADER", kLong150},
      {"SEP", "\\013\\010,"},
      {"HEARTRATE", "1234567"}}},
    {"empty flags", {{"CFGSEP", ""}, {"QQCFG", ""}, {"CFGR+NOM", "-3"}}},
    {"texts the link cannot carry, as the scanner or a file gave them",
     {{"HEADER", "AB\r\nSCANARMREV=1"}, {"TRAILER", "Prix 5\u20ac"}, {"QQSEP", "\x01"}, {"QQCFG", "1"}}},
};

// Entry names are MSG, the output number and the suffix; for example, Name(2, "HEADER") gives
// "MSG2HEADER".
QString Name(int n, const QString& suffix) { return QStringLiteral("MSG%1").arg(n) + suffix; }
} // namespace

// This page serves four outputs, so the fixture takes the output number. It writes each value
// under that output's names and replaces "<n>" inside the value with the number.
class MessagePage : public PageTest<frmMessage> {
protected:
    void Use(int n, const Values& values)
    {
        ASSERT_TRUE(LoadDefaultPam(gParams));
        for (const auto& v : values) {
            QString value = v.second;
            // For output 2, "R<n>" is stored as "R2".
            SetParam(Name(n, v.first), value.replace("<n>", QString::number(n)));
        }
    }
    void Reshow(int n, const Values& values)
    {
        delete page.data();
        Use(n, values);
        // The page is shown under the key MESSAGE<n>, and from that key it takes its output and
        // frame captions.
        Show(QStringLiteral("MESSAGE%1").arg(n));
    }
};

// Every output, each set written under its names.
struct MessageSets : MessagePage {
    static const auto& Sets() { return kSets; }
    // The four views are outputs 0 to 3. ShowSet writes the set under the view's own names, and
    // the page must report that same output.
    static QStringList Views() { return {"output 0", "output 1", "output 2", "output 3"}; }
    // Reshow writes the set under this view's names, so each output loads its own entries.
    void ShowSet(int view, const Values& values)
    {
        Reshow(view, values);
        EXPECT_EQ(page->Output(), QString::number(view));
    }
};
INSTANTIATE_TYPED_TEST_SUITE_P(MessagePage, SetupPage, MessageSets);

TEST_F(MessagePage, ShowsTheStoredValuesOfItsOutput)
{
    // Frame titles follow the output: 0 and 1 are serial ports 1 and 2, and 2 and 3 are Net#1 and
    // Net#2. With every CFG entry at 2 the user-text boxes show.
    Reshow(2, kSets[1].values);
    EXPECT_EQ(page->MsgFrame->title(), "Net#1 Framing");
    EXPECT_EQ(page->MsgDefFrame->title(), "Net#1 Messages");
    EXPECT_EQ(page->TxtRead->text(), "R2");
    EXPECT_FALSE(page->TxtRead->isHidden());
    EXPECT_EQ(page->TxtNoMatch->text(), kLong60); // more than the 50 typed: shown whole
    EXPECT_EQ(page->cboSeqNum->currentText(), "3 Digits Seq. Number");
    EXPECT_EQ(page->cboCheck->currentText(), "CRC");
    EXPECT_TRUE(page->chkQQ->isChecked());
    EXPECT_FALSE(page->txtQQSep->isHidden());
    EXPECT_EQ(page->txtQQSep->text(), "\\009");
    EXPECT_EQ(page->txtHeartBtTmOut->text(), "5000");

    Reshow(0, kSets[2].values);
    EXPECT_FALSE(page->TxtNoRead->isHidden());
    EXPECT_EQ(page->TxtNoRead->text(), "ABC"); // a repeat character limits typing only
    EXPECT_EQ(page->TxtMult->text(), "**");
    EXPECT_EQ(page->TxtNoMatch->text(), "XYZ");
    EXPECT_FALSE(page->MultBCodeChk->isChecked());
    // Stored CFGSEP 1 leaves "all in one message" clear, and the separator box stays hidden.
    EXPECT_TRUE(page->SeperatorTxt->isHidden());

    Reshow(3, kSets[3].values);
    EXPECT_EQ(page->MsgFrame->title(), "Net#2 Framing");
    EXPECT_EQ(page->cboMsgCfgRead->currentIndex(), 1); // 4 mod 3: Send Barcode
    EXPECT_TRUE(page->TxtRead->isHidden());
    EXPECT_EQ(page->cboSeqNum->currentIndex(), 1); // floor 5.5 mod 4
    EXPECT_EQ(page->cboCheck->currentIndex(), -1); // -1: nothing
    EXPECT_EQ(page->cboMsgcfgMatch->currentIndex(), 0);
    EXPECT_FALSE(page->MultBCodeChk->isChecked());
    EXPECT_TRUE(page->chkQQ->isChecked());
    EXPECT_EQ(page->HeaderTxt->text(), kLong150);
    // A time-out far above the 30000 range is shown as stored; the range check runs only when the
    // box is left.
    EXPECT_EQ(page->txtHeartBtTmOut->text(), "1234567");

    Reshow(1, kSets[4].values);
    EXPECT_EQ(page->MsgFrame->title(), "Serial Port #2 Framing");
    EXPECT_TRUE(page->MultBCodeChk->isChecked()); // empty counts as 0
    EXPECT_FALSE(page->SeperatorTxt->isHidden());
    EXPECT_FALSE(page->chkQQ->isChecked());
    EXPECT_TRUE(page->txtQQSep->isHidden());
    EXPECT_EQ(page->cboNoMatchRead->currentIndex(), 0); // -3 mod 3
}

TEST_F(MessagePage, SavesWhatTheUserChangedUnderItsOutputsNames)
{
    // Starting from CFGSEP 2 and QQCFG 5 shows that a click saves a plain 0 or 1, not the odd
    // stored value. A ticked all-in-one box saves 0, and a cleared QQ box saves 0.
    Reshow(2, {{"CFGSEP", "2"}, {"QQCFG", "5"}});
    Pick(page->cboSeqNum, 2);
    Pick(page->cboCheck, 1);
    Pick(page->cboMsgCfgRead, 2);
    Pick(page->cboMsgcfgNoRead, 0); // No Message: the text is still saved
    Pick(page->cboMultBarCode, 2);
    Pick(page->cboMsgcfgMatch, 0);
    Pick(page->cboMsgcfgNoMatch, 1);
    Pick(page->cboNoMatchRead, 2);
    page->MultBCodeChk->click(); // ticked
    page->chkQQ->click();        // clear
    page->HeaderTxt->setText("<H>");
    page->TrailerTxt->setText("<T>");
    page->TxtRead->setText("read");
    page->TxtNoRead->setText("?!");
    page->TxtMult->setText("many");
    page->TxtMatch->setText("match");
    page->TxtNoMatch->setText("#");
    page->TxtNoMatchRead->setText("nmr");
    page->SeperatorTxt->setText(";");
    page->txtQQSep->setText("|");
    page->txtPwrUpMsg->setText("up");
    page->TxtHeartBtMsg->setText("beat");
    page->txtHeartBtTmOut->setText("250");
    ASSERT_TRUE(Leave());
    const Values expected = {
        {"SEQNUM", "2"},    {"CHECK", "1"},      {"CFGREAD", "2"},     {"CFGNOREAD", "0"}, {"CFGMULT", "2"},
        {"CFGMATCH", "0"},  {"CFGNOMATCH", "1"}, {"CFGR+NOM", "2"},    {"CFGSEP", "0"},    {"QQCFG", "0"},
        {"HEADER", "<H>"},  {"TRAILER", "<T>"},  {"READ", "read"},     {"NOREAD", "?!"},   {"MULT", "many"},
        {"MATCH", "match"}, {"NOMATCH", "#"},    {"R+NOM", "nmr"},     {"SEP", ";"},       {"QQSEP", "|"},
        {"POWERUP", "up"},  {"HEART", "beat"},   {"HEARTRATE", "250"},
    };
    // The same suffixes, read under output 2's names.
    Values stored;
    for (const auto& e : expected)
        stored.emplaceBack(Name(2, e.first), e.second);
    ExpectChangedExactly(stored);

    // And the other way: clearing "all in one message" and ticking QQ.
    Reshow(0, {});
    // After default.pam loads, the all-in-one box is ticked and QQ is clear, so one click on each
    // stores 1 for both.
    page->MultBCodeChk->click();
    page->chkQQ->click();
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("MSG0CFGSEP"), "1");
    EXPECT_EQ(Param("MSG0QQCFG"), "1");
}

// Each odd value shows as some item. Picking another item and then the shown one again, by key or
// by click as a user would, stores that item's plain value, and that entry is the only change.
// "5.5" shows item 1 and saves "1". CFGSEP "2" shows the box clear, so two clicks store "1". QQCFG
// "7" shows QQ ticked, and two clicks also give "1".
TEST_F(MessagePage, PickingTheItemAnOddValueIsShownAsStoresIt)
{
    struct Case {
        const char* suffix;
        const char* stored;
        std::function<void(frmMessage*)> act;
        const char* saved;
    } cases[] = {
        // "4" shows Send Barcode; User Specified, then Send Barcode again.
        {"CFGREAD", "4", [](auto* p) { KeyPick(p->cboMsgCfgRead, 2); KeyPick(p->cboMsgCfgRead, 1); }, "1"},
        {"SEQNUM", "5.5", [](auto* p) { KeyPick(p->cboSeqNum, 2); KeyPick(p->cboSeqNum, 1); }, "1"},
        {"CFGSEP", "2", [](auto* p) { UserClick(p->MultBCodeChk); UserClick(p->MultBCodeChk); }, "1"},
        {"QQCFG", "7", [](auto* p) { UserClick(p->chkQQ); UserClick(p->chkQQ); }, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        Reshow(0, {{c.suffix, c.stored}});
        c.act(page);
        ASSERT_TRUE(Leave());
        EXPECT_EQ(ChangedNames(), QStringList{Name(0, c.suffix)});
        EXPECT_EQ(Param(Name(0, c.suffix)), c.saved);
    }
    // Picking User Specified shows the read box; going back to Send Barcode hides it again.
    Reshow(0, {{"CFGREAD", "4"}});
    KeyPick(page->cboMsgCfgRead, 2);
    EXPECT_FALSE(page->TxtRead->isHidden());
    KeyPick(page->cboMsgCfgRead, 1);
    EXPECT_TRUE(page->TxtRead->isHidden());
}

// Two entries share each name. The page shows the first, and leaving, reloading or saving without
// edits changes nothing. A save then writes the new value at every entry with that name.
TEST_F(MessagePage, ANameThatOccursTwiceIsWrittenAtEveryEntry)
{
    Use(1, {{"HEADER", "first"}, {"CFGREAD", "1"}});
    AddEntry(gParams, "MSG1HEADER", "later");
    AddEntry(gParams, "MSG1CFGREAD", "2");
    Show("MESSAGE1");
    EXPECT_EQ(page->HeaderTxt->text(), "first"); // the first entry, as the set is read
    EXPECT_EQ(page->cboMsgCfgRead->currentIndex(), 1);
    ExpectLeaveReloadAndSaveChangeNothing();
    QTest::keyClicks(page->HeaderTxt, "!");
    KeyPick(page->cboMsgCfgRead, 0);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(EntryValues(gParams, "MSG1HEADER"), QStringList({"first!", "first!"}));
    EXPECT_EQ(EntryValues(gParams, "MSG1CFGREAD"), QStringList({"0", "0"}));
}

// Picking Repeat Character cuts "NO READ" to its first character "N" and allows only one, so an X
// typed at the end is refused. Picking User Specified for No Match keeps the 60-character text
// even though only 50 can be typed. Typing 55 characters into the multiple-code box keeps 50.
TEST_F(MessagePage, ChoosingARepeatCharacterKeepsOneCharacterAndLimitsTyping)
{
    Reshow(0, {{"CFGNOREAD", "2"}, {"NOREAD", "NO READ"}, {"CFGNOMATCH", "0"}, {"NOMATCH", kLong60}});
    Pick(page->cboMsgcfgNoRead, 1);
    EXPECT_EQ(page->TxtNoRead->text(), "N");
    page->TxtNoRead->end(false);
    QTest::keyClick(page->TxtNoRead, Qt::Key_X);
    EXPECT_EQ(page->TxtNoRead->text(), "N");
    Pick(page->cboMsgcfgNoMatch, 2); // user text: 50 typed, the longer text stays
    EXPECT_FALSE(page->TxtNoMatch->isHidden());
    EXPECT_EQ(page->TxtNoMatch->text(), kLong60);
    page->TxtMult->clear();
    Pick(page->cboMultBarCode, 2);
    QTest::keyClicks(page->TxtMult, QString(55, QLatin1Char('m')));
    EXPECT_EQ(page->TxtMult->text().size(), 50);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("MSG0NOREAD"), "N");
    EXPECT_EQ(Param("MSG0NOMATCH"), kLong60);
}

// For every index tried, user-text rows allow 200 characters and show only for index 2. Repeat
// rows show for 1 and 2 and allow 1 character for index 1 and 50 otherwise. Captions exist only
// for keys Message0 to Message3 and are null strings for any other key. The output digit accepts
// upper or mixed case for 0 to 3 and gives "0" for "MESSAGE7" or an empty key.
TEST(MessageRules, RowsCaptionsAndOutputs)
{
    struct RowCase {
        int index;
        bool userShown;
        bool repeatShown;
        int repeatMax;
    } rows[] = {{-1, false, false, 50}, {0, false, false, 50}, {1, false, true, 1}, {2, true, true, 50}};
    for (const RowCase& c : rows) {
        EXPECT_EQ(UserTextRowRule(c.index).shown, c.userShown) << c.index;
        EXPECT_EQ(UserTextRowRule(c.index).maxChars, 200) << c.index;
        EXPECT_EQ(RepeatRowRule(c.index).shown, c.repeatShown) << c.index;
        EXPECT_EQ(RepeatRowRule(c.index).maxChars, c.repeatMax) << c.index;
    }
    struct CaptionCase {
        const char* key;
        const char* framing;
        const char* messages;
    } captions[] = {
        {"Message0", "Serial Port #1 Framing", "Serial Port #1 Messages"},
        {"Message1", "Serial Port #2 Framing", "Serial Port #2 Messages"},
        {"Message2", "Net#1 Framing", "Net#1 Messages"},
        {"Message3", "Net#2 Framing", "Net#2 Messages"},
    };
    for (const CaptionCase& c : captions) {
        EXPECT_EQ(MessageFrameCaptionsFor(c.key).framing, c.framing);
        EXPECT_EQ(MessageFrameCaptionsFor(c.key).messages, c.messages);
    }
    EXPECT_TRUE(MessageFrameCaptionsFor("Message4").framing.isNull());
    EXPECT_TRUE(MessageFrameCaptionsFor("SerialComm1").messages.isNull());
    struct OutputCase {
        const char* from;
        const char* n;
    } outputs[] = {{"MESSAGE0", "0"}, {"MESSAGE3", "3"}, {"Message2", "2"}, {"MESSAGE7", "0"}, {"", "0"}};
    for (const OutputCase& c : outputs)
        EXPECT_EQ(MessageOutputDigit(c.from), c.n) << c.from;
}

// No list item stands for -2, -5 or 3e10. Each of these values stops the load with one critical
// error box. The lists load before the texts, so the header stays empty.
TEST_F(MessagePage, AListValueNoItemStandsForFailsTheLoadAndNothingUnshownIsWritten)
{
    struct Case {
        const char* suffix;
        const char* stored;
    } cases[] = {{"SEQNUM", "-2"}, {"CFGMULT", "-5"}, {"CFGNOMATCH", "3e10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.suffix) + "=" + c.stored);
        dialogs.clear();
        dialogs.answer(MsgResult::Ok);
        Reshow(1, {{c.suffix, c.stored}, {"HEADER", "stored"}});
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].text, "Error loading values.");
        EXPECT_EQ(dialogs.shown()[0].title, "Quorin");
        EXPECT_EQ(dialogs.shown()[0].icon, MsgIcon::Critical);
        EXPECT_EQ(page->HeaderTxt->text(), ""); // the texts come after the lists
        page->HeaderTxt->setText("typed");
        page->MultBCodeChk->click();
        Pick(page->cboSeqNum, 1);
        ASSERT_TRUE(Leave());
        // The failing entry keeps its stored value, and the edits made after the failed load are
        // not saved.
        EXPECT_EQ(Param(Name(1, c.suffix)), c.stored);
        EXPECT_EQ(Param("MSG1HEADER"), "stored");
        // The click on the all-in-one box is not saved either, so CFGSEP keeps default.pam's 0.
        EXPECT_EQ(Param("MSG1CFGSEP"), "0");
        // The sequence list loads first: only a failure there keeps it.
        EXPECT_EQ(Param("MSG1SEQNUM"), QString(c.suffix) == "SEQNUM" ? c.stored : "1");
    }
}

// With no entries the load fails. The page then disables both frames and their controls but leaves
// navigation usable, and leaving adds nothing. A later page over a real set is enabled again.
TEST_F(MessagePage, AnEmptyWorkingSetDisablesThePageAndSavesNothing)
{
    ClearParamSet(gParams);
    dialogs.answer(MsgResult::Ok);
    Show("MESSAGE1");
    EXPECT_EQ(dialogs.texts(), QStringList{"Error loading values."});
    EXPECT_FALSE(page->MsgFrame->isEnabled());
    EXPECT_FALSE(page->MsgDefFrame->isEnabled());
    EXPECT_FALSE(page->HeaderTxt->isEnabled());
    EXPECT_TRUE(page->fraNavigate->isEnabled());
    ASSERT_TRUE(Leave());
    EXPECT_EQ(gParams.Count, 0);
    // The next visit with a set is usable again.
    delete page.data();
    Use(1, {});
    Show("MESSAGE1");
    EXPECT_TRUE(page->HeaderTxt->isEnabled());
}

TEST_F(MessagePage, TheHeartBeatCheckMessagesAndWhatTheBoxKeeps)
{
    Reshow(0, {});
    // For each text, ExpectFocusChecks types it, leaves the box and checks the message and what
    // remains. Values above 30000 or below 0 raise the range message, and the box falls back to
    // 30000. 0, the empty text, 30000 and non-numbers pass unchanged.
    ExpectFocusChecks(dialogs, page->txtHeartBtTmOut, {
        {"30001", "30001 is out of range.", "30000"},
        {"-1", "-1 is out of range.", "30000"},
        {"99999", "99999 is out of range.", "30000"},
        {"0", nullptr, "0"},
        {"", nullptr, ""},
        {"30000", nullptr, "30000"},
        {"abc", nullptr, "abc"},
    });
    // While its box is open, the focus moving again shows no second box.
    QStringList shown;
    // While the message box is open, the responder moves the focus again, up to four more times.
    // Only the first message appears, so the check does not run again while its own box is
    // showing.
    setDialogResponder([&](const DialogRequest& r) {
        shown << r.text;
        if (shown.size() < 5) {
            LeaveBox(page->txtHeartBtTmOut, Qt::OtherFocusReason);
            LeaveBox(page->TxtHeartBtMsg, Qt::MouseFocusReason);
        }
        return DialogAnswer{};
    });
    page->txtHeartBtTmOut->setText("40000");
    LeaveBox(page->txtHeartBtTmOut);
    EXPECT_EQ(shown, QStringList{"40000 is out of range."});
}

TEST_F(MessagePage, SeparatorBoxesTakeControlKeys)
{
    Reshow(0, {{"QQCFG", "1"}});
    page->SeperatorTxt->setText("ab");
    // Ctrl with a letter replaces the text with that letter's escape: Ctrl+M turns "ab" into
    // "\013". Ctrl+Shift+A leaves the text as it was, and Ctrl+Alt is typed as an ordinary key.
    QTest::keyClick(page->SeperatorTxt, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(page->SeperatorTxt->text(), "\\013");
    QTest::keyClick(page->SeperatorTxt, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(page->SeperatorTxt->text(), "\\013");
    page->SeperatorTxt->setText("x");
    QTest::keyClick(page->SeperatorTxt, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(page->SeperatorTxt->text().startsWith("\\")); // Alt+Ctrl is no control key
    page->SeperatorTxt->setText("\\013");
    // The QQ separator box takes control keys the same way, giving "\010" for Ctrl+J.
    QTest::keyClick(page->txtQQSep, Qt::Key_J, Qt::ControlModifier);
    EXPECT_EQ(page->txtQQSep->text(), "\\010");
    // A double click on a separator box must not ask the host for the ASCII chart.
    QTest::mouseDClick(page->SeperatorTxt, Qt::LeftButton); // no chart from the separator boxes
    EXPECT_EQ(host.asciiChartShown, 0);
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("MSG0SEP"), "\\013");
    EXPECT_EQ(Param("MSG0QQSEP"), "\\010");
}

TEST_F(MessagePage, PastedTextsKeepWhatTheLinkCarries)
{
    // Read and No Read are set to user text and QQ is on, so every box below is shown. Plain boxes
    // keep only "ABCDE" of the pasted text, while the QQ separator box writes control characters
    // as escapes.
    Reshow(1, {{"CFGREAD", "2"}, {"CFGNOREAD", "2"}, {"QQCFG", "1"}});
    const QString plain = "ABCDE";
    const QString escaped = "A\\013\\010B\\000C\\003DE";
    const std::pair<QLineEdit*, QString> boxes[] = {
        {page->HeaderTxt, plain},     {page->TrailerTxt, plain}, {page->txtPwrUpMsg, plain},
        {page->TxtRead, plain},       {page->TxtNoRead, plain},  {page->TxtHeartBtMsg, plain},
        {page->txtQQSep, escaped}, // a control character becomes its escape
    };
    for (const auto& [box, taken] : boxes) {
        box->clear();
        PasteInto(box, PastedControls());
        EXPECT_EQ(box->text(), taken) << box->objectName().toStdString();
    }
    // The header pasted with a line break and a parameter behind it.
    page->HeaderTxt->clear();
    // The line break is dropped, so the header keeps "ABSCANARMREV=1" as one text.
    PasteInto(page->HeaderTxt, "AB\r\nSCANARMREV=1");
    // The separator box takes the escape while it fits its five characters.
    page->SeperatorTxt->clear();
    // A pasted CR becomes "\013" in the separator box.
    PasteInto(page->SeperatorTxt, "\r");
    ASSERT_TRUE(Leave());
    EXPECT_EQ(Param("MSG1HEADER"), "ABSCANARMREV=1");
    for (const char* suffix : {"TRAILER", "POWERUP", "READ", "NOREAD", "HEART"})
        EXPECT_EQ(Param(QStringLiteral("MSG1") + suffix), plain) << suffix;
    EXPECT_EQ(Param("MSG1QQSEP"), escaped);
    EXPECT_EQ(Param("MSG1SEP"), "\\013");
}

TEST_F(MessagePage, ResetAndNavigation)
{
    // Reset reloads output 3's stored values: the header goes back to "\002" and the read box is
    // hidden again. Next and Previous only call the host, and the page's unload ignores the
    // result.
    Reshow(3, {});
    page->HeaderTxt->setText("x");
    Pick(page->cboMsgCfgRead, 2);
    page->cmdReset->click();
    EXPECT_EQ(page->HeaderTxt->text(), "\\002");
    EXPECT_TRUE(page->TxtRead->isHidden());
    page->cmdNext->click();
    page->cmdPrevious->click();
    EXPECT_EQ(host.calls, (QStringList{"NavigateNext", "NavigatePrevious"}));
    ASSERT_TRUE(Leave());
    EXPECT_EQ(ChangedNames(), QStringList{});
    EXPECT_EQ(page->Policy(), PageForm::UnloadPolicy::IgnoreResult);
}

TEST_F(MessagePage, TextsAsTheUserReadsThem)
{
    // Create builds the page without a load. Every list therefore shows no item, both check boxes
    // are ticked with their separators hidden, and the frames carry the serial port 1 titles.
    Create();
    EXPECT_EQ(ComboItems(page->cboSeqNum),
              (QStringList{"No Seq. Number", "1 Digits Seq. Number", "2 Digits Seq. Number", "3 Digits Seq. Number"}));
    EXPECT_EQ(ComboItems(page->cboCheck), (QStringList{"None", "BCC", "CRC"}));
    const QStringList send = {"No Message", "Send Barcode", "User Specified Msg."};
    const QStringList repeat = {"No Message", "Repeat Character", "User Specified Msg."};
    EXPECT_EQ(ComboItems(page->cboMsgCfgRead), send);
    EXPECT_EQ(ComboItems(page->cboMsgcfgMatch), send);
    EXPECT_EQ(ComboItems(page->cboNoMatchRead), send);
    EXPECT_EQ(ComboItems(page->cboMsgcfgNoRead), (QStringList{"No Message", "Repeat Chararcter", "User Specified Msg."}));
    EXPECT_EQ(ComboItems(page->cboMultBarCode), repeat);
    EXPECT_EQ(ComboItems(page->cboMsgcfgNoMatch), repeat);
    for (QComboBox* list : page->findChildren<QComboBox*>())
        EXPECT_EQ(list->currentIndex(), -1) << list->objectName().toStdString();
    EXPECT_EQ(page->MsgFrame->title(), "Serial Port #1 Framing");
    EXPECT_EQ(page->MsgDefFrame->title(), "Serial Port #1 Messages");
    EXPECT_EQ(page->MultBCodeChk->text(), "Include All Bar Codes In One Message");
    EXPECT_EQ(page->chkQQ->text(), "Append QQ (code quality) to message");
    EXPECT_TRUE(page->MultBCodeChk->isChecked());
    EXPECT_TRUE(page->chkQQ->isChecked());
    EXPECT_TRUE(page->SeperatorTxt->isHidden());
    EXPECT_TRUE(page->txtQQSep->isHidden());
    const QList<QPair<QString, QString>> labels = {
        {"lblHeader", "Header"},
        {"lblTrailer", "Trailer"},
        {"lblSeqNum", "Sequence #"},
        {"lblCheck", "Check Digits"},
        {"SeperatorLabel", "Bar Code Separator"},
        {"lblPwrUpMsg", "Power Up/Connect Message"},
        {"lblRead", "Read"},
        {"lblNoRead", "No Read"},
        {"lblMult", "Multiple Bar Code"},
        {"lblMatch", "Match"},
        {"lblNoMatch", "No Match"},
        {"lblNoMatchRead", "No Match Read"},
        {"lblQQSep", "Separator"},
        {"lblHeartBtMsg", "Heart Beat Message"},
        {"lblHeartBtTmOut", "Heart Beat Time Out(0 - 30,000ms)"},
    };
    for (const auto& l : labels)
        EXPECT_EQ(Ctl<QLabel>(l.first)->text(), l.second);
    EXPECT_EQ(Ctl<QPushButton>("cmdPrevious")->text(), " Previous");
    EXPECT_EQ(Ctl<QPushButton>("cmdNext")->text(), "Next ");
}

TEST_F(MessagePage, NoTextIsClippedAndNothingOverlaps)
{
    // QQ and every user text are on, so every box is shown and measured. Each frame must fit the
    // longest title it can take, end left of 640 and above the navigation frame, and hold its
    // children inside without overlap.
    Reshow(0, {{"QQCFG", "1"},
               {"CFGREAD", "2"},
               {"CFGNOREAD", "2"},
               {"CFGMULT", "2"},
               {"CFGMATCH", "2"},
               {"CFGNOMATCH", "2"},
               {"CFGR+NOM", "2"}});
    EXPECT_EQ(ClippedTexts(page, "message page"), QStringList{});
    for (QGroupBox* frame : page->findChildren<QGroupBox*>()) {
        // (the longest title a message frame takes)
        EXPECT_LE(TitleWidthNeeded(frame, QStringLiteral("Serial Port #2 Messages")), frame->width());
        EXPECT_LE(frame->geometry().right(), 640) << frame->objectName().toStdString();
        EXPECT_LE(frame->geometry().bottom(), page->fraNavigate->y()) << frame->objectName().toStdString();
        const auto kids = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (QWidget* w : kids) {
            EXPECT_TRUE(frame->rect().contains(w->geometry())) << w->objectName().toStdString();
            for (QWidget* o : kids)
                EXPECT_TRUE(w == o || !w->geometry().intersects(o->geometry()))
                    << w->objectName().toStdString() << " " << o->objectName().toStdString();
        }
    }
}
