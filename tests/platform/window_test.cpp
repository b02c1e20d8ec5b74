#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/longpass.h"
#include "platform/menus.h"
#include "platform/window.h"
#include "support/fake_services.h"

namespace qv {
namespace {

using test::DrainEvents;

// A desktop of 1600 x 1200 whose top 40 pixels hold a panel.
class OnScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        fake_->screenWidth = 1600;
        fake_->screenHeight = 1200;
        fake_->availableArea = QRect(0, 40, 1600, 1160);
    }
    void TearDown() override { DrainEvents(); }
    test::ScopedFakeServices fake_;
};

class BareWindow : public Window {
public:
    BareWindow() { MenuBarVisible = false; }
};

TEST_F(OnScreenTest, PlacementsMoveByTheLeastStepBackOntoTheScreen) {
    struct Case {
        int width, height, left, top;
        int expectLeft, expectTop;  // with no frame known
        int framedLeft, framedTop;  // under a frame of 3, 22, 3, 5
        QSize shown, framedShown;   // the size it ends at, without and with the frame
    };
    const QSize kept(300, 300), wide(1390, 300);
    const Case cases[] = {
        {300, 300, 100, 100, 100, 100, 100, 100, kept, kept},    // inside: where it was put
        {300, 300, 1497, 250, 1300, 250, 1297, 250, kept, kept}, // past the right edge
        {300, 300, -20, 500, 0, 500, 3, 500, kept, kept},        // past the left edge
        {300, 300, 200, 1000, 200, 900, 200, 895, kept, kept},   // past the bottom
        {300, 300, 200, 10, 200, 40, 200, 62, kept, kept},       // under the panel
        {1390, 300, 800, 100, 210, 100, 207, 100, wide, wide},   // wide, past the right edge
        // larger than the area: shrunk to fit it, frame included
        {2000, 1300, 500, 500, 0, 40, 3, 62, {1600, 1160}, {1594, 1133}},
    };
    for (const bool framed : {false, true}) {
        if (framed) fake_->frame = QMargins(3, 22, 3, 5);
        for (const Case& c : cases) {
            BareWindow w;
            w.SetSize(c.width, c.height);
            w.SetLeft(c.left);
            w.SetTop(c.top);
            const int left = framed ? c.framedLeft : c.expectLeft;
            const int top = framed ? c.framedTop : c.expectTop;
            EXPECT_EQ(w.Left(), left) << framed << ": " << c.left << "," << c.top;
            EXPECT_EQ(w.Top(), top) << framed << ": " << c.left << "," << c.top;
            EXPECT_EQ(QSize(w.Width(), w.Height()), framed ? c.framedShown : c.shown)
                << framed << ": " << c.left << "," << c.top << ": shrunk only to fit";
            EXPECT_TRUE(QRect(0, 40, 1600, 1160).contains(w.FrameRect()));
            w.Show();
            EXPECT_EQ(w.Left(), left) << "showing moves it no further";
            EXPECT_EQ(w.Top(), top) << "showing moves it no further";
        }
    }
}

TEST_F(OnScreenTest, AWindowThatGrowsInPlaceMovesUpJustEnough) {
    fake_->frame = QMargins(1, 20, 1, 5);
    BareWindow w;
    w.SetCentred(true);
    w.SetSize(705, 702);
    EXPECT_EQ(w.Left(), 1 + (1600 - 707) / 2) << "centred with its frame before it shows";
    EXPECT_EQ(w.Top(), 40 + 20 + (1160 - 727) / 2) << "centred in the area left by the panel";
    w.Show();
    EXPECT_EQ(w.Top(), 40 + 20 + (1160 - 727) / 2);
    const int left = w.Left();
    w.SetSize(705, 1100);
    EXPECT_EQ(w.Height(), 1100);
    EXPECT_EQ(w.Top(), 1200 - 5 - 1100) << "its frame's bottom on the screen's bottom edge";
    EXPECT_EQ(w.Left(), left);
    w.SetSize(1400, 1100);
    EXPECT_EQ(w.Left(), 1600 - 1 - 1400) << "grown to the right: moved left by the overhang";
    EXPECT_EQ(w.Width(), 1400);
}

