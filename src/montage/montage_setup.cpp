/*
 * Runs the montage setup window. It builds its controls from a spec table and wires their
 * handlers, and on opening places itself at the top left of the screen's usable area and makes
 * sure the workspace holds a crop (its own picture or a copy of the logo). From that crop, startup
 * cuts the workspace's ROI 1:1 into pic[0], sizes the montage window's four panels (vidd by hojd)
 * and lays them out in three or four mode. Popup changes and Update go through drawtwo, which
 * hands pic and the chosen channels and modes to qv::drawtwo and shows pic[1]..pic[4] as the
 * panels' backdrops. Moves, resizes and frame changes dock the montage window under this one.
 */
#include "montage/montage_setup.h"

#include <QIcon>
#include <QPixmap>

#include "app/resources.h"
#include "montage/core/montage_layout.h"
#include "montage/montage_window.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/menus.h"
#include "platform/services.h"
#include "workspace/workspace_window.h"

namespace qv {

namespace {

using K = ControlKind;

// The list starts with an empty row, so list index 1 is Red, 2 Green and 3 Blue, the numbers
// DefaultChannels gives. The controls start at index 0, the empty row.
constexpr const char* kChannelRows = "\nRed\nGreen\nBlue";
// Also led by an empty row, so the modes sit at indices 1 to 3 and index 0 is blank.
constexpr const char* kModeRows = "\nGray\nColor\nPhase";

// clang-format off
constexpr ControlSpec kControls[] = {
    {.kind = K::TabPanel, .name = "TabPanel1", .left = 11, .top = 10, .width = 292, .height = 153,
     .rows = "Layout\nChannels", .value = 0, .locks = ""},
    // "Layout": the row diagram, the grid diagram and a radio button under each.
    {.kind = K::Rectangle, .name = "Rectangle2", .left = 79, .top = 83, .width = 15, .height = 15,
     .page = 1, .parent = "TabPanel1", .locks = ""},
    {.kind = K::Rectangle, .name = "Rectangle3", .left = 99, .top = 83, .width = 15, .height = 15,
     .page = 1, .parent = "TabPanel1", .locks = ""},
    {.kind = K::Rectangle, .name = "Rectangle4", .left = 118, .top = 83, .width = 15, .height = 15,
     .page = 1, .parent = "TabPanel1", .locks = ""},
    {.kind = K::StaticText, .name = "StaticText1", .left = 79, .top = 81, .width = 15, .height = 20,
     .page = 1, .parent = "TabPanel1", .text = "1", .locks = ""},
    {.kind = K::StaticText, .name = "StaticText2", .left = 99, .top = 81, .width = 15, .height = 20,
     .page = 1, .parent = "TabPanel1", .text = "2", .locks = ""},
    {.kind = K::RadioButton, .name = "RadioButton1", .left = 99, .top = 120, .width = 30,
     .height = 20, .page = 1, .parent = "TabPanel1", .value = 1, .locks = "", .events = "Action",
     .group = "layout"},
    {.kind = K::Rectangle, .name = "Rectangle5", .left = 194, .top = 78, .width = 15, .height = 15,
     .page = 1, .parent = "TabPanel1", .locks = ""},
    {.kind = K::Rectangle, .name = "Rectangle6", .left = 213, .top = 78, .width = 15, .height = 15,
     .page = 1, .parent = "TabPanel1", .locks = ""},
    {.kind = K::Rectangle, .name = "Rectangle7", .left = 194, .top = 97, .width = 15, .height = 15,
     .page = 1, .parent = "TabPanel1", .locks = ""},
    {.kind = K::Rectangle, .name = "Rectangle8", .left = 213, .top = 97, .width = 15, .height = 15,
     .page = 1, .parent = "TabPanel1", .locks = ""},
    {.kind = K::StaticText, .name = "StaticText3", .left = 194, .top = 77, .width = 15,
     .height = 20, .page = 1, .parent = "TabPanel1", .text = "1", .locks = ""},
    {.kind = K::StaticText, .name = "StaticText4", .left = 213, .top = 77, .width = 15,
     .height = 20, .page = 1, .parent = "TabPanel1", .text = "2", .locks = ""},
    {.kind = K::StaticText, .name = "StaticText5", .left = 194, .top = 96, .width = 15,
     .height = 20, .page = 1, .parent = "TabPanel1", .text = "3", .locks = ""},
    {.kind = K::RadioButton, .name = "RadioButton2", .left = 201, .top = 120, .width = 35,
     .height = 20, .page = 1, .parent = "TabPanel1", .value = 0, .locks = "", .events = "Action",
     .group = "layout"},
    // "Channels": a numbered column per panel with its channel and mode.
    {.kind = K::Rectangle, .name = "Rectangle1", .left = 63, .top = 68, .width = 23, .height = 22,
     .page = 2, .parent = "TabPanel1", .locks = ""},
    {.kind = K::StaticText, .name = "StaticText6", .left = 70, .top = 69, .width = 18, .height = 22,
     .page = 2, .parent = "TabPanel1", .text = "1", .locks = ""},
    {.kind = K::Rectangle, .name = "Rectangle9", .left = 146, .top = 68, .width = 23, .height = 22,
     .page = 2, .parent = "TabPanel1", .locks = ""},
    {.kind = K::StaticText, .name = "StaticText7", .left = 153, .top = 69, .width = 18,
     .height = 22, .page = 2, .parent = "TabPanel1", .text = "2", .locks = ""},
    {.kind = K::Rectangle, .name = "Rectangle10", .left = 231, .top = 68, .width = 23, .height = 22,
     .page = 2, .parent = "TabPanel1", .locks = ""},
    {.kind = K::StaticText, .name = "StaticText8", .left = 238, .top = 69, .width = 18,
     .height = 22, .page = 2, .parent = "TabPanel1", .text = "3", .locks = ""},
    {.kind = K::PopupMenu, .name = "PopupMenu1", .left = 42, .top = 97, .width = 70, .height = 20,
     .page = 2, .parent = "TabPanel1", .rows = kChannelRows, .value = 0, .locks = "",
     .events = "Change"},
    {.kind = K::PopupMenu, .name = "PopupMenu2", .left = 127, .top = 97, .width = 70, .height = 20,
     .page = 2, .parent = "TabPanel1", .rows = kChannelRows, .value = 0, .locks = "",
     .events = "Change"},
    {.kind = K::PopupMenu, .name = "PopupMenu3", .left = 213, .top = 97, .width = 70, .height = 20,
     .page = 2, .parent = "TabPanel1", .rows = kChannelRows, .enabled = false, .value = 0,
     .locks = "", .events = "Change"},
    {.kind = K::PopupMenu, .name = "PopupMenu4", .left = 42, .top = 129, .width = 70, .height = 20,
     .page = 2, .parent = "TabPanel1", .rows = kModeRows, .value = 0, .locks = "",
     .events = "Change"},
    {.kind = K::PopupMenu, .name = "PopupMenu5", .left = 127, .top = 128, .width = 70, .height = 20,
     .page = 2, .parent = "TabPanel1", .rows = kModeRows, .value = 0, .locks = "",
     .events = "Change"},
    {.kind = K::PopupMenu, .name = "PopupMenu6", .left = 213, .top = 129, .width = 70, .height = 20,
     .page = 2, .parent = "TabPanel1", .rows = kModeRows, .enabled = false, .value = 0, .locks = "",
     .events = "Change"},
    // The marker tools, Update and Save.
    {.kind = K::BevelButton, .name = "BevelButton3", .left = 20, .top = 175, .width = 21,
     .height = 21, .locks = "", .events = "Action"},
    {.kind = K::BevelButton, .name = "BevelButton4", .left = 47, .top = 175, .width = 21,
     .height = 21, .locks = "", .events = "Action"},
    {.kind = K::BevelButton, .name = "BevelButton5", .left = 74, .top = 175, .width = 21,
     .height = 21, .locks = "", .events = "Action"},
    {.kind = K::BevelButton, .name = "BevelButton2", .left = 141, .top = 176, .width = 60,
     .height = 22, .text = "Update", .locks = "", .events = "Action"},
    {.kind = K::BevelButton, .name = "BevelButton1", .left = 213, .top = 176, .width = 60,
     .height = 22, .text = "Save", .locks = "", .events = "Action"},
};
// clang-format on

constexpr const char* kPopups[] = {"PopupMenu1", "PopupMenu2", "PopupMenu3",
                                   "PopupMenu4", "PopupMenu5", "PopupMenu6"};

// Shown by Copy and Save when Snapshot gives no picture.
const QString kNoPicture = QStringLiteral("No picture is available!");

}  // namespace

// The 316 x 202 size holds the tab panel, which reaches 303 across and 163 down, and the button
// row at 175 to 198 below it.
Window10::Window10() {
    SetTitle(QStringLiteral("Montage setup"));
    SetMinimumSize(64, 64);
    SetFrameButtons(true, false, false);
    SetSize(316, 202);
    BuildControls(kControls, {
                                 QV_HANDLER(Window10, PopupMenu1_Change),
                                 QV_HANDLER(Window10, PopupMenu2_Change),
                                 QV_HANDLER(Window10, PopupMenu3_Change),
                                 QV_HANDLER(Window10, PopupMenu4_Change),
                                 QV_HANDLER(Window10, PopupMenu5_Change),
                                 QV_HANDLER(Window10, PopupMenu6_Change),
                                 QV_HANDLER(Window10, RadioButton1_Action),
                                 QV_HANDLER(Window10, RadioButton2_Action),
                                 QV_HANDLER(Window10, BevelButton1_Action),
                                 QV_HANDLER(Window10, BevelButton2_Action),
                                 QV_HANDLER(Window10, BevelButton3_Action),
                                 QV_HANDLER(Window10, BevelButton4_Action),
                                 QV_HANDLER(Window10, BevelButton5_Action),
                             });
    // Rectangle1 to Rectangle10 all appear in kControls, so each lookup finds its control.
    // Rectangle10's grey fill lasts only until ApplyLayout sets the third column's fill.
    for (int i = 1; i <= 10; ++i) {
        auto* r = ControlNamed<RectangleControl>(QStringLiteral("Rectangle") + QString::number(i));
        r->Filled = true;
        r->FillColor = i == 10 ? RGB(229, 229, 229) : kWhite;
        if (i == 4 || i == 8) r->BorderWidth = 2;  // the merge's cells
    }
    // Tool icons from the cached resources; a missing icon leaves its button without one rather
    // than failing.
    const struct {
        const char* button;
        PicturePtr icon;
    } tools[] = {{"BevelButton3", yelCursIcon()},
                 {"BevelButton4", arrowBlackIcon()},
                 {"BevelButton5", arrowWhiteIcon()}};
    for (const auto& t : tools) {
        auto* b = ControlNamed<BevelButton>(QString::fromUtf8(t.button));
        if (!t.icon) continue;
        b->setIcon(QIcon(QPixmap::fromImage(t.icon->Image())));
        // The icon is shown at the picture's own size rather than at the button's default icon
        // size.
        b->setIconSize(QSize(t.icon->Width(), t.icon->Height()));
    }
    AddMenuHandler(QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    AddMenuHandler(QStringLiteral("FileSaveAs"), [this] { return _FileSaveAs_Action(); });
    AddMenuHandler(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
}

// Runs the placement, the crop check, startup and then nodefaultset, in that order: startup needs
// the crop, and nodefaultset sets the popups after the panels are laid out.
void Window10::Event_Open() {
    // Placed before it shows, at the screen's top left: there the montage
    // docked under it has the most room.
    const QRect area = Platform().AvailableArea(FrameRect());
    if (!area.isEmpty()) {
        // The content is inset by the chrome, so the frame's own corner lands on the area's top
        // left. With an empty area the window stays where it was.
        SetLeft(area.left() + Chrome().left());
        SetTop(area.top() + Chrome().top());
    }
    Window1* w = Window1::instance();
    // A copy: nothing drawn into the workspace's crop can reach the cached logo.
    if (!w->poxc) {
        // poxc is filled only when empty, so a workspace picture already there is kept. If the
        // logo is missing too, poxc stays null and startup works from a 0 x 0 crop.
        if (PicturePtr logo = QVlogga128()) w->poxc = PictureFromImage(logo->Image());
    }
    startup();
    nodefaultset();
}

// Cuts the ROI out 1:1 into five new pictures and lays the montage out.
void Window10::startup() {
    Window1* w = Window1::instance();
    const PicturePtr source = w->poxc ? w->poxc : QVlogga128();
    const QSize crop = source ? QSize(source->Width(), source->Height()) : QSize(0, 0);
    // Example: an ROI from (10, 20) to (110, 70) gives 100 x 50 panels; one with upx equal to
    // downx takes the crop's full width.
    const QSize size = MontagePanelSize(w->msdownx, w->msdowny, w->msupx, w->msupy, crop);
    vidd = size.width();
    hojd = size.height();
    // Every entry gets a new blank picture of the panel size. Only pic[0] is filled here, and the
    // rest wait for drawtwo.
    for (PicturePtr& p : pic) p = NewPicture(vidd, hojd, 32);
    // Copies the ROI at 1:1 from (msdownx, msdowny) of the source, skipped when NewPicture gave
    // nothing.
    if (pic[0]) pic[0]->Graphics().DrawPicture(source, 0, 0, vidd, hojd, w->msdownx, w->msdowny,
                                               vidd, hojd);
    Window7* montage = Window7::instance();
    // All four panels take the panel size. Panel 2's left is set here because both layouts put it
    // at vidd + 20, while panels 3 and 4 are placed by ApplyLayout.
    for (int k = 1; k <= 4; ++k) montage->Panel(k)->resize(vidd, hojd);
    SetControlLeft(montage->Panel(2), vidd + 20);
    // The mode last applied is kept. In four mode this also draws, using the popups' values as
    // they stand at this point.
    if (fourmodetrue) fourmode();
    else threemode();
}

void Window10::nodefaultset() {
    // All six popups are hidden while their indices change and shown again once all are set.
    for (const char* name : kPopups) ControlNamed<PopupMenu>(QString::fromUtf8(name))->hide();
    // An unknown colour mode leaves the channel popups at whatever they held. The mode popups are
    // set to gray in every case.
    if (const auto channels = DefaultChannels(Window1::instance()->colormode)) {
        for (int k = 0; k < 3; ++k)
            ControlNamed<PopupMenu>(QString::fromUtf8(kPopups[k]))->SetListIndex((*channels)[k]);
    }
    for (int k = 3; k < 6; ++k)
        ControlNamed<PopupMenu>(QString::fromUtf8(kPopups[k]))->SetListIndex(kModeGray);
    for (const char* name : kPopups) ControlNamed<PopupMenu>(QString::fromUtf8(name))->show();
    // Only the montage window is repainted; pic is not redrawn with the new choices here.
    Window7::instance()->update();
}

void Window10::ApplyLayout(bool four) {
    // Example with vidd 100 and hojd 50: three mode puts panel 3 (hidden) at (120, 70), the merge
    // at (230, 10) and the window at 340 x 70; four mode puts panel 3 at (10, 70), the merge at
    // (120, 70) and the window at 230 x 130.
    const MontageLayout l = four ? FourModeLayout(vidd, hojd) : ThreeModeLayout(vidd, hojd);
    Window7* montage = Window7::instance();
    Canvas* panel3 = montage->Panel(3);
    SetControlLeft(panel3, l.canvas3.x());
    SetControlTop(panel3, l.canvas3.y());
    panel3->setVisible(l.canvas3Visible);
    SetControlLeft(montage->Panel(4), l.canvas4.x());
    SetControlTop(montage->Panel(4), l.canvas4.y());
    // A small crop's layout still gets the window's least size, all of it white.
    montage->SetSheet(l.window);
    ControlNamed<PopupMenu>(QStringLiteral("PopupMenu3"))->setEnabled(l.thirdColumnEnabled);
    ControlNamed<PopupMenu>(QStringLiteral("PopupMenu6"))->setEnabled(l.thirdColumnEnabled);
    auto* column = ControlNamed<RectangleControl>(QStringLiteral("Rectangle10"));
    column->FillColor = l.thirdColumnFill;
    column->update();
    // Recorded so that startup reapplies the same mode and drawtwo passes it on.
    fourmodetrue = four;
    montage->update();
}

void Window10::threemode() { ApplyLayout(false); }

// Unlike threemode, this redraws the panels after the layout.
void Window10::fourmode() {
    ApplyLayout(true);
    drawtwo();
}

// Reads channel indices (1 to 3 for Red to Blue) from the first three popups and mode indices from
// the last three, then hands both with pic to qv::drawtwo. Panel k then shows pic[k]; pic[0], the
// raw ROI, is never a backdrop.
void Window10::drawtwo() {
    MontageChoices choices;
    for (int k = 0; k < 3; ++k) {
        choices.channel[k] = ControlNamed<PopupMenu>(QString::fromUtf8(kPopups[k]))->ListIndex();
        choices.mode[k] = ControlNamed<PopupMenu>(QString::fromUtf8(kPopups[k + 3]))->ListIndex();
    }
    qv::drawtwo(pic, choices, fourmodetrue);
    Window7* montage = Window7::instance();
    for (int k = 1; k <= 4; ++k) montage->Panel(k)->SetBackdrop(pic[static_cast<size_t>(k)]);
    montage->update();
}

// Uses instance(), whereas the frame and restore events use existing() so as not to reach a closed
// montage window.
void Window10::Dock() { Window7::instance()->DockUnder(*this); }

void Window10::Event_FrameChanged() {
    // News of the frame is no move: a closed montage window stays closed.
    if (Window7* montage = Window7::existing()) montage->DockUnder(*this);
}

void Window10::Event_Resized() { Dock(); }

void Window10::Event_Restored() {
    if (Window7* montage = Window7::existing()) montage->DockUnder(*this);
}

// The montage window is docked and shown first, and this window is shown after it.
void Window10::Event_Moved() {
    Dock();
    Window7::instance()->Show();
    Show();
}

void Window10::Event_Activate() {
    // Show inside this handler can raise Activate again; the flag makes that inner call return at
    // once.
    if (activating_) return;
    activating_ = true;
    Show();
    activating_ = false;
}

void Window10::Event_EnableMenuItems() {
    EnableItem(QStringLiteral("EditCopy"));
    EnableItem(QStringLiteral("FileSaveAs"));
    EnableItem(QStringLiteral("FileClose"));
}

// Closes this window and returns false.
bool Window10::_FileClose_Action() {
    Close();
    return false;
}

PicturePtr Window10::Snapshot() {
    Window7* montage = Window7::instance();
    // The whole montage, also where the window shows only part of it.
    const QSize whole = montage->Sheet();
    // Sized to the montage's whole sheet rather than the visible window, and null only when
    // NewPicture gives nothing.
    PicturePtr snapshot = NewPicture(whole.width(), whole.height(), 32);
    if (snapshot) montage->DrawInto(snapshot->Graphics(), 0, 0, whole);
    return snapshot;
}

// Returns true whether the copy happened or the message was shown.
bool Window10::_EditCopy_Action() {
    const PicturePtr snapshot = Snapshot();
    if (!snapshot) MsgBox(kNoPicture);
    else Platform().SetClipboardPicture(snapshot);
    return true;
}

bool Window10::_FileSaveAs_Action() {
    saveframe();
    return true;
}

void Window10::saveframe() {
    const PicturePtr snapshot = Snapshot();
    // The clipboard text is replaced before the snapshot is checked, so it changes even when there
    // is no picture to save.
    Platform().SetClipboardText(QStringLiteral("Montage of ") + Window1::instance()->Title());
    if (!snapshot) MsgBox(kNoPicture);
    else ExportPicture(snapshot);
}

// Every channel or mode change redraws all panels in the current mode.
void Window10::PopupMenu1_Change() { drawtwo(); }
void Window10::PopupMenu2_Change() { drawtwo(); }
void Window10::PopupMenu3_Change() { drawtwo(); }
void Window10::PopupMenu4_Change() { drawtwo(); }
void Window10::PopupMenu5_Change() { drawtwo(); }
void Window10::PopupMenu6_Change() { drawtwo(); }

void Window10::RadioButton1_Action() { threemode(); }
void Window10::RadioButton2_Action() { fourmode(); }

void Window10::BevelButton1_Action() { saveframe(); }

// Cuts the ROI again from the workspace's current values and redraws. In four mode startup has
// already drawn once through fourmode, so drawing runs twice.
void Window10::BevelButton2_Action() {
    startup();
    drawtwo();
}

// Sets the montage window's marker tool (1 to 3, for BevelButton3 to BevelButton5) and shows that
// window.
void Window10::ChooseMarker(int tool) {
    Window7* montage = Window7::instance();
    montage->curSelect = tool;
    montage->Show();
}

void Window10::BevelButton3_Action() { ChooseMarker(1); }
void Window10::BevelButton4_Action() { ChooseMarker(2); }
void Window10::BevelButton5_Action() { ChooseMarker(3); }

}  // namespace qv
