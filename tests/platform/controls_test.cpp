/*
 * Tests the Qt-backed platform controls by driving them with synthetic events and reading back
 * what they report or draw. Covers canvas mouse handling and backdrop painting, slider value
 * events, timer modes, the cancel key during a long pass, single-instance windows, and fonts that
 * shrink so a label, button, tab bar or group box shows its text whole. Window tests run under
 * ScopedFakeServices and call test::DrainEvents so the event loop can show, move or delete windows
 * before checking them. The cancel test installs the cancel watch before it sends any keys.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionButton>
#include <QTest>

#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/longpass.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "support/fake_services.h"

namespace qv {
namespace {

// The first press is refused, because MouseDown returns false, so the move and release after it
// reach no handler. The second press is accepted, so the drag and the release arrive with the
// point where the release happens.
TEST(CanvasTest, MouseDownDecidesWhetherDragAndUpFollow) {
    Canvas canvas;
    canvas.resize(50, 50);
    canvas.show();
    std::vector<std::string> seen;
    bool accept = false;
    canvas.MouseDown = [&](int x, int y) {
        seen.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        return accept;
    };
    canvas.MouseDrag = [&](int x, int y) {
        seen.push_back("drag " + std::to_string(x) + "," + std::to_string(y));
    };
    canvas.MouseUp = [&](int x, int y) {
        seen.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };

    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(5, 6));
    QTest::mouseMove(&canvas, QPoint(9, 9));
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(9, 9));
    EXPECT_EQ(seen, (std::vector<std::string>{"down 5,6"}));

    seen.clear();
    accept = true;
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(5, 6));
    // The move is built by hand so that its buttons field reports the left button as held, which
    // is what makes the canvas treat it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(12, 14), canvas.mapToGlobal(QPointF(12, 14)),
                     Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&canvas, &move);
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(12, 14));
    EXPECT_EQ(seen, (std::vector<std::string>{"down 5,6", "drag 12,14", "up 12,14"}));
}

// A plain move reaches MouseMove. A move with the button held after a refused press reaches
// neither MouseDrag nor MouseMove. Once the button is released, moves reach MouseMove again.
TEST(CanvasTest, MovesWithoutAButtonAndEnteringReachTheirHandlers) {
    Canvas canvas;
    canvas.resize(50, 50);
    canvas.show();
    std::vector<std::string> seen;
    canvas.MouseDown = [&](int, int) {
        seen.push_back("down");
        return false;
    };
    canvas.MouseDrag = [&](int, int) { seen.push_back("drag"); };
    canvas.MouseMove = [&](int x, int y) {
        seen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    canvas.MouseEnter = [&] { seen.push_back("enter"); };
    // Sends a move at p in canvas coordinates, mapped to global, with the given buttons reported
    // as held.
    auto move = [&](QPoint p, Qt::MouseButtons held) {
        QMouseEvent e(QEvent::MouseMove, QPointF(p), canvas.mapToGlobal(QPointF(p)), Qt::NoButton,
                      held, {});
        QCoreApplication::sendEvent(&canvas, &e);
    };
    QEnterEvent enter(QPointF(1, 2), QPointF(1, 2), canvas.mapToGlobal(QPointF(1, 2)));
    QCoreApplication::sendEvent(&canvas, &enter);
    move({3, 4}, Qt::NoButton);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(5, 6));
    move({7, 8}, Qt::LeftButton);  // held after a refused press: neither a drag nor a move
    QTest::mouseRelease(&canvas, Qt::LeftButton, {}, QPoint(7, 8));
    move({9, 10}, Qt::NoButton);
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "move 3,4", "down", "move 9,10"}));

    // The pixmap read back and converted to ARGB32 must equal the opaque red image exactly, and
    // the hot spot must stay at (7,7).
    QImage shape(16, 16, QImage::Format_ARGB32);
    shape.fill(Qt::red);
    canvas.SetMouseCursor(QCursor(QPixmap::fromImage(shape), 7, 7));
    EXPECT_EQ(canvas.cursor().hotSpot(), QPoint(7, 7));
    EXPECT_EQ(canvas.cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32), shape);
}

// A 2x2 blue backdrop on a 4x4 canvas shows blue where it covers and white elsewhere. Drawing
// through Graphics changes only the surface. Refresh puts the backdrop back and then calls Paint
// once, which blackens (3,3).
TEST(CanvasTest, SurfaceDrawingLastsUntilRefreshShowsTheBackdropAgain) {
    Canvas canvas;
    canvas.resize(4, 4);
    PicturePtr backdrop = NewPicture(2, 2);
    backdrop->Graphics().ForeColor = RGB(0, 0, 200);
    backdrop->Graphics().FillRect(0, 0, 2, 2);
    canvas.SetBackdrop(backdrop);
    // 0x0000C8 is RGB(0, 0, 200) packed, with 200 = 0xC8 in the low byte.
    EXPECT_EQ(canvas.Surface()->RGBSurface()->Pixel(1, 1), 0x0000C8u);
    EXPECT_EQ(canvas.Surface()->RGBSurface()->Pixel(3, 3), 0xFFFFFFu);

    canvas.Graphics().ClearRect(0, 0, 4, 4);
    EXPECT_EQ(canvas.Surface()->RGBSurface()->Pixel(1, 1), 0xFFFFFFu);
    EXPECT_EQ(canvas.Backdrop()->RGBSurface()->Pixel(1, 1), 0x0000C8u) << "backdrop kept";

    int paints = 0;
    canvas.Paint = [&](Graphics& g) {
        ++paints;
        g.ForeColor = 0;
        g.FillRect(3, 3, 1, 1);
    };
    canvas.Refresh();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(canvas.Surface()->RGBSurface()->Pixel(1, 1), 0x0000C8u);
    EXPECT_EQ(canvas.Surface()->RGBSurface()->Pixel(3, 3), 0u);
}

// SetValue fires ValueChanged only when the value differs from the current one. SetMaximum(3)
// below the current value of 7 pulls the value down to 3 without firing. A later real change fires
// again.
TEST(SliderTest, NewValuesFireAndTheMaximumIsSetQuietly) {
    Slider slider;
    slider.setMinimum(1);
    slider.setMaximum(100);
    int fired = 0;
    slider.ValueChanged = [&] { ++fired; };
    slider.SetValue(7);
    slider.SetValue(7);
    EXPECT_EQ(fired, 1) << "the value it already has fires nothing";
    slider.SetMaximum(3);
    EXPECT_EQ(slider.Maximum(), 3);
    EXPECT_EQ(slider.Value(), 3);
    EXPECT_EQ(fired, 1) << "brought down to the new maximum without an event";
    slider.SetValue(2);
    EXPECT_EQ(fired, 2);
}

// Runs the event loop until a repeating timer of `ms` has fired `times` times:
// as long as a timer of that period needs to fire so often, however slowly the
// machine runs the loop.
void RunPeriods(int ms, int times) {
    Timer clock;
    int ticks = 0;
    clock.Action = [&] { ++ticks; };
    clock.SetPeriod(ms);
    // Mode 2 repeats, so ticks grows every period. qWaitFor keeps the event loop running for at
    // most 20 seconds until the count is reached.
    clock.SetMode(2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= times; }, 20000)) << "the clock ran";
}

// Mode 1 fires once and then sets the mode back to 0. Mode 2 fires repeatedly until it is set to
// 0. Fire while the mode is 0 calls nothing.
TEST(TimerTest, ModesOffSingleAndRepeating) {
    Timer t;
    int fired = 0;
    t.Action = [&] { ++fired; };
    t.SetPeriod(5);
    t.SetMode(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired > 0; }, 20000)) << "the countdown ends";
    EXPECT_EQ(t.Mode(), 0) << "a single countdown switches itself off";
    // Waits on a separate timer for ten of its periods, which gives t ample time to fire a second
    // time if it wrongly still could.
    RunPeriods(5, 10);
    EXPECT_EQ(fired, 1) << "once";

    fired = 0;
    t.SetMode(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired >= 2; }, 20000)) << "it repeats";
    t.SetMode(0);
    const int after = fired;
    // Six more periods pass while t is off; the count must not move.
    RunPeriods(5, 6);
    EXPECT_EQ(fired, after);
    t.Fire();  // off: nothing
    EXPECT_EQ(fired, after);
}

// Records each key press as QKeySequence text. Bare Control and Shift presses are skipped, so a
// Ctrl+. click is recorded at most once, by its combined key.
class KeyCatcher : public QWidget {
public:
    QStringList keys;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        // Without this check, the modifier's own press would add an entry of its own.
        if (e->key() == Qt::Key_Control || e->key() == Qt::Key_Shift) return;
        keys << QKeySequence(e->key() | e->modifiers()).toString();
    }
};

// Escape counts as a cancel only inside a LongPass. Each new pass starts uncancelled. Ctrl+.
// cancels inside a pass and, outside one, never reaches the widget as an ordinary key.
TEST(CancelKeyTest, CtrlPeriodAlwaysEscapeOnlyDuringALongPass) {
    InstallCancelWatch();
    KeyCatcher w;
    w.show();

    // Escape outside a pass is an ordinary key.
    QTest::keyClick(&w, Qt::Key_Escape);
    // Before any pass, Escape reaches the widget as an ordinary key.
    EXPECT_EQ(w.keys.size(), 1);
    {
        LongPass pass;
        EXPECT_FALSE(UserCancelled());
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(UserCancelled());
        EXPECT_EQ(w.keys.size(), 1) << "Escape during a pass is swallowed";
    }
    {
        LongPass pass;
        EXPECT_FALSE(UserCancelled()) << "each pass starts uncancelled";
        QTest::keyClick(&w, Qt::Key_Period, Qt::ControlModifier);
        EXPECT_TRUE(UserCancelled());
        // other keys and clicks wait until the pass is over
        QTest::keyClick(&w, Qt::Key_A);
        // Inside the pass, the A key does not reach the widget.
        EXPECT_EQ(w.keys.size(), 1);
    }
    QTest::keyClick(&w, Qt::Key_Period, Qt::ControlModifier);
    EXPECT_EQ(w.keys.size(), 1) << "Ctrl+. is the cancel key, not an ordinary key: " << w.keys.join(" ").toStdString();
}

// SingleInstance supplies instance() and existing(). Event_Open is counted so the test can check
// that opening happens exactly once per window made.
class PlainWindow : public Window, public SingleInstance<PlainWindow> {
public:
    PlainWindow() {
        SetTitle(QStringLiteral("Plain"));
        SetSize(120, 80);
    }
    void Event_Open() override { ++opens; }
    int opens = 0;
};

// existing() returns null without making a window, while instance() makes and opens one on first
// use and returns the same one afterwards. Close clears the instance at once, but the object
// itself is deleted only after the loop runs.
TEST(WindowInstanceTest, CreatedOnFirstUseAndAfreshAfterClose) {
    test::ScopedFakeServices fake;
    EXPECT_EQ(PlainWindow::existing(), nullptr);
    PlainWindow* first = PlainWindow::instance();
    EXPECT_EQ(first->opens, 1);
    EXPECT_EQ(PlainWindow::instance(), first);
    EXPECT_EQ(first->Width(), 120);
    EXPECT_EQ(first->Height(), 80);
    EXPECT_EQ(WindowCount(), 1);
    EXPECT_EQ(WindowAt(0)->Title(), QStringLiteral("Plain"));

    // The window is shown by the event loop rather than on creation, so the loop must be drained
    // before isVisible is true.
    test::DrainEvents();
    EXPECT_TRUE(first->isVisible()) << "a declared-visible window is shown by the event loop";
    first->SetLeft(30);
    first->SetTop(40);
    EXPECT_EQ(first->Left(), 30);
    EXPECT_EQ(first->Top(), 40);

    // QPointer turns null when the object is destroyed, so it can report the deletion without
    // dereferencing a dangling pointer.
    QPointer<PlainWindow> old(first);
    first->Close();
    EXPECT_EQ(PlainWindow::existing(), nullptr);
    EXPECT_EQ(WindowCount(), 0);
    PlainWindow* second = PlainWindow::instance();
    // After Close, instance() builds a new window rather than handing back the closed one.
    EXPECT_NE(second, old.data());
    EXPECT_EQ(second->opens, 1);
    test::DrainEvents();
    EXPECT_TRUE(old.isNull()) << "the closed window is deleted once control is back in the loop";
    second->Close();
    test::DrainEvents();
}

// A window that counts its moves and size changes.
class WatchedWindow : public Window, public SingleInstance<WatchedWindow> {
public:
    WatchedWindow() {
        SetTitle(QStringLiteral("Watched"));
        SetSize(120, 80);
        SetResizeable(true);
    }
    void Event_Moved() override { ++moves; }
    void Event_Resized() override { ++resizes; }
    int moves = 0;
    int resizes = 0;
};

// Before the window is shown, SetLeft raises no Event_Moved, but SetSize raises Event_Resized.
// Setting the same size again raises nothing.
TEST(WindowEventsTest, MovedOnceShownResizedOnceOpen) {
    test::ScopedFakeServices fake;
    WatchedWindow* w = WatchedWindow::instance();
    w->SetLeft(20);
    w->SetSize(130, 90);
    EXPECT_EQ(w->moves, 0) << "not yet shown";
    EXPECT_EQ(w->resizes, 1);
    w->SetSize(130, 90);
    EXPECT_EQ(w->resizes, 1) << "the same size is no change";
    test::DrainEvents();  // shown (the platform may place it a little apart)
    // The move count is recorded after showing, because the platform may move the window as it
    // shows it.
    const int shown = w->moves;
    w->SetLeft(60);
    test::DrainEvents();
    // Once shown, each new position gives exactly one move after draining. Setting the same
    // position again gives none.
    EXPECT_EQ(w->moves, shown + 1);
    EXPECT_EQ(w->Left(), 60);
    w->SetTop(70);
    test::DrainEvents();
    EXPECT_EQ(w->moves, shown + 2);
    w->SetTop(70);
    test::DrainEvents();
    EXPECT_EQ(w->moves, shown + 2) << "the same place is no move";
    w->Close();
    test::DrainEvents();
}

// DrawInto copies the backdrops of visible canvases at their positions, skips hidden canvases, and
// leaves out what was drawn on a canvas surface. The backdrop picture itself stays unchanged.
TEST(WindowEventsTest, DrawIntoShowsCanvasPicturesWithoutWhatWasDrawnOnThem) {
    test::ScopedFakeServices fake;
    WatchedWindow* w = WatchedWindow::instance();
    test::DrainEvents();
    auto* shown = new Canvas(w->Content());
    auto* hidden = new Canvas(w->Content());
    SetControlBounds(shown, 10, 20, 4, 4);
    SetControlBounds(hidden, 30, 20, 4, 4);
    shown->show();
    hidden->hide();
    PicturePtr blue = NewPicture(4, 4);
    blue->Graphics().ForeColor = RGB(0, 0, 200);
    blue->Graphics().FillRect(0, 0, 4, 4);
    shown->SetBackdrop(blue);
    hidden->SetBackdrop(blue);
    shown->Graphics().ForeColor = RGB(255, 0, 0);
    // This red is drawn on the screen surface only, so it must not appear in the DrawInto result.
    shown->Graphics().FillRect(0, 0, 2, 2);  // on the screen only

    // The picture matches the window's size and is drawn at (0,0), so picture and window
    // coordinates coincide. The shown canvas at (10,20) with side 4 covers x 10 to 13 and y 20 to
    // 23, which leaves (14,20) white.
    PicturePtr p = NewPicture(w->Width(), w->Height());
    w->DrawInto(p->Graphics(), 0, 0);
    EXPECT_EQ(p->RGBSurface()->Pixel(10, 20), RGB(0, 0, 200));
    EXPECT_EQ(p->RGBSurface()->Pixel(13, 23), RGB(0, 0, 200));
    EXPECT_EQ(p->RGBSurface()->Pixel(14, 20), kWhite);
    EXPECT_EQ(p->RGBSurface()->Pixel(30, 20), kWhite) << "a hidden canvas is not drawn";
    EXPECT_EQ(blue->RGBSurface()->Pixel(0, 0), RGB(0, 0, 200));
    w->Close();
    test::DrainEvents();
}

// ---- fitted texts ----------------------------------------------------------------

QFont PixelFont(int size) {
    // Fixes the size in pixels so that PixelSize can compare resolved sizes directly.
    QFont f = QApplication::font();
    f.setPixelSize(size);
    return f;
}

int PixelSize(const QFont& f) {
    // QFontInfo reports the size the font actually resolved to, rather than the size requested.
    return QFontInfo(f).pixelSize();
}

// The predicate accepts only kSmallestTextSize. The count of 12 - kSmallestTextSize + 1 therefore
// means FittedFont tries one size per pixel, from 12 down to that size inclusive.
TEST(FittedTextTest, TheSmallestSizeTriedIsTheSmallestTextSize) {
    int tried = 0;
    const QFont f = FittedFont(PixelFont(12), [&](const QFont& font) {
        ++tried;
        return PixelSize(font) <= kSmallestTextSize;
    });
    EXPECT_EQ(PixelSize(f), kSmallestTextSize);
    EXPECT_EQ(tried, 12 - kSmallestTextSize + 1);
}

// A label shows each text whole in its rectangle at the largest size that fits;
// a break at the end of the text is no line of its own; a text too long even at
// the smallest size grows the label, which takes its own size back for the next.
TEST(FittedTextTest, ALabelShowsEveryTextWhole) {
    struct Case {
        const char* text;
        int width, height;
        bool multiline;
        int size;  // the pixel size shown, 0 for any smaller than the declared 12
        bool grows;
    };
    // In these texts \r marks a line break.
    const Case cases[] = {
        {"There is a newer version of Quorvane available. \r", 321, 22, true, 12, false},
        {"There is a newer version of Quorvane available. \r\r", 321, 22, false, 12, false},
        {"1.\rDrop image here", 80, 82, true, 12, false},
        {"Revert to original", 80, 20, false, 0, false},
        {"Processing 768x512px, 3 channels", 30, 20, false, kSmallestTextSize, true},
        {"Quad setting\rNow specify Quadrant\rcross-point", 90, 10, true, kSmallestTextSize, true},
    };
    QWidget parent;
    // Each label is parented to parent, which owns it. After each check, the text "x" must give
    // the label back its declared size with its text still fitting.
    for (const Case& c : cases) {
        auto* label = new StaticText(&parent);
        label->setFont(PixelFont(12));
        label->setWordWrap(c.multiline);
        label->setGeometry(20, 30, c.width, c.height);
        label->SetText(QString::fromLatin1(c.text));
        // Breaks are shown as | so each trace message stays on one line.
        const std::string name = QByteArray(c.text).replace('\r', '|').toStdString();
        if (c.size > 0) {
            EXPECT_EQ(PixelSize(label->font()), c.size) << name;
        } else {
            EXPECT_LT(PixelSize(label->font()), 12) << name;
        }
        EXPECT_TRUE(TextFits(label->font(), label->TextRect(), label->TextFlags(), label->text()))
            << name;
        EXPECT_EQ(label->pos(), QPoint(20, 30)) << name;
        // A label counts as grown when its size differs from the size it was given, while its
        // position stays at (20,30).
        EXPECT_EQ(label->size() != QSize(c.width, c.height), c.grows) << name;
        label->SetText(QStringLiteral("x"));
        EXPECT_EQ(label->size(), QSize(c.width, c.height)) << name << ": its own size again";
        EXPECT_TRUE(TextFits(label->font(), label->TextRect(), label->TextFlags(), label->text()));
    }
}

// A push button's caption lies inside its bevel: shrunk to fit, and the button
// grows (from its left edge) only when even the smallest size does not fit.
TEST(FittedTextTest, APushButtonShowsItsCaptionWhole) {
    QWidget parent;
    // At 120 the caption keeps size 12. At 60 it shrinks but the button keeps its width. At 12
    // even the smallest size overflows, so the button widens while x stays 10.
    for (int width : {120, 60, 12}) {
        auto* button = new PushButton(&parent);
        button->setFont(PixelFont(12));
        button->setGeometry(10, 10, width, 20);
        button->SetCaption(QStringLiteral("Revert to original"));
        QStyleOptionButton option;
        option.initFrom(button);
        // The style's contents rectangle is the area inside the bevel, and the caption's advance
        // must not exceed its width.
        const QRect inside =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), inside.width()) << width;
        EXPECT_EQ(button->x(), 10);
        if (width == 120) {
            EXPECT_EQ(PixelSize(button->font()), 12);
        } else if (width == 60) {
            EXPECT_EQ(button->width(), 60);
        } else {
            EXPECT_EQ(PixelSize(button->font()), kSmallestTextSize);
            EXPECT_GT(button->width(), 12);
        }
    }
}

// At width 400 the tab font stays at 12. Narrowing the panel to 220 shrinks the font until the tab
// bar's size hint leaves at least 12 pixels spare.
TEST(FittedTextTest, TabNamesShrinkToFitTheirPanel) {
    TabPanel panel;
    panel.resize(400, 100);
    panel.show();
    panel.SetPages(
        {QStringLiteral("Fluorogram"), QStringLiteral("Background"), QStringLiteral("Histogram")});
    panel.SetTabFont(PixelFont(12));
    EXPECT_EQ(PixelSize(panel.Tabs()->font()), 12);
    panel.resize(220, 100);
    EXPECT_LT(PixelSize(panel.Tabs()->font()), 12);
    EXPECT_LE(panel.Tabs()->sizeHint().width(), 220 - 12);
}

// A group box reaching past its window's left edge keeps its place but moves
// its caption in, so that it starts inside the window; a narrow box shrinks it.
TEST(FittedTextTest, AGroupBoxCaptionStandsInsideTheWindow) {
    QWidget window;
    window.resize(300, 200);
    auto* box = new GroupBox(&window);
    box->setTitle(QStringLiteral("Advanced"));
    box->setFont(PixelFont(12));
    // The box starts 8 pixels left of the window. Its caption must map to x >= 0 in the window
    // while the box itself stays at x -8.
    box->setGeometry(-8, 50, 187, 99);
    const QRect caption = box->CaptionRect();
    EXPECT_EQ(box->x(), -8);
    EXPECT_GE(box->mapTo(&window, caption.topLeft()).x(), 0);
    EXPECT_EQ(PixelSize(box->CaptionFont()), 12);
    // In a box only 40 wide, the caption font shrinks and the caption's right edge stays within
    // the box.
    box->setGeometry(10, 50, 40, 99);
    EXPECT_LT(PixelSize(box->CaptionFont()), 12);
    EXPECT_LE(box->CaptionRect().right(), 40);
}

// Labels laid out side by side with overlapping rectangles show their texts in
// the parts the other leaves free, two pixels apart at least.
TEST(FittedTextTest, LabelsSideBySideKeepTheirTextsApart) {
    QWidget window;
    auto* row = new StaticText(&window);
    auto* count = new StaticText(&window);
    // The row label spans x 182 to 221 and the count label x 219 to 268, so the two overlap by
    // three columns.
    row->setGeometry(182, 69, 40, 20);
    count->setGeometry(219, 69, 50, 20);
    count->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    row->SetText(QStringLiteral("Green"));
    count->SetText(QStringLiteral("459004"));
    // KeepTextsApart leaves the row label's geometry and the count label's x untouched. It works
    // through the text rectangles, which the later checks read.
    KeepTextsApart({row, count});
    EXPECT_EQ(row->geometry(), QRect(182, 69, 40, 20));
    EXPECT_EQ(count->x(), 219);
    const int rowEnds = row->x() + row->TextRect().right();
    const int countStarts = count->x() + count->TextRect().left();
    // right() is inclusive, so a difference of 3 leaves two empty columns between the last pixel
    // of one text and the first of the other.
    EXPECT_GE(countStarts - rowEnds, 3);
    EXPECT_TRUE(TextFits(row->font(), row->TextRect(), row->TextFlags(), row->text()));
}

}  // namespace
}  // namespace qv