TEST_F(OnScreenTest, FramesStandBesideWithoutOverlapping) {
    fake_->frame = QMargins(1, 20, 1, 5);
    BareWindow anchor, beside;
    anchor.SetSize(400, 300);
    anchor.SetLeft(100);
    anchor.SetTop(200);
    beside.SetSize(200, 100);
    beside.SetLeft(beside.LeftBeside(anchor));
    EXPECT_EQ(beside.Left(), 100 + 400 + 1 + 1) << "both borders between them";
    EXPECT_EQ(beside.FrameRect().left(), anchor.FrameRect().right() + 1);
}

TEST_F(OnScreenTest, ASizeFromTheScreenShrinksToLetTheFrameFit) {
    fake_->frame = QMargins(1, 20, 1, 1);
    BareWindow w;
    w.SetSizeOnScreen(1570, 1170);
    EXPECT_EQ(w.Width(), 1570) << "fits across";
    EXPECT_EQ(w.Height(), 1160 - 21) << "the panel, the title bar and the bottom border taken off";
    w.SetLeft(10);
    w.SetTop(10);
    EXPECT_TRUE(QRect(0, 40, 1600, 1160).contains(w.FrameRect()));
}

TEST_F(OnScreenTest, TheMenuBarAboveTheContentStaysOnTheScreenToo) {
    BareWindow w;
    w.SetTopBar(new QLabel(QStringLiteral("File Edit")));
    ASSERT_GT(w.TopBar()->sizeHint().height(), 5);
    w.SetSize(200, 100);
    w.SetTop(45);  // the content's top; the bar would reach above the area
    EXPECT_EQ(w.Top(), 40 + w.TopBar()->sizeHint().height());
    EXPECT_EQ(w.frameGeometry().top(), 40);
}

// Like the montage setup, it shows itself whenever it is activated.
class ShowsWhenActivated : public BareWindow {
  public:
    void Event_Activate() override {
        ++activations;
        Show();
    }
    int activations = 0;
};

TEST_F(OnScreenTest, TheDesktopHandingTheFocusOnLeavesTheWindowShownLastInFront) {
    ShowsWhenActivated earlier;
    earlier.Open();
    earlier.Show();
    DrainEvents();
    const int activations = earlier.activations;
    BareWindow fresh;
    fresh.Open();
    fresh.Show();  // not yet taken in by the desktop
    QEvent handedOn(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&earlier, &handedOn);
    DrainEvents();
    EXPECT_EQ(earlier.activations, activations) << "not the user's choice";
    EXPECT_EQ(FrontWindow(), &fresh);

    QCoreApplication::sendEvent(&earlier, &handedOn);  // once the fresh one is in
    DrainEvents();
    EXPECT_GT(earlier.activations, activations);
    EXPECT_EQ(FrontWindow(), &earlier);
}

// ---- sizes the desktop reports --------------------------------------------------------

// Counts the sizes it takes up as the user's or the desktop's.
class SizedWindow : public BareWindow {
public:
    explicit SizedWindow(bool resizeable) {
        SetResizeable(resizeable);
        Open();
        SetSize(331, 244);
        SetLeft(100);
        SetTop(100);
        Show();
        DrainEvents();
    }
    void Event_Resized() override {
        if (SizedByUser()) users.push_back(QSize(Width(), Height()));
    }
    void Event_Moved() override { moves.push_back(QRect(Left(), Top(), Width(), Height())); }
    void Event_Restored() override { ++restored; }
    void Event_UserSizeTakenBack() override { ++takenBack; }
    std::vector<QSize> users;
    std::vector<QRect> moves;  // where and how large it was at each move
    int restored = 0;
    int takenBack = 0;
};

// The desktop gives the window a place and a size at once (a drag of its
// top-left corner, a maximise or a restore): the move is told with both, as
// a window docked to it needs them.
TEST_F(OnScreenTest, AMoveReportedWithASizeIsToldWithThatSize) {
    SizedWindow w(true);
    w.moves.clear();
    const QRect given(160, 130, 420, 300);
    w.windowHandle()->setGeometry(given);
    DrainEvents();
    ASSERT_FALSE(w.moves.empty());
    EXPECT_EQ(w.moves.back(), given);
    EXPECT_EQ(w.moves.front(), given) << "never the new place with the old size";
}

