/*
 * Helpers that let desktop tests see and steer what an EWMH window manager does with the program's
 * windows, by talking to the X server over Qt's own xcb connection. Readers such as FrameOnScreen,
 * WorkArea, Stacking and ShownMaximised parse root or window properties into Qt types and return
 * empty results when there is no connection or native window. The Ask functions send configure
 * requests, or client messages the way a pager would. WaitUntil pumps Qt events.
 * WindowManagerCaughtUp round-trips a request through the manager. Settle builds on both and waits
 * until every visible window is framed and the scene stops changing.
 */
#include "desktop/x_desktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <xcb/xcb.h>

#include "platform/window.h"

namespace qv::desktop {

namespace {

xcb_connection_t* Connection() {
    // Null when there is no application object or the platform is not X11, so every caller below
    // checks it and gives an empty result.
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* c) {
    // Only the first screen's root is used.
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    // only_if_exists is 1, so an atom that no client has interned yet comes back as NONE instead
    // of being created; Property then returns nothing.
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(strlen(name)), name),
                              nullptr);
    const xcb_atom_t atom = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(r);
    return atom;
}

// The 32-bit items of a window property.
std::vector<uint32_t> Property(xcb_connection_t* c, xcb_window_t w, const char* name) {
    std::vector<uint32_t> items;
    const xcb_atom_t atom = Atom(c, name);
    if (atom == XCB_ATOM_NONE) return items;
    // Reads up to 1024 32-bit units from offset 0, whatever the type; a property whose format is
    // not 32 yields an empty vector.
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
    if (r && r->format == 32) {
        const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(r));
        // The value length is in bytes, so dividing by four gives the item count: the four frame
        // extents are 16 bytes.
        items.assign(data, data + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return items;
}

QString AtomName(xcb_connection_t* c, xcb_atom_t atom) {
    xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atom), nullptr);
    QString name;
    if (r)
        name = QString::fromLatin1(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
    free(r);
    return name;
}

xcb_window_t Id(const QWidget* window) {
    // Checking windowHandle first means a widget with no native window gives 0, and winId() is
    // never called on it.
    return window && window->windowHandle() ? static_cast<xcb_window_t>(window->winId()) : 0;
}

// Sends the window manager a request of `type` about window `w`, as a pager
// or a frame box asks for it on the user's behalf (EWMH source indication 2,
// the last data item the request uses).
void AskWindowManager(xcb_connection_t* c, xcb_window_t w, const char* type,
                      std::initializer_list<uint32_t> data) {
    // Zero-initialised, so the data items the list does not fill stay 0.
    xcb_client_message_event_t ask{};
    ask.response_type = XCB_CLIENT_MESSAGE;
    ask.format = 32;
    ask.window = w;
    ask.type = Atom(c, type);
    int i = 0;
    for (const uint32_t item : data) ask.data.data32[i++] = item;
    // Client messages for the window manager go to the root with both substructure masks, so the
    // manager, which redirects the root's substructure, receives them.
    xcb_send_event(c, 0, Root(c),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ask));
    xcb_flush(c);
}

}  // namespace

bool WindowManagerRunning(QString* why) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        *why = QStringLiteral("the platform is \"%1\", not xcb").arg(QGuiApplication::platformName());
        return false;
    }
    xcb_connection_t* c = Connection();
    if (!c) {
        *why = QStringLiteral("no connection to the X server");
        return false;
    }
    // Only the root property's presence is checked, not the window it names.
    const std::vector<uint32_t> check = Property(c, Root(c), "_NET_SUPPORTING_WM_CHECK");
    if (check.empty()) {
        *why = QStringLiteral("no EWMH window manager on the display");
        return false;
    }
    return true;
}

QRect FrameOnScreen(const QWidget* window) {
    xcb_connection_t* c = Connection();
    const xcb_window_t w = Id(window);
    if (!c || !w) return {};
    // A window the manager has not framed yet has no extents, and the result is a null QRect;
    // Settle waits on exactly that.
    const std::vector<uint32_t> extents = Property(c, w, "_NET_FRAME_EXTENTS");
    if (extents.size() != 4) return {};
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    xcb_translate_coordinates_reply_t* t = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, w, Root(c), 0, 0), nullptr);
    QRect frame;
    if (g && t) {
        // _NET_FRAME_EXTENTS: left, right, top, bottom
        frame = QRect(t->dst_x, t->dst_y, g->width, g->height)
                    .adjusted(-static_cast<int>(extents[0]), -static_cast<int>(extents[2]),
                              static_cast<int>(extents[1]), static_cast<int>(extents[3]));
    }
    free(g);
    free(t);
    return frame;
}

