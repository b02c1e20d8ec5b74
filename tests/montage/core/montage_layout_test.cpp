/*
 * Checks DockMontage, which places the montage's content next to the setup's content within a
 * screen area, against a table of cases with the expected rectangles. Each case gives the area,
 * the frame margins shared by both windows, the setup's content and the sheet's size. The test
 * compares each result exactly, then checks where it stands: inside the area, and kept clear of
 * the setup by at least kMontageGap above or below, or, with no room, at the area's bottom at the
 * least height.
 */
#include <gtest/gtest.h>

#include "montage/core/montage_layout.h"

namespace qv {
namespace {

// Frames of 1, 20, 1, 5 and a menu bar of 22 over each content.
const QMargins kFramed(1, 42, 1, 5);
const QRect kBig(0, 0, 1600, 1200);
const QRect kPanelled(0, 60, 1024, 708);  // 1024 x 768 under a 60-pixel top panel

// Where the montage stands by its setup.
enum class Stands { Under, Above, Over };

// One row of the table: `stands` picks which geometric checks apply beyond the exact rectangle.
struct DockCase {
    const char* what;
    QRect area;
    QMargins outside;  // around the setup's content and the montage's alike
    QRect setup;       // the setup's content
    QSize sheet;
    QRect montage;  // expected
    Stands stands;
};

// clang-format off
const DockCase kDocks[] = {
    {"fits: 21 pixels under the content, no frames", kBig, {}, {100, 100, 316, 202}, {640, 80},
     {100, 323, 640, 80}, Stands::Under},
    {"fits: the frames need more than 21", kBig, kFramed, {100, 100, 316, 202}, {640, 80},
     {100, 349, 640, 80}, Stands::Under},
    {"700 x 800 ROI in a row at 1600 x 1200: as wide as the screen, moved left", kBig, kFramed,
     {100, 100, 316, 202}, {2140, 820}, {1, 349, 1598, 820}, Stands::Under},
    {"700 x 800 ROI in the grid: shorter, never higher", kBig, kFramed, {100, 100, 316, 202},
     {1430, 1630}, {100, 349, 1430, 846}, Stands::Under},
    {"200 x 600 ROI at 1024 x 768 under the panel", kPanelled, kFramed, {1, 102, 316, 202},
     {640, 620}, {1, 351, 640, 412}, Stands::Under},
    {"700 x 800 ROI at 1024 x 768: both ways shrunk", kPanelled, kFramed, {300, 200, 316, 202},
     {2140, 820}, {1, 449, 1022, 314}, Stands::Under},
    {"just the least height below", kPanelled, kFramed, {1, 450, 316, 202}, {640, 620},
     {1, 699, 640, 64}, Stands::Under},
    {"no room for the least height below: above the setup, shorter", kPanelled, kFramed,
     {1, 560, 316, 202}, {640, 620}, {1, 102, 640, 411}, Stands::Above},
    {"above the setup at the size it keeps", kPanelled, kFramed, {1, 560, 316, 202},
     {640, 200}, {1, 313, 640, 200}, Stands::Above},
    {"a tiny sheet above the setup keeps the least size", kPanelled, kFramed,
     {1, 560, 316, 202}, {10, 10}, {1, 449, 64, 64}, Stands::Above},
    {"no room below or above: over the setup at the least height", QRect(0, 0, 800, 330),
     kFramed, {1, 42, 316, 202}, {640, 620}, {1, 261, 640, 64}, Stands::Over},
    {"a setup past the left edge: the montage steps back in", kPanelled, kFramed,
     {-50, 102, 316, 202}, {300, 100}, {1, 351, 300, 100}, Stands::Under},
    {"a tiny sheet keeps the least size", kBig, {}, {100, 100, 316, 202}, {10, 10},
     {100, 323, 64, 64}, Stands::Under},
    {"no screen known: the whole sheet", QRect(), kFramed, {100, 100, 316, 202}, {2140, 820},
     {100, 349, 2140, 820}, Stands::Under},
};
// clang-format on

TEST(MontageDock, DockedByTheSetupAndNoLargerThanTheRoomThere) {
    for (const DockCase& c : kDocks) {
        SCOPED_TRACE(c.what);
        // The same margins serve as both windows' frames, and 64 is the least width and height, as
        // the tiny-sheet cases expect.
        const QRect montage = DockMontage(c.setup, c.outside, c.outside, c.sheet, 64, c.area);
        EXPECT_EQ(montage, c.montage);
        // With no area known, only the exact rectangle is compared: there is nothing to lie
        // inside.
        if (c.area.isEmpty()) continue;
        // The montage stands inside the area; under or above the setup, the
        // two frames lie apart with at least the gap between the contents.
        const QRect setupFrame = c.setup.marginsAdded(c.outside);
        const QRect montageFrame = montage.marginsAdded(c.outside);
        EXPECT_TRUE(c.area.contains(montageFrame));
        switch (c.stands) {
            case Stands::Under:
                // Second case: the setup's frame ends at 301 + 5 = 306, and the montage's starts
                // at 349 - 42 = 307, so the frames touch without overlapping.
                EXPECT_LT(setupFrame.bottom(), montageFrame.top());
                EXPECT_GE(montage.top() - c.setup.bottom() - 1, kMontageGap);
                break;
            case Stands::Above:
                // In the "shorter" case, the montage's frame ends at 512 + 5 = 517, just above the
                // setup's frame top at 560 - 42 = 518.
                EXPECT_LT(montageFrame.bottom(), setupFrame.top());
                EXPECT_GE(c.setup.top() - montage.bottom() - 1, kMontageGap);
                break;
            case Stands::Over:
                EXPECT_EQ(montage.height(), 64);
                // In the Over case, the area ends at 329, and 261 + 64 - 1 + 5 = 329.
                EXPECT_EQ(montageFrame.bottom(), c.area.bottom());
                break;
        }
    }
}

}  // namespace
}  // namespace qv