// Ten sizes 40 ms apart, as a keyboard resize, a tiling desktop or a quick
// drag sends them, also right after the program sized the window; each size
// reaches the program on its own, or several arrive together.
TEST_F(OnScreenTest, EverySizeTheDesktopGivesAResizableWindowIsKeptToTheLast) {
    for (const bool together : {false, true}) {
        SCOPED_TRACE(together ? "arriving together" : "one by one");
        SizedWindow w(true);
        w.SetSize(321, 239);  // just before: the program's own size
        std::vector<QSize> given;
        for (int i = 1; i <= 10; ++i) {
            given.push_back(QSize(321 + 20 * i, 239 + 10 * i));
            test::DesktopResizes(&w, given.back());
            if (!together) DrainEvents();
        }
        DrainEvents();
        EXPECT_EQ(w.size(), given.back()) << "as the desktop shows it";
        EXPECT_EQ(QSize(w.Width(), w.Height()), given.back()) << "and as the program has it";
        if (!together) {
            EXPECT_EQ(w.users, given) << "each taken up as the user's";
        }
        // The program's own sizes stay its own, also after the user's.
        w.SetSize(400, 300);
        DrainEvents();
        EXPECT_EQ(w.size(), QSize(400, 300));
        ASSERT_FALSE(w.users.empty()) << "a size the desktop gave was taken up";
        EXPECT_EQ(w.users.back(), given.back());
    }
}

// A maximised or full-screen window is the desktop's to place and size: the
// program's placements and sizes leave it as it is. Restored, it stands where
// it stood before, at the size the program last set meanwhile (what it shows
// changed), or, with none set, at the size it had before. A window shown
// before and moved by the user stays where the user put it when shown again.
TEST_F(OnScreenTest, AMaximisedWindowIsTheDesktopsAndAMovedOneStaysPut) {
    for (const Qt::WindowState zoomed : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        for (const bool sizedMeanwhile : {true, false}) {
            SCOPED_TRACE(zoomed == Qt::WindowMaximized ? "maximised" : "full screen");
            SCOPED_TRACE(sizedMeanwhile ? "sized meanwhile" : "not sized meanwhile");
            SizedWindow w(true);
            const QRect before = w.geometry();
            w.setWindowState(zoomed);
            DrainEvents();
            ASSERT_TRUE(w.Zoomed());
            const QRect desktops = w.geometry();
            const QSize content(w.Width(), w.Height());
            w.SetLeft(300);
            w.SetTop(250);
            if (sizedMeanwhile) {
                w.SetSize(500, 400);
                w.SetSizeOnScreen(700, 500);
            }
            w.KeepOnScreen();
            w.Show();
            DrainEvents();
            EXPECT_EQ(w.geometry(), desktops) << "neither moved nor sized";
            EXPECT_EQ(QSize(w.Width(), w.Height()), content);
            EXPECT_TRUE(w.Zoomed());

            w.setWindowState(Qt::WindowNoState);
            DrainEvents();
            const QSize restored = sizedMeanwhile ? QSize(700, 500) : before.size();
            EXPECT_EQ(w.geometry(), QRect(before.topLeft(), restored));
            EXPECT_EQ(QSize(w.Width(), w.Height()), restored);

            w.SetSize(520, 410);
            w.SetLeft(300);
            DrainEvents();
            EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(520, 410)) << "the program's again";
            EXPECT_EQ(w.Left(), 300);
        }
    }

    // Moved by the user partly below the area's bottom, then shown again.
    SizedWindow w(true);
    w.move(100, 1100);
    DrainEvents();
    const QPoint put = w.pos();
    w.Show();
    DrainEvents();
    EXPECT_EQ(w.pos(), put) << "shown again where the user put it";
}

// As the desktop says it restored the window, before the window answers,
// the desktop reports the geometries it gives the window as it restores it.
class ReportsAsItRestores : public QObject {
  public:
    ReportsAsItRestores(QWidget* window, std::vector<QRect> given)
        : window_(window), given_(std::move(given)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange &&
            window_->windowState() == Qt::WindowNoState)
            for (const QRect& g : std::exchange(given_, {}))
                window_->windowHandle()->setGeometry(g);
        return false;
    }

  private:
    QWidget* window_;
    std::vector<QRect> given_;
};