QStringList AllowedActions(const QWidget* window) {
    xcb_connection_t* c = Connection();
    const xcb_window_t w = Id(window);
    QStringList actions;
    if (!c || !w) return actions;
    for (uint32_t atom : Property(c, w, "_NET_WM_ALLOWED_ACTIONS"))
        actions << AtomName(c, atom).remove(QStringLiteral("_NET_WM_ACTION_"));
    actions.sort();
    return actions;
}

bool AsksForDecoration(const QWidget* window, unsigned bit) {
    xcb_connection_t* c = Connection();
    const xcb_window_t w = Id(window);
    if (!c || !w) return false;
    // flags, functions, decorations, input mode, status
    const std::vector<uint32_t> hints = Property(c, w, "_MOTIF_WM_HINTS");
    constexpr uint32_t kDecorationsGiven = 0x2, kAllBut = 0x1;
    // Without Motif hints, or with hints that leave decorations unset, the window asks for every
    // decoration.
    if (hints.size() < 3 || !(hints[0] & kDecorationsGiven)) return true;
    const uint32_t decorations = hints[2];
    // When bit 0x1 is set, the listed decorations are the ones taken away, so a set bit means "not
    // asked for".
    return (decorations & kAllBut) ? !(decorations & bit) : (decorations & bit) != 0;
}

void AskForNoFrame(const QWidget* window) {
    xcb_connection_t* c = Connection();
    const xcb_window_t w = Id(window);
    if (!c || !w) return;
    // flags (decorations given), functions, decorations (none), input mode, status
    const uint32_t hints[5] = {0x2, 0, 0, 0, 0};
    const xcb_atom_t atom = Atom(c, "_MOTIF_WM_HINTS");
    // Replaces any hints already on the window; the property's type is its own atom.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, atom, atom, 32, 5, hints);
    xcb_flush(c);
}

std::vector<unsigned> Stacking() {
    xcb_connection_t* c = Connection();
    if (!c) return {};
    const std::vector<uint32_t> list = Property(c, Root(c), "_NET_CLIENT_LIST_STACKING");
    // EWMH lists windows from bottom to top.
    return {list.begin(), list.end()};
}

const QWidget* Frontmost(const std::vector<const QWidget*>& windows) {
    const std::vector<unsigned> stack = Stacking();
    // Walks from the top, so the first match is the highest of the given windows; null if none of
    // them is listed.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        for (const QWidget* w : windows)
            if (w && Id(w) == *it) return w;
    return nullptr;
}

bool ReservePanel(int height, QString* why) {
    // Never closed: the panel stands for the program's life.
    static xcb_connection_t* c = nullptr;
    // A connection apart from Qt's, so the panel belongs to a client the program's widgets know
    // nothing of.
    c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        *why = QStringLiteral("no connection to the X server for the panel");
        return false;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const uint32_t width = screen->width_in_pixels;
    const xcb_window_t panel = xcb_generate_id(c);
    const uint32_t values[] = {screen->black_pixel};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, panel, screen->root, 0, 0,
                      static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL,
                      values);
    const xcb_atom_t dock = Atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    // Typed as a dock so the manager treats it as a panel.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, Atom(c, "_NET_WM_WINDOW_TYPE"),
                        XCB_ATOM_ATOM, 32, 1, &dock);
    const uint32_t top = static_cast<uint32_t>(height);
    // left, right, top, bottom; then the start and end of each edge's strip
    const uint32_t strut[12] = {0, 0, top, 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, Atom(c, "_NET_WM_STRUT"),
                        XCB_ATOM_CARDINAL, 32, 4, strut);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, Atom(c, "_NET_WM_STRUT_PARTIAL"),
                        XCB_ATOM_CARDINAL, 32, 12, strut);
    // Asked for at the top-left corner, so the window manager does not place it.
    // WM_SIZE_HINTS: flags (USPosition, USSize, PPosition, PSize), x, y, width, height
    uint32_t hints[18] = {1 | 2 | 4 | 8, 0, 0, width, top};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    xcb_map_window(c, panel);
    xcb_flush(c);

    QElapsedTimer clock;
    clock.start();
    QString seen = QStringLiteral("no work area");
    // Polls every 10 ms for up to 30 s; success needs the first desktop's work area to start at
    // the panel's height and the panel to stand at 0,0. `seen` keeps the last observation for the
    // failure message.
    while (clock.elapsed() < 30000) {
        const std::vector<uint32_t> area = Property(c, screen->root, "_NET_WORKAREA");
        xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, panel, screen->root, 0, 0), nullptr);
        const bool inCorner = at && at->dst_x == 0 && at->dst_y == 0;
        if (area.size() >= 4)
            seen = QStringLiteral("the panel at %1, the work area's top at %2")
                       .arg(at ? QStringLiteral("%1, %2").arg(at->dst_x).arg(at->dst_y)
                               : QStringLiteral("no place"))
                       .arg(area[1]);
        free(at);
        if (area.size() >= 4 && area[1] == top && inCorner) return true;
        QThread::msleep(10);
    }
    *why = QStringLiteral("the window manager did not put the %1-pixel panel at the top and "
                          "take it out of the work area within 30 seconds (%2)")
               .arg(height)
               .arg(seen);
    return false;
}

