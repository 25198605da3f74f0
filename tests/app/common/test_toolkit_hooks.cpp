// Toolkit hooks: the page's own step at the end of FormLoad, and the wall
// clock of the time source.
#include "page_fixture.h"

#include "common/timesource.h"

#include <QDateTime>

namespace {

class LoadHookPage : public PageForm {
public:
    explicit LoadHookPage(QWidget* parent) : PageForm(QStringLiteral("frmLoadHook"), parent, false) {}
    QStringList steps;

protected:
    void OnFormLoaded() override { steps << QStringLiteral("loaded:%1x%2").arg(width()).arg(height()); }
    void OnActivate() override { steps << QStringLiteral("activate"); }
};

using LoadHook = PageTest<LoadHookPage>;

TEST_F(LoadHook, RunsOnceAfterTheFitAndBeforeActivation)
{
    Show();
    page->Activate();
    EXPECT_EQ(page->steps, (QStringList{"loaded:640x560", "activate", "activate"}));
}

TEST(WallClock, ManualSourceStandsStillUntilAdvanced)
{
    ManualTimeSource t;
    const QDateTime start(QDate(2026, 12, 17), QTime(13, 5, 9));
    const QDateTime before = QDateTime::currentDateTime();
    EXPECT_GE(t.wallClock(), before); // unset: the real clock
    t.setWallClock(start);
    EXPECT_EQ(t.wallClock(), start);
    t.advance(1500);
    EXPECT_EQ(t.wallClock(), start.addMSecs(1500));
    RealTimeSource real;
    EXPECT_GE(real.wallClock(), before);
}

} // namespace
