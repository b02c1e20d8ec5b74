// Windows as the user or the desktop left them: a maximised window stays
// maximised and gets its size back when restored; a window moved by the user
// stays where it was put; a window the program sizes twice as it shows ends
// at the second size.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "desktop/desktop_fixture.h"
#include "montage/core/montage_layout.h"
#include "montage/montage_setup.h"
#include "montage/montage_window.h"
#include "support/workspace_fixture.h"
#include "tools/area_analyzer.h"
#include "tools/roi_analysis.h"
#include "workspace/workspace_window.h"

namespace qv::desktop {
namespace {

class PlacedByUser : public DesktopTest {
  protected:
    void SetUp() override {
        DesktopTest::SetUp();
        w = Window1::instance();
        w->Show();
        w->import(test::Gradient(400));
        test::Drag(w->Canvas1, {50, 60}, {250, 160});
        Settle();
    }
    Window1* w = nullptr;
};

// Restored, a window stands where it stood; it gets back its size too, unless
// what it shows changed meanwhile: then it takes the size that gives.
TEST_F(PlacedByUser, AMaximisedToolWindowStaysMaximisedAndRestoresItsSize) {
    w->_ToolsAreas_Action();
    w->_ToolsAnalyzeROI_Action();
    w->_ToolsMontage_Action();
    Settle();
    Window11* roi = Window11::existing();
    Window10* setup = Window10::existing();
    Window7* montage = Window7::existing();
    ASSERT_TRUE(roi && setup && montage);
    // The ROI analysis moved by the user first.
    MoveFrameTo(roi, area_.topLeft() + QPoint(40, 30));
    struct Tool {
        Window* window;
        std::function<void()> meanwhile;  // would otherwise place or size it
        QSize shows;                      // its size after that, none for the size it had
    };
    const Tool tools[] = {
        {Window9::existing(), [&] { w->_ToolsAreas_Action(); }, {}},  // placed beside the workspace
        {roi, [&] { test::Drag(w->Canvas1, {40, 40}, {340, 240}); }, {300 + 423, 200 + 28}},
        {setup, [&] { w->_ToolsMontage_Action(); }, {}},
        // The montage of the crop the setup holds, laid out in four panels.
        {montage, [&] { setup->ControlNamed<RadioButton>("RadioButton2")->SetValue(true); },
         FourModeLayout(setup->vidd, setup->hojd).window},
    };
    for (const Tool& tool : tools) {
        ASSERT_TRUE(tool.window);
        SCOPED_TRACE(tool.window->Title().toStdString());
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            const QRect frame = FrameOnScreen(tool.window);
            const QSize content(tool.window->Width(), tool.window->Height());
            ASSERT_TRUE(ShowMaximised(tool.window, true));
            Settle();
            if (round == 2) {
                tool.meanwhile();
                Settle();
            }
            EXPECT_TRUE(ShownMaximised(tool.window)) << "still maximised";
            EXPECT_EQ(FrameOnScreen(tool.window), area_) << "the whole area";
            EXPECT_EQ(tool.window->size(), tool.window->geometry().size());
            EXPECT_GT(tool.window->Width(), content.width()) << "the content takes the size";

            ASSERT_TRUE(ShowMaximised(tool.window, false));
            const QSize shows = round == 2 && tool.shows.isValid() ? tool.shows : content;
            // Restored as it must be, once the desktop has shown what it does.
            WaitUntil([&] {
                return FrameOnScreen(tool.window).topLeft() == frame.topLeft() &&
                       QSize(tool.window->Width(), tool.window->Height()) == shows &&
                       tool.window->geometry().size() == tool.window->size() &&
                       AsPlaced(tool.window);
            });
            Settle();
            EXPECT_EQ(FrameOnScreen(tool.window).topLeft(), frame.topLeft()) << "where it stood";
            EXPECT_EQ(QSize(tool.window->Width(), tool.window->Height()), shows);
            EXPECT_EQ(tool.window->geometry().size(), tool.window->size()) << "as the desktop shows it";
            EXPECT_TRUE(InsideScreen(tool.window));
        }
    }
}

// Select all while the ROI analysis is maximised: restored, the window and
// the crop in it are as large as Select all makes them unmaximised, where a
// crop too wide for the screen shows as much of itself as the window leaves.
TEST_F(PlacedByUser, SelectAllWhileTheRoiAnalysisIsMaximisedGivesTheUnmaximisedSizesOnceRestored) {
    w->import(test::Gradient(1024));
    w->_ToolsAnalyzeROI_Action();
    Settle();
    Window11* roi = Window11::existing();
    ASSERT_TRUE(roi);
    w->PushButton1_Action();  // Select all
    Settle();
    const QSize window(roi->Width(), roi->Height());
    const QSize canvas = roi->Canvas1->size();
    EXPECT_EQ(window.width() - canvas.width(), 423) << "the controls beside the crop";

    test::Drag(w->Canvas1, {50, 60}, {250, 160});
    Settle();
    ASSERT_TRUE(ShowMaximised(roi, true));
    Settle();
    w->PushButton1_Action();
    Settle();
    ASSERT_TRUE(ShowMaximised(roi, false));
    WaitUntil([&] { return QSize(roi->Width(), roi->Height()) == window; });
    Settle();
    EXPECT_EQ(QSize(roi->Width(), roi->Height()), window);
    EXPECT_EQ(roi->Canvas1->size(), canvas);
    EXPECT_TRUE(InsideScreen(roi));
}

TEST_F(PlacedByUser, TheMontageSetupMovedLowStaysWhereTheUserPutIt) {
    w->_ToolsMontage_Action();
    Settle();
    Window10* setup = Window10::existing();
    Window7* montage = Window7::existing();
    ASSERT_TRUE(setup && montage);
    // So low that not even the montage's least height has room below it.
    const QRect before = FrameOnScreen(setup);
    const QPoint low(area_.left() + 20, area_.bottom() - 12 - before.height());
    MoveFrameTo(setup, low);
    WaitUntil([&] {
        return AsPlaced(montage) && FrameOnScreen(montage).bottom() < FrameOnScreen(setup).top();
    });
    Settle();
    EXPECT_EQ(FrameOnScreen(setup).topLeft(), low) << "not moved by the program";
    ASSERT_TRUE(Window7::existing());
    EXPECT_TRUE(InsideScreen(montage));
    EXPECT_TRUE(AsPlaced(montage));
    EXPECT_GE(montage->Height(), Window7::kMinimumSide);
    // Low on any screen the setup leaves the room above it.
    EXPECT_LT(FrameOnScreen(montage).bottom(), FrameOnScreen(setup).top()) << "above the setup";
    EXPECT_GE(setup->Top() - (montage->Top() + montage->Height()), 21);

    // Moved back up: the montage docks under it again.
    MoveFrameTo(setup, area_.topLeft() + QPoint(20, 0));
    WaitUntil([&] {
        return AsPlaced(montage) && FrameOnScreen(montage).top() > FrameOnScreen(setup).bottom();
    });
    Settle();
    EXPECT_EQ(FrameOnScreen(setup).topLeft(), area_.topLeft() + QPoint(20, 0));
    EXPECT_GT(FrameOnScreen(montage).top(), FrameOnScreen(setup).bottom()) << "under it again";
    EXPECT_GE(montage->Top() - (setup->Top() + setup->Height()), 21);
}

// The program sizes a resizable window twice, right after showing it and
// before the desktop has answered: the desktop's late notices of the size it
// showed at and of the first size are the program's own, and it ends at the
// second.
TEST_F(PlacedByUser, TwoSizesGivenAsTheWindowShowsEndAtTheLast) {
    for (const QSize last : {QSize(420, 300), QSize(380, 330)}) {
        SCOPED_TRACE(last.width());
        w->_ToolsAreas_Action();
        Window9* areas = Window9::existing();
        ASSERT_TRUE(areas);
        areas->SetSize(last.width() + 60, last.height() - 40);
        areas->SetSize(last.width(), last.height());
        Settle();
        EXPECT_EQ(QSize(areas->Width(), areas->Height()), last);
        EXPECT_EQ(areas->geometry().size(), areas->size());
        EXPECT_TRUE(AsPlaced(areas));
        areas->Close();
        Settle();
    }
}

}  // namespace
}  // namespace qv::desktop