QRect WorkArea() {
    xcb_connection_t* c = Connection();
    if (!c) return {};
    const std::vector<uint32_t> area = Property(c, Root(c), "_NET_WORKAREA");
    const std::vector<uint32_t> current = Property(c, Root(c), "_NET_CURRENT_DESKTOP");
    // Each desktop has four items, so desktop 1 reads items 4 to 7; a list too short for the
    // current desktop gives an empty rect.
    const size_t desktop = current.empty() ? 0 : current[0];
    if (area.size() < 4 * (desktop + 1)) return {};
    const uint32_t* a = area.data() + 4 * desktop;
    return QRect(static_cast<int>(a[0]), static_cast<int>(a[1]), static_cast<int>(a[2]),
                 static_cast<int>(a[3]));
}

void SendLateSizeNotice(const QWidget* window, const QSize& size) {
    xcb_connection_t* c = Connection();
    const xcb_window_t w = Id(window);
    if (!c || !w) return;
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, w, Root(c), 0, 0), nullptr);
    if (!t) return;
    xcb_configure_notify_event_t notice{};
    // A synthetic ConfigureNotify carries root-relative coordinates under ICCCM, so the window's
    // current root position is copied and only the size differs from what it has.
    notice.response_type = XCB_CONFIGURE_NOTIFY;
    notice.event = w;
    notice.window = w;
    notice.x = t->dst_x;
    notice.y = t->dst_y;
    notice.width = static_cast<uint16_t>(size.width());
    notice.height = static_cast<uint16_t>(size.height());
    free(t);
    // Sent to the window itself, so only the program receives it; the server does not resize
    // anything.
    xcb_send_event(c, 0, w, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&notice));
    xcb_flush(c);
}

void CloseWithCloseBox(const QWidget* window) {
    xcb_connection_t* c = Connection();
    const xcb_window_t w = Id(window);
    if (!c || !w) return;
    // Timestamp, then source indication 2.
    AskWindowManager(c, w, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, 2});
}

