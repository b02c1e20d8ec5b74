#include <gtest/gtest.h>

#include <vector>

#include "platform/core/geometry_notices.h"

namespace qv {
namespace {

using Notice = SizeNotices::Notice;

// One step of a window's life: the program shows the window at a size or
// asks for one, the desktop reports one while the program's size is `own`,
// or the desktop says it restored the window, whose maximised size was
// `size` and whose size before it was `own`.
struct Step {
    enum Kind { kShow, kAsk, kReport, kRestored } kind;
    QSize size;
    QSize own;      // for a report
    Notice notice;  // expected of a report
};

Step Show(QSize size) { return {Step::kShow, size, {}, Notice::Own}; }
Step Ask(QSize size) { return {Step::kAsk, size, {}, Notice::Own}; }
Step Report(QSize size, QSize own, Notice notice) { return {Step::kReport, size, own, notice}; }
Step Restored(QSize maximised, QSize before) {
    return {Step::kRestored, maximised, before, Notice::Own};
}

struct Life {
    const char* what;
    std::vector<Step> steps;
};

const QSize kShown(705, 724), kWorking(1390, 1046);
const QSize kA(331, 263), kB(351, 273), kC(371, 283), kD(391, 293), kE(401, 303);

// clang-format off
const Life kLives[] = {
    {"the size shown at, reported after the program's size: late, then caught up",
     {Show(kShown), Ask(kWorking), Report(kShown, kWorking, Notice::Late),
      Report(kWorking, kWorking, Notice::Own)}},
    {"the size shown at, reported again once the program's size came: still late",
     {Show(kShown), Ask(kA), Ask(kWorking), Report(kShown, kWorking, Notice::Late),
      Report(kWorking, kWorking, Notice::Own), Report(kShown, kWorking, Notice::Late),
      Report(kA, kWorking, Notice::New)}},
    {"a user's size is new, and the program's earlier sizes can come no more",
     {Show(kShown), Ask(kWorking), Report(kB, kWorking, Notice::New),
      Report(kShown, kB, Notice::New), Report(kWorking, kB, Notice::New)}},
    {"maximised, then restored to the size shown at: both the desktop's",
     {Show(kA), Report(kA, kA, Notice::Own), Report(kWorking, kA, Notice::New),
      Report(kA, kWorking, Notice::New)}},
    {"a burst of sizes the user gives, every one new",
     {Ask(kA), Report(kB, kA, Notice::New), Report(kC, kB, Notice::New),
      Report(QSize(391, 293), kC, Notice::New)}},
    {"a burst right after the program sized the window: still every one new",
     {Show(kShown), Ask(kA), Report(kA, kA, Notice::Own), Report(kB, kA, Notice::New),
      Report(kC, kB, Notice::New)}},
    {"sizes asked one after another come in order; once caught up, an old one is new",
     {Ask(kA), Ask(kB), Ask(kC), Report(kA, kC, Notice::Late), Report(kB, kC, Notice::Late),
      Report(kC, kC, Notice::Own), Report(kA, kC, Notice::New)}},
    {"a size reported once the desktop has passed it is new",
     {Ask(kA), Ask(kB), Report(kB, kB, Notice::Own), Report(kA, kB, Notice::New)}},
    {"the same size asked twice: the second request may still come",
     {Ask(kA), Ask(kB), Ask(kA), Report(kA, kA, Notice::Own), Report(kB, kA, Notice::Late),
      Report(kA, kA, Notice::Own)}},
    {"the user's own size, equal to the program's: nothing new to take",
     {Ask(kA), Report(kA, kA, Notice::Own), Report(kA, kA, Notice::Own)}},
    {"the size shown at, then two asked: reported in order, each late",
     {Show(kShown), Ask(kA), Ask(kB), Report(kShown, kB, Notice::Late),
      Report(kA, kB, Notice::Late), Report(kB, kB, Notice::Own)}},
    {"restored: before the size asked anew, all the desktop reports is its restore's",
     {Ask(kA), Restored(kWorking, kB), Ask(kC), Report(kB, kC, Notice::Late),
      Report(kD, kC, Notice::Late), Report(kWorking, kC, Notice::Late),
      Report(kA, kC, Notice::Late), Report(kC, kC, Notice::Own)}},
    {"restored: the maximised size, the one before and earlier requests stay late, until a new one",
     {Ask(kA), Restored(kWorking, kB), Ask(kC), Report(kC, kC, Notice::Own),
      Report(kWorking, kC, Notice::Late), Report(kB, kC, Notice::Late),
      Report(kA, kC, Notice::Late), Report(kE, kC, Notice::New),
      Report(kWorking, kE, Notice::New)}},
    {"restored: once the size asked anew came, a size of the user's is new",
     {Restored(kWorking, kB), Ask(kC), Report(kC, kC, Notice::Own), Report(kD, kC, Notice::New)}},
};
// clang-format on

TEST(SizeNotices, LateNoticesAreToldFromNewSizesByTheSizesAskedFor) {
    for (const Life& life : kLives) {
        SCOPED_TRACE(life.what);
        SizeNotices notices;
        int step = 0;
        for (const Step& s : life.steps) {
            ++step;
            switch (s.kind) {
                case Step::kShow: notices.Shown(s.size); break;
                case Step::kAsk: notices.Asked(s.size); break;
                case Step::kReport:
                    EXPECT_EQ(notices.Reported(s.size, s.own), s.notice) << "step " << step;
                    break;
                case Step::kRestored: notices.Restored({s.size, s.own}); break;
            }
        }
    }
}

// Of 20 requests outstanding at once, the 16 newest are kept: a report of
// the fourth is a size of the desktop's own, one of the fifth a late one.
TEST(SizeNotices, OnlyTheOldestOfVeryManyOutstandingRequestsGiveWay) {
    const auto askTwenty = [](SizeNotices& notices) {
        for (int i = 0; i < 20; ++i) notices.Asked(QSize(100 + i, 100));
    };
    const QSize own(119, 100);
    SizeNotices fourth, fifth;
    askTwenty(fourth);
    askTwenty(fifth);
    EXPECT_EQ(fourth.Reported(QSize(103, 100), own), Notice::New) << "given way";
    EXPECT_EQ(fifth.Reported(QSize(104, 100), own), Notice::Late) << "kept";
    EXPECT_EQ(fifth.Reported(QSize(118, 100), own), Notice::Late);
    EXPECT_EQ(fifth.Reported(QSize(119, 100), own), Notice::Own);
}

TEST(SizeNotices, TheProgramsSizeIsAskedForAgainOnlyAFewTimesEach) {
    SizeNotices notices;
    int asked = 0;
    while (asked < 100 && notices.AskAgain()) ++asked;
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(notices.AskAgain()) << "spent";
    notices.Set();  // the program sets a size
    EXPECT_TRUE(notices.AskAgain()) << "a new count for the new size";
}

// Places come as sizes do: the desktop reports the places the program asked
// for in order, the origin among them, and the user's place is new.
TEST(PlaceNotices, LateNoticesAreToldFromNewPlacesByThePlacesAskedFor) {
    using PlaceNotice = PlaceNotices::Notice;
    PlaceNotices notices;
    const QPoint origin(0, 0), docked(100, 396), user(240, 180);
    notices.Asked(origin);
    notices.Asked(docked);
    EXPECT_EQ(notices.Reported(origin, docked), PlaceNotice::Late);
    EXPECT_EQ(notices.Reported(docked, docked), PlaceNotice::Own);
    EXPECT_EQ(notices.Reported(user, docked), PlaceNotice::New);
    notices.Asked(docked);
    EXPECT_EQ(notices.Reported(origin, docked), PlaceNotice::New) << "never asked since";
}

}  // namespace
}  // namespace qv