// The desktop restores a window to the size it had before it was maximised,
// and reports that size after its change of state, or before, or (where the
// window took it up while still maximised) not after it, or reports on the
// way a place and a size of its own (as a desktop may) before it applies the
// window's request: each way the window ends at the size the program set
// meanwhile, where it stood, and the user's next size is taken up as ever,
// also after the window was minimised and brought back.
TEST_F(OnScreenTest, ARestoredWindowTakesTheSizeSetWhileItWasMaximised) {
    enum class Order { StateFirst, SizeFirst, NoSizeAfter, OwnOnTheWay };
    for (const Order order :
         {Order::StateFirst, Order::SizeFirst, Order::NoSizeAfter, Order::OwnOnTheWay}) {
        SCOPED_TRACE(static_cast<int>(order));
        SizedWindow w(true);
        const QSize before = w.size();
        const QPoint stood = w.pos();
        w.setWindowState(Qt::WindowMaximized);
        DrainEvents();
        ASSERT_TRUE(w.Zoomed());
        w.SetSize(610, 420);  // what it shows grew meanwhile
        switch (order) {
            case Order::StateFirst:
                w.setWindowState(Qt::WindowNoState);
                test::DesktopResizes(&w, before);
                break;
            case Order::SizeFirst:
                test::DesktopResizes(&w, before);
                w.setWindowState(Qt::WindowNoState);
                break;
            case Order::NoSizeAfter:  // the size came, or comes, not after the change
                w.overrideWindowState(Qt::WindowNoState);
                break;
            case Order::OwnOnTheWay: {
                const QRect zoomed = w.geometry();
                const ReportsAsItRestores desktop(
                    &w, {zoomed.translated(1, 1), QRect(stood, QSize(500, 350))});
                w.setWindowState(Qt::WindowNoState);
                DrainEvents();
                break;
            }
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return QSize(w.Width(), w.Height()) == QSize(610, 420); }))
            << "as the program has it";
        DrainEvents();
        EXPECT_EQ(w.size(), QSize(610, 420)) << "as the desktop shows it";
        EXPECT_EQ(w.restored, 1) << "told once";
        EXPECT_TRUE(w.users.empty()) << "neither the maximised size nor the one given back";
        // Here only the window was told of the change; the platform still holds it maximised.
        if (order == Order::NoSizeAfter) continue;
        EXPECT_EQ(w.pos(), stood) << "where it stood";

        test::DesktopResizes(&w, QSize(450, 300));  // the user's, after
        DrainEvents();
        EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(450, 300));
        ASSERT_FALSE(w.users.empty());
        EXPECT_EQ(w.users.back(), QSize(450, 300));

        // The size set while maximised was taken once: minimised and brought
        // back, the window is the user's, and so is the next size.
        w.setWindowState(Qt::WindowMinimized);
        DrainEvents();
        w.setWindowState(Qt::WindowNoState);
        DrainEvents();
        test::DesktopResizes(&w, QSize(470, 310));
        DrainEvents();
        EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(470, 310)) << "brought back";
        EXPECT_EQ(w.users.back(), QSize(470, 310));
    }
}

// A desktop may report the place and size it gives a window it maximises
// before it says the window is maximised: taken then as the user's, they
// are nobody's once the state comes, and restored, the window asks for the
// place and size it had before.
TEST_F(OnScreenTest, AMaximisedPlaceAndSizeReportedBeforeTheStateAreNobodys) {
    fake_->frame = QMargins(1, 20, 1, 5);
    SizedWindow w(true);
    const QRect before = w.geometry();
    w.windowHandle()->setGeometry(QRect(-10, 10, 1620, 1200));  // over the whole area
    DrainEvents();
    ASSERT_EQ(w.users.size(), 1u) << "taken as the user's for the while";
    w.setWindowState(Qt::WindowMaximized);
    DrainEvents();
    EXPECT_EQ(w.takenBack, 1);
    w.setWindowState(Qt::WindowNoState);
    DrainEvents();
    EXPECT_EQ(w.geometry(), before);
    EXPECT_EQ(QSize(w.Width(), w.Height()), before.size());
}

