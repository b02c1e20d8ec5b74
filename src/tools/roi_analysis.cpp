/*
 * Builds the ROI analysis window from a fixed control table, cuts the workspace's ROI into a
 * private copy, and shows that copy or pictures made from it in Canvas1. Opening the window draws
 * the LUT bar, raises the workspace's ongoing flag and runs start. start fills all six picture
 * slots with the copy, sizes the window to the screen and fills the eight count labels through
 * scan. The saturated radio buttons, Auto contrast and Scale each build a new picture from pix,
 * store it in its slot and display it through ShowSlot, so no derived view is built on another.
 * The Auto contrast button cycles its caption through Auto contrast, Apply and Undo, handing slot
 * 1 to the workspace and later restoring the saved working image; Revert shows the copy again and
 * restarts that cycle.
 */
#include "tools/roi_analysis.h"

#include <algorithm>

#include "app/resources.h"
#include "platform/menus.h"
#include "platform/core/text.h"
#include "tools/core/roi_scan.h"
#include "tools/core/roi_views.h"

namespace qv {

namespace {

using K = ControlKind;

// clang-format off
constexpr ControlSpec kControls[] = {
    {.kind = K::Canvas, .name = "Canvas1", .left = 26, .top = 14, .width = 100, .height = 100},
    {.kind = K::RadioButton, .name = "RadioButton1", .left = 364, .top = 36, .width = 60,
     .height = 20, .text = "Red", .value = 0, .locks = "TR", .events = "Action",
     .group = "saturated"},
    {.kind = K::RadioButton, .name = "RadioButton2", .left = 364, .top = 61, .width = 60,
     .height = 20, .text = "Green", .value = 0, .locks = "TR", .events = "Action",
     .group = "saturated"},
    {.kind = K::RadioButton, .name = "RadioButton3", .left = 364, .top = 86, .width = 60,
     .height = 20, .text = "Blue", .value = 0, .locks = "TR", .events = "Action",
     .group = "saturated"},
    {.kind = K::RadioButton, .name = "RadioButton4", .left = 364, .top = 118, .width = 60,
     .height = 20, .text = "Any", .value = 0, .locks = "TR", .events = "Action",
     .group = "saturated"},
    {.kind = K::GroupBox, .name = "GroupBox1", .left = 347, .top = 18, .width = 111, .height = 157,
     .text = "View saturated", .textSize = 10, .locks = "TR"},
    {.kind = K::BevelButton, .name = "BevelButton1", .left = 361, .top = 144, .width = 49,
     .height = 22, .text = "Revert", .textSize = 10, .locks = "TR", .events = "Action"},
    {.kind = K::StaticText, .name = "StaticText2", .left = 219, .top = 22, .width = 50,
     .height = 20, .text = "Pixels", .bold = true, .hasColor = true, .color = kBlack, .align = 1,
     .locks = "TR"},
    {.kind = K::StaticText, .name = "StaticText3", .left = 276, .top = 22, .width = 65,
     .height = 20, .text = "Saturated", .bold = true, .hasColor = true, .color = kBlack, .align = 1,
     .locks = "TR"},
    {.kind = K::StaticText, .name = "StaticText1", .left = 182, .top = 45, .width = 40,
     .height = 20, .text = "Red", .bold = true, .hasColor = true, .color = RGB(161, 0, 0),
     .locks = "TR"},
    {.kind = K::StaticText, .name = "StaticText4", .left = 182, .top = 69, .width = 40,
     .height = 20, .text = "Green", .bold = true, .hasColor = true, .color = RGB(0, 91, 0),
     .locks = "TR"},
    {.kind = K::StaticText, .name = "StaticText5", .left = 182, .top = 93, .width = 40,
     .height = 20, .text = "Blue", .bold = true, .hasColor = true, .color = RGB(0, 0, 80),
     .locks = "TR"},
    {.kind = K::StaticText, .name = "StaticText6", .left = 182, .top = 128, .width = 35,
     .height = 20, .text = "Any", .bold = true, .hasColor = true, .color = kBlack, .locks = "TR"},
    {.kind = K::StaticText, .name = "StaticText7", .left = 219, .top = 45, .width = 50,
     .height = 20, .text = "Red", .bold = false, .hasColor = true, .color = kBlack, .align = 1,
     .locks = "TR"},
    {.kind = K::StaticText, .name = "StaticText8", .left = 219, .top = 69, .width = 50,
     .height = 20, .text = "Red", .bold = false, .hasColor = true, .color = kBlack, .align = 1,
     .locks = "TR"},
    {.kind = K::StaticText, .name = "StaticText9", .left = 219, .top = 93, .width = 50,
     .height = 20, .text = "Red", .bold = false, .hasColor = true, .color = kBlack, .align = 1,
     .locks = "TR"},
    {.kind = K::StaticText, .name = "StaticText10", .left = 219, .top = 128, .width = 50,
     .height = 20, .text = "Any", .bold = false, .hasColor = true, .color = kBlack, .align = 1,
     .locks = "TR"},
    {.kind = K::StaticText, .name = "StaticText11", .left = 276, .top = 45, .width = 65,
     .height = 20, .text = "Red", .bold = false, .hasColor = true, .color = kBlack, .align = 1,
     .locks = "TR"},
    {.kind = K::StaticText, .name = "StaticText12", .left = 276, .top = 69, .width = 65,
     .height = 20, .text = "Red", .bold = false, .hasColor = true, .color = kBlack, .align = 1,
     .locks = "TR"},
    {.kind = K::StaticText, .name = "StaticText13", .left = 276, .top = 93, .width = 65,
     .height = 20, .text = "Red", .bold = false, .hasColor = true, .color = kBlack, .align = 1,
     .locks = "TR"},
    {.kind = K::StaticText, .name = "StaticText14", .left = 276, .top = 128, .width = 65,
     .height = 20, .text = "Any", .bold = false, .hasColor = true, .color = kBlack, .align = 1,
     .locks = "TR"},
    {.kind = K::BevelButton, .name = "BevelButton2", .left = 252, .top = 151, .width = 83,
     .height = 22, .text = "Auto contrast", .textSize = 10, .locks = "TR", .events = "Action"},
    {.kind = K::BevelButton, .name = "BevelButton3", .left = 480, .top = 144, .width = 60,
     .height = 22, .text = "Scale", .textSize = 10, .locks = "TR", .events = "Action"},
    {.kind = K::Canvas, .name = "Canvas2", .left = 5, .top = 12, .width = 17, .height = 170,
     .visible = false},
    {.kind = K::GroupBox, .name = "GroupBox2", .left = 470, .top = 18, .width = 92, .height = 157,
     .text = "LUT", .textSize = 10, .locks = "TR"},
    {.kind = K::RadioButton, .name = "RadioButton5", .left = 474, .top = 36, .width = 80,
     .height = 20, .text = "Red", .value = 1, .locks = "TR", .events = "", .group = "lut"},
    {.kind = K::RadioButton, .name = "RadioButton6", .left = 474, .top = 61, .width = 80,
     .height = 20, .text = "Green", .value = 0, .locks = "TR", .events = "", .group = "lut"},
    {.kind = K::RadioButton, .name = "RadioButton7", .left = 474, .top = 86, .width = 80,
     .height = 20, .text = "Blue", .value = 0, .locks = "TR", .events = "", .group = "lut"},
};
// clang-format on

constexpr RoiChannel kSlotChannel[] = {RoiChannel::Red, RoiChannel::Green, RoiChannel::Blue,
                                       RoiChannel::Any};

}  // namespace

Window11::Window11() {
    SetTitle(QStringLiteral("ROI analysis"));
    SetMinimumSize(420, 180);
    SetSize(577, 194);
    // The seven handlers are listed in the order of the seven table entries whose events are
    // "Action": the four saturated radio buttons, then Revert, Auto contrast and Scale. The LUT
    // radio buttons carry no events and are only read when Scale is pressed; the table starts
    // RadioButton5, Red, selected.
    BuildControls(
        kControls,
        {QV_HANDLER(Window11, RadioButton1_Action), QV_HANDLER(Window11, RadioButton2_Action),
         QV_HANDLER(Window11, RadioButton3_Action), QV_HANDLER(Window11, RadioButton4_Action),
         QV_HANDLER(Window11, BevelButton1_Action), QV_HANDLER(Window11, BevelButton2_Action),
         QV_HANDLER(Window11, BevelButton3_Action)});
    // Canvas1 starts at the table's 100 x 100 and is resized by start, Canvas2 starts hidden, and
    // the table text of StaticText7 to StaticText14 is overwritten by scan.
    QV_CONTROL(Canvas1);
    QV_CONTROL(RadioButton1);
    QV_CONTROL(RadioButton2);
    QV_CONTROL(RadioButton3);
    QV_CONTROL(RadioButton4);
    QV_CONTROL(GroupBox1);
    QV_CONTROL(BevelButton1);
    QV_CONTROL(StaticText2);
    QV_CONTROL(StaticText3);
    QV_CONTROL(StaticText1);
    QV_CONTROL(StaticText4);
    QV_CONTROL(StaticText5);
    QV_CONTROL(StaticText6);
    QV_CONTROL(StaticText7);
    QV_CONTROL(StaticText8);
    QV_CONTROL(StaticText9);
    QV_CONTROL(StaticText10);
    QV_CONTROL(StaticText11);
    QV_CONTROL(StaticText12);
    QV_CONTROL(StaticText13);
    QV_CONTROL(StaticText14);
    QV_CONTROL(BevelButton2);
    QV_CONTROL(BevelButton3);
    QV_CONTROL(Canvas2);
    QV_CONTROL(GroupBox2);
    QV_CONTROL(RadioButton5);
    QV_CONTROL(RadioButton6);
    QV_CONTROL(RadioButton7);
    AddMenuHandler(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
}

void Window11::Event_Open() {
    // The LUT bar is made on every opening but only seen once Scale makes Canvas2 visible.
    rainbow = LutBar();
    Canvas2->SetBackdrop(rainbow);
    // The workspace flag is raised before start runs, and Event_Close lowers it again; both skip
    // it while the program quits.
    if (!Quitting()) Window1::instance()->roianalysisongoing = true;
    start();
}

void Window11::Event_Close() {
    // The flag lives in the workspace, reached as always through its accessor;
    // while the program quits no window is built for it.
    if (!Quitting()) Window1::instance()->roianalysisongoing = false;
}

void Window11::Event_EnableMenuItems() {
    EnableItem(QStringLiteral("FileClose"));
}

bool Window11::_FileClose_Action() {
    Close();
    return false;
}

void Window11::start() {
    Window1* w = Window1::instance();
    // The counter rises even when the cut fails and start returns early.
    ++starts;
    // Without a crop the logo is cut, and a zero size then takes the logo's.
    const PicturePtr source = w->poxc ? w->poxc : QVlogga128();
    // The size comes from the press and release points and the source, and the copy is cut from
    // the press corner with that size.
    const RoiCutSize size = RoiCut(w->msdownx, w->msdowny, w->msupx, w->msupy, source);
    PicturePtr copy = CutRoi(source, w->msdownx, w->msdowny, size);
    if (!copy) return;  // no picture could be made: the window keeps what it shows
    vidd = size.width;
    hojd = size.height;
    // Every slot starts as the new copy, so a slot not yet computed shows the plain copy rather
    // than a picture from an earlier start.
    pic.fill(copy);
    pix = copy;
    // The window size is derived from the cut size and then asked of the screen, which may grant
    // less.
    const RoiCutSize window = RoiWindowSize(size);
    // A crop too large for the screen gets the largest window that fits; the
    // picture then shows as much of the crop as the window leaves it (a
    // maximised window: as much as it leaves once restored).
    const QSize set = SetSizeOnScreen(window.width, window.height);
    // The canvas loses exactly what the screen took off the window. For example, a 600 wide copy
    // with a 640 wide window granted only 500 gets 600 + 500 - 640 = 460; when the whole window is
    // granted it keeps 600, and the min keeps it from growing past the copy.
    Canvas1->resize(std::min(vidd, vidd + set.width() - window.width),
                    std::min(hojd, hojd + set.height() - window.height));
    update();
    // start shows slot 0 but leaves the radio buttons and the Auto contrast caption as they were.
    ShowSlot(0);
    scan();
}

void Window11::scan() {
    // The counts run over slot 0, which only start and Revert set, both to the copy, so they
    // describe the unchanged cut.
    const RoiCounts c = ScanRoi(pic[0]);
    StaticText* const pixels[] = {StaticText7, StaticText8, StaticText9, StaticText10};
    StaticText* const saturated[] = {StaticText11, StaticText12, StaticText13, StaticText14};
    // Index 0 to 3 is red, green, blue and any in both rows, matching the label order in the two
    // arrays.
    for (size_t i = 0; i < 4; ++i) pixels[i]->SetText(Str(c.pixels[i]));
    for (size_t i = 0; i < 4; ++i) saturated[i]->SetText(Str(c.saturated[i]));
}

void Window11::ShowSlot(int slot) {
    // slot must lie in 0 to 5; visas records it so that it always names what Canvas1 shows.
    visas = slot;
    Canvas1->SetBackdrop(pic[static_cast<size_t>(slot)]);
}

void Window11::SaturationView(int slot) {
    // Slots 2 to 5 map onto kSlotChannel at slot - 2; for example, slot 4 gives index 2, Blue. The
    // view is always built from pix, not from what Canvas1 currently shows.
    PicturePtr view = qv::SaturationView(pix, kSlotChannel[slot - 2]);
    // A null view leaves both the slot and the display as they were.
    if (!view) return;
    pic[static_cast<size_t>(slot)] = view;
    ShowSlot(slot);
}

void Window11::RadioButton1_Action() {
    // Each saturated button has a fixed slot, and choosing it again rebuilds that view from pix.
    SaturationView(2);
}
void Window11::RadioButton2_Action() {
    SaturationView(3);
}
void Window11::RadioButton3_Action() {
    SaturationView(4);
}
void Window11::RadioButton4_Action() {
    SaturationView(5);
}

void Window11::BevelButton1_Action() {
    pic[0] = pix;
    // All four saturated buttons are cleared, so none stays selected while the copy shows.
    RadioButton1->SetValue(false);
    RadioButton2->SetValue(false);
    RadioButton3->SetValue(false);
    RadioButton4->SetValue(false);
    // Resetting the caption drops the Undo step: the workspace keeps whatever Apply handed it, and
    // the next press makes a fresh stretch.
    BevelButton2->SetCaption(QStringLiteral("Auto contrast"));
    // Slots 1 to 5 keep their pictures; only the display returns to the copy.
    ShowSlot(0);
}

void Window11::BevelButton2_Action() {
    // The caption holds the button's state, so each press does the step its current text names.
    const QString caption = BevelButton2->Caption();
    if (caption == QLatin1String("Auto contrast")) {
        PicturePtr stretched = AutoContrast(pix);
        // Without a stretch the caption stays Auto contrast and the cycle does not advance.
        if (!stretched) return;
        pic[1] = stretched;
        ShowSlot(1);
        BevelButton2->SetCaption(QStringLiteral("Apply"));
    } else if (caption == QLatin1String("Apply")) {
        Window1* w = Window1::instance();
        // The working image is saved before import so that Undo can restore it; originalpix keeps
        // the workspace's pix alongside.
        beforeApply = w->workingImage();
        originalpix = w->pix;
        // Apply hands over slot 1 as it stands at that moment.
        w->import(pic[1]);
        Show();
        BevelButton2->SetCaption(QStringLiteral("Undo"));
    } else if (caption == QLatin1String("Undo")) {
        // The workspace gets back the very picture it had, at its own size.
        Window1::instance()->restoreImage(beforeApply);
        // Back at Auto contrast, the next press computes the stretch anew from pix.
        BevelButton2->SetCaption(QStringLiteral("Auto contrast"));
        Show();
    }
}

void Window11::BevelButton3_Action() {
    // Nothing in this window hides the LUT bar again once Scale has shown it.
    Canvas2->setVisible(true);
    // Red wins if it is set, then Green; Blue is taken both when RadioButton7 is set and when none
    // is.
    const RoiChannel channel = RadioButton5->Value()   ? RoiChannel::Red
                               : RadioButton6->Value() ? RoiChannel::Green
                                                       : RoiChannel::Blue;
    PicturePtr scaled = PseudoColour(pix, channel);
    if (!scaled) return;
    // Slot 1 is shared with the contrast stretch, so Scale replaces a stretch not yet applied, and
    // an Apply pressed afterwards hands the pseudo-colour picture to the workspace.
    pic[1] = scaled;
    ShowSlot(1);
}

}  // namespace qv
