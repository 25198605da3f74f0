// The code slots' record: read from a set, written back with every untouched
// field as it was stored, and moves, removal and compaction taking each
// code's stored texts along (its group and padding texts included); a load
// keeps what waits to be written and takes afresh what another page wrote.
#include "connection/paramfile.h"
#include "model/codeslots.h"
#include "model/globals.h"
#include "paramset_fill.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {
using SetEntries = QList<QPair<QString, QString>>;

// Every field of the ten slots, codes in slots 0 to 2. Each slot's texts
// are its own, so a text that moved shows where it came from, and several
// are written as no page would write them: "04", " 3 ", "abc", "0002".
SetEntries SlotSet()
{
    SetEntries set{{"SCANARMREV", "42"}};
    const char* const types[] = {"2", "3", "1"};
    for (int n = 0; n < kCodeSlots; ++n) {
        const QString texts[kSlotFields] = {
            n < 3 ? QString::fromLatin1(types[n]) : QStringLiteral("0"),
            n == 1 ? QStringLiteral("04") : QStringLiteral("0"),
            QStringLiteral("0"),
            QStringLiteral("0%1").arg(4 + n),
            QString::number(40 + n),
            QStringLiteral("1"),
            n == 1 ? QStringLiteral(" 3 ") : QStringLiteral("1"),
            n == 2 ? QStringLiteral("abc") : QStringLiteral("0"),
            QStringLiteral("F%1*").arg(n),
            QStringLiteral("M%1").arg(n),
            QStringLiteral("<%1").arg(n),
            QStringLiteral(">%1").arg(n),
            n == 0 ? QStringLiteral("01") : QStringLiteral("0"),
            QString::number(50 - n),
            QStringLiteral("%1").arg(1 << n, 4, 10, QLatin1Char('0')),
        };
        for (int f = 0; f < kSlotFields; ++f)
            set.append({SlotParamName(n, f), texts[f]});
    }
    return set;
}

// SlotSet with changes: a text replaced, a name the set lacks added, a null
// text leaves the name out.
SetEntries SlotSet(const SetEntries& changes)
{
    SetEntries set = SlotSet();
    for (const auto& c : changes) {
        auto it = std::find_if(set.begin(), set.end(), [&](const auto& e) { return e.first == c.first; });
        if (it == set.end())
            set.append(c);
        else if (c.second.isNull())
            set.erase(it);
        else
            it->second = c.second;
    }
    return set;
}

constexpr std::array<int, kCodeSlots> kSame{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
} // namespace

class CodeSlotRecord : public ::testing::Test {
protected:
    void SetUp() override { ResetAllGlobals(); }
    void TearDown() override { ResetAllGlobals(); }

    // The set as a retrieve leaves it (the table built from it), then a
    // page's load of the record.
    void Load(const SetEntries& changes)
    {
        FillSet(gParams, SlotSet(changes));
        BuildCodeTable();
        gCodeSlots.Load(gParams);
        before = gParams;
    }
    QString Param(const QString& name) const { return GetParamValue(name, gParams); }

    ParamSet before;
};