// Maximised, the desktop draws the window in another frame (a lower title
// bar, no borders). A size worked out from the screen meanwhile counts the
// frame the window has once restored, and is the size it takes then.
TEST_F(OnScreenTest, ASizeFromTheScreenSetWhileMaximisedCountsTheFrameOfTheRestoredWindow) {
    fake_->frame = QMargins(1, 20, 1, 5);
    SizedWindow w(true);
    const QSize before = w.size();
    w.setWindowState(Qt::WindowMaximized);
    DrainEvents();
    ASSERT_TRUE(w.Zoomed());
    fake_->frame = QMargins(0, 19, 0, 0);
    EXPECT_EQ(w.SetSizeOnScreen(1700, 1300), QSize(1598, 1135))
        << "the area less the borders and the title bar it has restored";
    w.setWindowState(Qt::WindowNoState);
    fake_->frame = QMargins(1, 20, 1, 5);
    test::DesktopResizes(&w, before);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QSize(w.Width(), w.Height()) == QSize(1598, 1135); }))
        << "taken once restored";
}

// A maximised window asks for no size of its own: a late notice of the size
// the program asked for before it was maximised leaves it the desktop's.
TEST_F(OnScreenTest, AMaximisedWindowAsksForNoSizeAfterALateNotice) {
    for (const bool resizeable : {true, false}) {
        SCOPED_TRACE(resizeable ? "resizable" : "fixed size");
        SizedWindow w(resizeable);
        w.SetSize(351, 254);  // asked for, not yet reported
        w.setWindowState(Qt::WindowMaximized);
        DrainEvents();
        ASSERT_TRUE(w.Zoomed());
        const QSize desktops = w.size();
        test::DesktopResizes(&w, QSize(331, 244));  // the earlier size, late
        DrainEvents();
        test::DesktopResizes(&w, desktops);
        DrainEvents();
        EXPECT_EQ(w.size(), desktops);
        EXPECT_TRUE(w.Zoomed());
    }
}

// A size the desktop gives stands as given, also where the whole frame does
// not fit the screen's area (a tiling desktop or the user may do that).
TEST_F(OnScreenTest, ASizeTheDesktopGivesIsNotFittedToTheScreenAgain) {
    SizedWindow w(true);
    const QSize given(1000, 1190);  // taller than the area's 1160
    test::DesktopResizes(&w, given);
    DrainEvents();
    EXPECT_EQ(w.size(), given);
    EXPECT_EQ(QSize(w.Width(), w.Height()), given);
    ASSERT_FALSE(w.users.empty());
    EXPECT_EQ(w.users.back(), given);
}

// A desktop may report the size a window was first shown at again after the
// sizes the program asked for since, as it takes the window in: that report is
// late, however often it comes, until the desktop gives a size of its own.
TEST_F(OnScreenTest, TheSizeAWindowWasFirstShownAtIsTheProgramsUntilTheDesktopGivesOne) {
    BareWindow w;
    w.Open();
    w.SetSize(331, 244);
    w.Show();
    const QSize shown = w.size();
    w.SetSize(400, 300);
    DrainEvents();
    for (int i = 0; i < 2; ++i) {
        test::DesktopResizes(&w, QSize(400, 300));
        DrainEvents();
        test::DesktopResizes(&w, shown);  // again, late
        DrainEvents();
        EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(400, 300)) << "report " << i + 1;
    }
}

// A desktop that answers each request for the size with one of its own: the
// window asks again a few times, not for as long as the desktop refuses.
TEST_F(OnScreenTest, AFixedSizeWindowAsksForItsSizeAgainOnlyAFewTimes) {
    SizedWindow w(false);
    const QSize own = w.size();
    int asked = 0;
    for (int i = 0; i < 10; ++i) {
        test::DesktopResizes(&w, own - QSize(20 + i % 2, 10));
        DrainEvents();
        if (w.size() == own) ++asked;
    }
    EXPECT_GE(asked, 1) << "asked again at first";
    EXPECT_LE(asked, 3) << "three times at most";
    EXPECT_EQ(QSize(w.Width(), w.Height()), QSize(331, 244)) << "its own size and layout stay";
    EXPECT_TRUE(w.users.empty());

    // A size the program sets is asked for, and asked for again, anew.
    w.SetSize(351, 254);
    DrainEvents();
    EXPECT_EQ(w.size(), QSize(351, 254));
    test::DesktopResizes(&w, QSize(300, 200));
    DrainEvents();
    EXPECT_EQ(w.size(), QSize(351, 254));
}