void AskToMove(const QWidget* window, QPoint at) {
    xcb_connection_t* c = Connection();
    const xcb_window_t w = Id(window);
    if (!c || !w) return;
    const uint32_t values[] = {static_cast<uint32_t>(at.x()), static_cast<uint32_t>(at.y())};
    // A plain configure request; a managing window manager gets it redirected and decides what
    // happens.
    xcb_configure_window(c, w, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    xcb_flush(c);
}

void AskToMaximise(const QWidget* window, bool maximised) {
    xcb_connection_t* c = Connection();
    const xcb_window_t w = Id(window);
    if (!c || !w) return;
    // add (1) or remove (0) both maximised states
    AskWindowManager(c, w, "_NET_WM_STATE",
                     {maximised ? 1u : 0u, Atom(c, "_NET_WM_STATE_MAXIMIZED_VERT"),
                      Atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ"), 2});
}

bool ShownMaximised(const QWidget* window) {
    xcb_connection_t* c = Connection();
    const xcb_window_t w = Id(window);
    if (!c || !w) return false;
    const std::vector<uint32_t> state = Property(c, w, "_NET_WM_STATE");
    const auto holds = [&](const char* name) {
        return std::find(state.begin(), state.end(), Atom(c, name)) != state.end();
    };
    // Both states must be present: a window maximised only vertically counts as not maximised.
    return holds("_NET_WM_STATE_MAXIMIZED_VERT") && holds("_NET_WM_STATE_MAXIMIZED_HORZ");
}

void AskForSize(const QWidget* window, const QSize& size) {
    xcb_connection_t* c = Connection();
    const xcb_window_t w = Id(window);
    if (!c || !w) return;
    const uint32_t values[] = {static_cast<uint32_t>(size.width()),
                               static_cast<uint32_t>(size.height())};
    // The client area's size, frame excluded.
    xcb_configure_window(c, w, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    xcb_flush(c);
}

bool WaitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    // The condition is checked before the clock, so a condition already true returns at once even
    // with ms 0. A never-true condition just runs the loop for ms.
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        // Events for up to 10 ms, then a 5 ms sleep, so each look costs at least 5 ms.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

// The manager answers a request for the frame extents of a window it does not
// manage (_NET_REQUEST_FRAME_EXTENTS) in turn with the requests and events that
// came before it.
bool WindowManagerCaughtUp(int ms) {
    xcb_connection_t* c = Connection();
    if (!c) return false;
    // A window of the program's own that is never mapped.
    static xcb_window_t probe = 0;
    // Created once and reused by later calls: 1x1, off the screen's corner.
    if (!probe) {
        probe = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, Root(c), -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    // Cleared first, so the loop waits for the answer to this request, not one left from an
    // earlier call.
    xcb_delete_property(c, probe, Atom(c, "_NET_FRAME_EXTENTS"));
    AskWindowManager(c, probe, "_NET_REQUEST_FRAME_EXTENTS", {});
    QElapsedTimer clock;
    clock.start();
    // Polls every 2 ms without running Qt's event loop; each look is its own round trip to the
    // server.
    while (Property(c, probe, "_NET_FRAME_EXTENTS").size() != 4) {
        if (clock.elapsed() > ms) return false;
        QThread::msleep(2);
    }
    return true;
}

namespace {

// What the desktop shows of the program's windows: their stacking, the frame
// of each visible window, and whether every one is drawn where and as large
// as the program has placed it.
struct Scene {
    std::vector<unsigned> stacking;
    // One frame per visible window, in topLevelWidgets order.
    std::vector<QRect> frames;
    // Stays true unless one of the program's Window objects is framed anywhere other than its
    // FrameRect.
    bool asPlaced = true;
    // Settle's stillness count compares all three members.
    bool operator==(const Scene&) const = default;
};

Scene SceneNow() {
    Scene scene{Stacking(), {}, true};
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Only plain Qt::Window widgets count; dialogs, tool windows and popups are left out.
        if (!w->isVisible() || w->windowType() != Qt::Window) continue;
        scene.frames.push_back(FrameOnScreen(w));
        if (const auto* window = qobject_cast<const Window*>(w))
            scene.asPlaced = scene.asPlaced && scene.frames.back() == window->FrameRect();
    }
    return scene;
}

}  // namespace

void Settle() {
    auto framed = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() == Qt::Window && FrameOnScreen(w).isNull())
                return false;
        return true;
    };
    // Up to 10 s for every visible window to have frame extents; the result is ignored and the
    // wait goes on regardless.
    WaitUntil(framed, 10000);
    // The stacking and the frames stand still for 150 ms, each window drawn
    // as the program placed it: the desktop has done what the program asked,
    // and the program has answered what the desktop reported. Each look waits
    // for a window manager that is slow to come to the requests.
    Scene last = SceneNow();
    int still = 0;
    // Both waits give up after 10 s without failing the test; callers check what they need
    // afterwards.
    WaitUntil(
        [&] {
            QThread::msleep(25);
            QCoreApplication::processEvents();
            WindowManagerCaughtUp(10000);
            QCoreApplication::processEvents();
            const Scene now = SceneNow();
            // A change resets the count. After one, six more equal looks of at least 25 ms each
            // are needed, at least 150 ms.
            still = now == last ? still + 1 : 0;
            last = now;
            // A still scene is not enough: it must also show every window as placed.
            return still >= 6 && now.asPlaced;
        },
        10000);
}

}  // namespace qv::desktop