TEST_F(CodeSlotRecord, WritesWhatChangedAndMovesEachCodesTextsAlong)
{
    struct Case {
        const char* what;
        SetEntries changes;
        std::function<void()> act;
        std::array<int, kCodeSlots> from;  // slot n holds afterwards what slot from[n] held
        std::map<QString, QString> stored; // texts afterwards that no slot held before
    } cases[] = {
        {"untouched: odd texts stay as stored", {}, [] {}, kSame, {}},
        {"a value changed is written in decimal", {}, [] { gCodes[0].MinLen = 7; }, kSame, {{"CODE0MINLEN", "7"}}},
        {"a value changed back keeps its stored text",
         {},
         [] {
             gCodes[0].MinLen = 7;
             gCodes[0].MinLen = 4;
         },
         kSame,
         {}},
        {"a field the user picked is written though it ends on its value",
         {},
         [] { gCodeSlots.NoteAct(0, FieldMinLen); },
         kSame,
         {{"CODE0MINLEN", "4"}}},
        {"a text emptied", {}, [] { gCodes[1].Mask.clear(); }, kSame, {{"CODE1MASK", ""}}},
        {"Move Down", {}, [] { EXPECT_EQ(gCodeSlots.Move(0, +1), 1); }, {1, 0, 2, 3, 4, 5, 6, 7, 8, 9}, {}},
        {"Move Up", {}, [] { EXPECT_EQ(gCodeSlots.Move(2, -1), 1); }, {0, 2, 1, 3, 4, 5, 6, 7, 8, 9}, {}},
        {"no move onto an unused slot or past the first",
         {},
         [] {
             EXPECT_EQ(gCodeSlots.Move(2, +1), 2);
             EXPECT_EQ(gCodeSlots.Move(0, -1), 0);
         },
         kSame,
         {}},
        {"a code edited on its way down and back",
         {},
         [] {
             gCodeSlots.Move(0, +1);
             gCodes[1].PadStart = "new";
             gCodeSlots.Move(1, -1);
         },
         kSame,
         {{"CODE0PADSTART", "new"}}},
        {"Remove the first: every slot behind moves up",
         {},
         [] { EXPECT_TRUE(gCodeSlots.Remove(0)); },
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 9},
         {}},
        {"Remove the second", {}, [] { EXPECT_TRUE(gCodeSlots.Remove(1)); }, {0, 2, 3, 4, 5, 6, 7, 8, 9, 9}, {}},
        {"the last code is not removed",
         {{"CODE1TYPE", "0"}, {"CODE2TYPE", "0"}},
         [] {
             EXPECT_EQ(gCodeSlots.CountUsed(), 1);
             EXPECT_FALSE(gCodeSlots.Remove(0));
         },
         kSame,
         {}},
        {"gaps closed: a vacated slot keeps the texts of the code that left it",
         {{"CODE0TYPE", "0"}, {"CODE1TYPE", "0"}, {"CODE4TYPE", "5"}},
         [] { EXPECT_EQ(gCodeSlots.Compact(), 2); },
         {2, 4, 2, 3, 4, 5, 6, 7, 8, 9},
         {{"CODE2TYPE", "0"}, {"CODE4TYPE", "0"}}},
        {"below revision 40 the filters are neither read nor written",
         {{"SCANARMREV", "39"}},
         [] {
             EXPECT_FALSE(gCodeSlots.WasRead(0, FieldFilter));
             gCodeSlots.Move(0, +1);
             gCodes[0].Filter = "X";
         },
         {1, 0, 2, 3, 4, 5, 6, 7, 8, 9},
         {{"FILTER0CODE", "F0*"}, {"FILTER1CODE", "F1*"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.changes);
        c.act();
        ASSERT_TRUE(gCodeSlots.Save(gParams));
        for (int n = 0; n < kCodeSlots; ++n) {
            for (int f = 0; f < kSlotFields; ++f) {
                const QString name = SlotParamName(n, f);
                const auto it = c.stored.find(name);
                const QString expected =
                    it != c.stored.end() ? it->second : GetParamValue(SlotParamName(c.from[n], f), before);
                EXPECT_EQ(Param(name), expected) << name.toStdString();
            }
        }
        EXPECT_EQ(gParams.Count, before.Count);
        // What the save wrote counts as loaded: a save again, and a load and
        // a save, write nothing more.
        const ParamSet saved = gParams;
        ASSERT_TRUE(gCodeSlots.Save(gParams));
        gCodeSlots.Load(gParams);
        ASSERT_TRUE(gCodeSlots.Save(gParams));
        for (int i = 0; i < saved.Count; ++i)
            EXPECT_EQ(gParams.Values[i], saved.Values[i]) << saved.Names[i].toStdString();
    }
}

TEST_F(CodeSlotRecord, ALoadKeepsWhatWaitsAndTakesAfreshWhatAnotherPageWrote)
{
    Load({});
    ASSERT_EQ(gCodeSlots.Move(0, +1), 1);
    gCodes[2].Mask = "new";
    SetParamValue("CODE5GROUP", "0300", gParams); // a page of the groups, in between
    gCodeSlots.Load(gParams);                     // as a page's Reset loads it
    ASSERT_TRUE(gCodeSlots.Save(gParams));
    EXPECT_EQ(Param("CODE0GROUP"), "0002");
    EXPECT_EQ(Param("CODE1GROUP"), "0001");
    EXPECT_EQ(Param("CODE0MINLEN"), "05");
    EXPECT_EQ(Param("CODE2MASK"), "new");
    EXPECT_EQ(Param("CODE5GROUP"), "0300");

    // Written, the record follows the set: the group the other page gave a
    // code goes with the code when it moves.
    SetParamValue("CODE2GROUP", "0012", gParams);
    gCodeSlots.Load(gParams);
    ASSERT_EQ(gCodeSlots.Move(2, -1), 1);
    ASSERT_TRUE(gCodeSlots.Save(gParams));
    EXPECT_EQ(Param("CODE1GROUP"), "0012");
    EXPECT_EQ(Param("CODE1MASK"), "new");
    EXPECT_EQ(Param("CODE2GROUP"), "0001");
    EXPECT_EQ(Param("CODE2MINLEN"), "04");
}

TEST_F(CodeSlotRecord, WritesOnlyWhatALoadReadIntoEveryEntryOfItsName)
{
    // The table built afresh and the record not loaded since: nothing is
    // written, whatever happens to the table.
    FillSet(gParams, SlotSet());
    BuildCodeTable();
    before = gParams;
    gCodes[0].MinLen = 9;
    gCodeSlots.NoteAct(0, FieldMask);
    gCodeSlots.Move(0, +1);
    EXPECT_FALSE(gCodeSlots.WasRead(0, FieldType));
    EXPECT_TRUE(gCodeSlots.Save(gParams));
    for (int i = 0; i < before.Count; ++i)
        EXPECT_EQ(gParams.Values[i], before.Values[i]) << before.Names[i].toStdString();

    // A name the set lacks is neither read nor added; a name that occurs
    // twice is written in each of its entries.
    FillSet(gParams, SlotSet({{"CODE1PADLEN", QString()}, {"CODE0PADLEN", "050"}}));
    AddEntry(gParams, "CODE0MASK", "second");
    BuildCodeTable();
    gCodeSlots.Load(gParams);
    const int count = gParams.Count;
    EXPECT_FALSE(gCodeSlots.WasRead(1, FieldPadLen));
    EXPECT_TRUE(gCodeSlots.WasRead(0, FieldMask));
    gCodes[1].PadLen = 9;
    gCodes[0].Mask = "Z";
    ASSERT_TRUE(gCodeSlots.Save(gParams));
    EXPECT_EQ(gParams.Count, count);
    EXPECT_TRUE(ParamIndexes("CODE1PADLEN", gParams).isEmpty());
    EXPECT_EQ(EntryValues(gParams, "CODE0MASK"), (QStringList{"Z", "Z"}));
    // A code that moved onto that slot keeps its own text through a load
    // (a Reset), and takes it back with it.
    ASSERT_EQ(gCodeSlots.Move(0, +1), 1);
    gCodeSlots.Load(gParams);
    ASSERT_EQ(gCodeSlots.Move(1, -1), 0);
    ASSERT_TRUE(gCodeSlots.Save(gParams));
    EXPECT_EQ(Param("CODE0PADLEN"), "050");

    // A name read and gone by the save: the others are written, and the
    // save says so.
    gCodes[0].MinLen = 8;
    gCodes[1].MinLen = 9;
    gParams.Names[ParamIndexes("CODE0MINLEN", gParams).front()] = "CODE0MINLEX";
    EXPECT_FALSE(gCodeSlots.Save(gParams));
    EXPECT_EQ(Param("CODE1MINLEN"), "9");
    EXPECT_EQ(Param("CODE0MINLEX"), "04");
}

TEST_F(CodeSlotRecord, ReadsEveryFieldOfEverySlotOfTheShippedSet)
{
    EXPECT_EQ(SlotParamName(3, FieldFilter), "FILTER3CODE");
    EXPECT_EQ(SlotParamName(9, FieldPadLen), "CODE9PADLEN");
    ASSERT_TRUE(LoadParamFile(QStringLiteral(QUORIN_DEFAULT_PAM), gParams));
    BuildCodeTable();
    gCodeSlots.Load(gParams);
    for (int n = 0; n < kCodeSlots; ++n) {
        for (int f = 0; f < kSlotFields; ++f)
            EXPECT_TRUE(gCodeSlots.WasRead(n, f)) << SlotParamName(n, f).toStdString();
    }
}