// ---- the quit guard ------------------------------------------------------------------

struct Counts {
    int closes = 0;
    int opens = 0;
};
Counts& Seen() {
    static Counts c;
    return c;
}

class PlainWindow : public Window, public SingleInstance<PlainWindow> {
public:
    PlainWindow() {
        MenuBarVisible = false;
        SetSize(50, 50);
    }
    void Event_Open() override { ++Seen().opens; }
};

// Its close builds the plain window again, as a careless close handler would.
class CarelessWindow : public Window, public SingleInstance<CarelessWindow> {
public:
    CarelessWindow() { MenuBarVisible = false; }
    void Event_Close() override {
        ++Seen().closes;
        PlainWindow::instance();
    }
};

// Its close brings the plain window back unless the program quits.
class GuardedWindow : public Window, public SingleInstance<GuardedWindow> {
public:
    GuardedWindow() { MenuBarVisible = false; }
    void Event_Close() override {
        ++Seen().closes;
        if (Quitting()) return;
        PlainWindow::instance()->Show();
    }
};

class QuitGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Seen() = {};
        SetLastWindowClosed([this] { ++quits; });
    }
    void TearDown() override {
        SetLastWindowClosed(nullptr);
        DestroyAllWindows();
        DrainEvents();
    }
    test::ScopedFakeServices fake_;
    int quits = 0;
};

TEST_F(QuitGuardTest, QuitEndsTheProgramAndClosesBuildNothing) {
    PlainWindow::instance();
    GuardedWindow::instance();  // in front of the plain window: closed after it
    DrainEvents();
    EXPECT_FALSE(Quitting());
    const int built = WindowsBuiltWhileQuitting();
    QuitApplication();
    DrainEvents();
    EXPECT_EQ(WindowCount(), 0);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(Seen().opens, 1) << "the guarded close built no window";
    EXPECT_EQ(WindowsBuiltWhileQuitting(), built);
    EXPECT_FALSE(Quitting()) << "the guard holds only while the windows close";

    // outside Quit the same close brings the plain window back
    GuardedWindow::instance()->Close();
    DrainEvents();
    EXPECT_TRUE(PlainWindow::existing());
    EXPECT_EQ(quits, 1);
}

TEST_F(QuitGuardTest, AWindowBuiltByACarelessCloseIsClosedAgain) {
    PlainWindow::instance();
    CarelessWindow::instance();
    DrainEvents();
    const int built = WindowsBuiltWhileQuitting();
    QuitApplication();
    DrainEvents();
    EXPECT_EQ(WindowCount(), 0) << "Quit always quits";
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(WindowsBuiltWhileQuitting(), built + 1) << "and the fault is counted";
}

TEST_F(QuitGuardTest, QuitWithNoWindowEndsAtOnceAndARunningPassKeepsItsWindow) {
    QuitApplication();
    EXPECT_EQ(quits, 1);

    QPointer<PlainWindow> w(PlainWindow::instance());
    DrainEvents();
    {
        LongPass pass;
        QuitApplication();
        DrainEvents();
        EXPECT_TRUE(w && !w->Closed()) << "no window goes under a running pass";
        EXPECT_EQ(quits, 1);
    }
    QuitApplication();
    DrainEvents();
    EXPECT_EQ(quits, 2);
}

// A window whose press or key handler closes it and then lets events run, as
// a message box's own event loop or a long pass's yields do; `aliveAfter`
// tells whether it was still there when the handler ended.
class SelfClosingWindow : public BareWindow {
public:
    SelfClosingWindow(std::function<void()> after, bool* aliveAfter)
        : after_(std::move(after)), aliveAfter_(aliveAfter) {
        SetSize(200, 200);
    }
    bool Event_MouseDown(int, int) override { return CloseAndGoOn(); }
    bool Event_KeyDown(const QString&) override { return CloseAndGoOn(); }

private:
    bool CloseAndGoOn() {
        const QPointer<Window> self(this);
        Close();
        after_();
        *aliveAfter_ = static_cast<bool>(self);
        return true;
    }
    std::function<void()> after_;
    bool* aliveAfter_;
};

// The event a window closes in is delivered to its end: Qt sends a right
// press's context menu, and a key's release, to the window after the handler
// returns. The window goes only once that event is done.
TEST(WindowCloseTest, AWindowThatClosesInItsOwnEventOutlivesTheEvent) {
    test::ScopedFakeServices fake;
    const struct {
        const char* what;
        std::function<void()> after;
    } runs[] = {
        {"a message box's event loop", [] { test::RunModalLoop(); }},
        {"a long pass's yield", [] { QCoreApplication::processEvents(); }},
    };
    const struct {
        const char* what;
        std::function<void(QWindow*)> send;
    } events[] = {
        {"right press", [](QWindow* w) { QTest::mouseClick(w, Qt::RightButton, {}, {20, 20}); }},
        {"left press", [](QWindow* w) { QTest::mouseClick(w, Qt::LeftButton, {}, {20, 20}); }},
        {"middle press", [](QWindow* w) { QTest::mouseClick(w, Qt::MiddleButton, {}, {20, 20}); }},
        {"key", [](QWindow* w) { QTest::keyClick(w, Qt::Key_A); }},
    };
    for (const auto& run : runs) {
        for (const auto& event : events) {
            SCOPED_TRACE(std::string(event.what) + ", then " + run.what);
            bool aliveAfter = false;
            QPointer<SelfClosingWindow> w(new SelfClosingWindow(run.after, &aliveAfter));
            w->Show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
            event.send(w->windowHandle());
            EXPECT_TRUE(aliveAfter) << "the window went while its event was delivered";
            DrainEvents();
            EXPECT_FALSE(w) << "gone once the event is done";
        }
    }
}

// Opens with messages to tell; its messages show where it stands then.
class TellingWindow : public Window, public SingleInstance<TellingWindow> {
public:
    TellingWindow() { MenuBarVisible = false; }
    void Event_Open() override {
        answers << MsgBox(QStringLiteral("first")) << MsgBox(QStringLiteral("second"));
    }
    static inline QList<int> answers;
};

// Its press closes it and opens the telling window.
class LeadingWindow : public BareWindow {
public:
    explicit LeadingWindow(std::function<void()> inPress) : inPress_(std::move(inPress)) {
        SetSize(200, 200);
    }
    bool Event_MouseDown(int, int) override {
        Close();
        TellingWindow::instance();
        inPress_();
        return true;
    }

private:
    std::function<void()> inPress_;
};

TEST(WindowCloseTest, AWindowsStartUpMessagesComeOnceTheEventItOpenedInIsDone) {
    test::ScopedFakeServices fake;
    fake->modal = true;
    QStringList seen;
    fake->onMessage = [&seen](const QString& text) {
        const TellingWindow* w = TellingWindow::existing();
        seen << text + (w && w->isVisible() ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
    };
    TellingWindow::answers.clear();
    qsizetype toldInPress = -1;
    QPointer<LeadingWindow> leading(new LeadingWindow([&] { toldInPress = seen.size(); }));
    leading->Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(leading));
    QTest::mouseClick(leading->windowHandle(), Qt::RightButton, {}, {20, 20});
    EXPECT_EQ(toldInPress, 0) << "nothing is told inside the press";
    EXPECT_EQ(TellingWindow::answers, (QList<int>{1, 1})) << "answered OK at once";
    DrainEvents();
    EXPECT_FALSE(leading);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("first shown"), QStringLiteral("second shown")}))
        << "told in order, once the window has shown";
    // A message asked for outside a window's opening is told at once, and
    // answers with the button pressed.
    fake->msgBoxReplies = {2};
    seen.clear();
    EXPECT_EQ(MsgBox(QStringLiteral("later")), 2);
    EXPECT_EQ(seen, QStringList{QStringLiteral("later shown")});
    TellingWindow::existing()->Close();
    DrainEvents();
}

}  // namespace
}  // namespace qv
