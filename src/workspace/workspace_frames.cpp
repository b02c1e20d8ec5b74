// Frame lists: the drop of several files on the well, stepping through them by
// slider, arrows and menu, Flatten, and the ROI box dragged out of the thumbnail.
#include <QRect>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/longpass.h"
#include "platform/services.h"
#include "tools/core/roi_scan.h"
#include "workspace/core/frame_sequence.h"
#include "workspace/core/intake_messages.h"
#include "workspace/core/roi_outline.h"
#include "workspace/workspace_window.h"

namespace qv {

// ---- the frame list --------------------------------------------------------------

void Window1::ImageWell1_DropObject(const std::vector<FolderItemPtr>& files) {
    if (files.empty()) return;  // a picture dragged without a file behind it
    TakeFrameList(files, {.alwaysShown = false, .withFlatten = true});
}

void Window1::TakeFrameList(const std::vector<FolderItemPtr>& files, FrameControlsRule controls) {
    if (files.empty()) return;
    // The list has room for kFrameSlots files; the user is told when more came.
    const size_t taken = std::min(files.size(), fola.size());
    // Each frame is read now, so that the user hears at once of those that
    // cannot be; frame 0 is shown as read here.
    std::vector<PictureNote> notes;
    PicturePtr first;
    PictureNote firstNote;
    bool anyFrame = false;  // a frame that shows: a picture, or a PIC file for the import window
    {
        LongPass pass;
        for (size_t i = 0; i < taken; ++i) {
            const FolderItemPtr& f = files[i];
            if (f && f->Type() != QLatin1String("image/biorad")) {
                PictureNote note;
                PicturePtr p = f->OpenAsPicture(&note);
                anyFrame = anyFrame || p;
                if (i == 0) {
                    first = p;
                    firstNote = note;
                }
                notes.push_back(note);
            } else {
                anyFrame = anyFrame || f;
            }
            pass.KeepAlive();
        }
    }
    // One file is told of as a file opened on its own is; several in one message.
    const int count = static_cast<int>(taken);
    // Nothing to show: the list is not taken, and everything stays as it was.
    if (!anyFrame) {
        const QString refused = taken == 1 ? firstNote.message : FrameListNotTaken(count, notes);
        if (!refused.isEmpty()) MsgBox(refused);
        return;
    }
    const QString told = taken == 1 ? firstNote.message : FrameListNotes(count, notes);
    for (size_t i = 0; i < taken; ++i) {
        nbilds = static_cast<std::int32_t>(i);
        fola[i] = files[i];
    }
    toldOfFrames.clear();
    for (const PictureNote& note : notes)
        if (!note.message.isEmpty()) toldOfFrames << note.message;
    // Quietly: a slider brought down to a shorter list must not load a frame now.
    Slider1->SetMaximum(nbilds + 1);
    actualframe = 0;
    newstart = true;
    const bool shown = nbilds > 0 || controls.alwaysShown;
    ShowFrameControls(shown);
    if (controls.withFlatten) PushButton10->setVisible(shown);
    if (shown) {
        // Quietly: frame 0 is loaded below in the same way whatever the slider held.
        const QSignalBlocker quiet(Slider1);
        Slider1->SetValue(actualframe + 1);
        StaticText4->SetText(FrameCounter(actualframe, nbilds));
    }
    // Takes newstart when frame 0 opens as a picture; a PIC file goes to the import window.
    if (fola[0] && fola[0]->Type() == QLatin1String("image/biorad")) {
        afterdrop();
    } else {
        ShowFrame(fola[0], first, firstNote);
    }
    // A list of several frames then shows frame 0 as every frame step does:
    // the current ROI drawn on it and cropped from it, and the fluorogram rebuilt.
    if (nbilds > 0 && !newstart && poxc) Slider1_ValueChanged();
    // Told once frame 0 is shown.
    if (!told.isEmpty()) MsgBox(told);
    if (taken < files.size())
        MsgBox(FramesLeftOut(static_cast<int>(files.size()), static_cast<int>(taken)));
}

void Window1::ShowFrameControls(bool visible) {
    Slider1->setVisible(visible);
    StaticText4->setVisible(visible);
    LittleArrows1->setVisible(visible);
}

void Window1::Slider1_ValueChanged() {
    actualframe = Slider1->Value() - 1;
    StaticText4->SetText(FrameCounter(actualframe, nbilds));
    afterdrop();
    for (const char* pair : {"rb", "rg", "bg"}) {
        if (colormode == QLatin1String(pair)) {
            setColorMode(colormode);
            break;
        }
    }
}

void Window1::StepFrame(int step) {
    actualframe = std::clamp(actualframe + step, 0, std::max(nbilds, 0));
    Slider1->SetValue(actualframe + 1);  // a new value loads the frame
}

void Window1::LittleArrows1_Up() { StepFrame(1); }

void Window1::LittleArrows1_Down() { StepFrame(-1); }

bool Window1::_FormatNextframe_Action() {
    StepFrame(1);
    return false;
}

bool Window1::_FormatPreviousframe_Action() {
    StepFrame(-1);
    return false;
}

// ---- Flatten -----------------------------------------------------------------------

PicturePtr Window1::FramePicture(int k, PictureNote* note) const {
    if (k < 0 || k >= static_cast<int>(fola.size())) return nullptr;
    const FolderItemPtr& f = fola[static_cast<size_t>(k)];
    return f ? f->OpenAsPicture(note) : nullptr;
}

void Window1::PushButton10_Action() {
    if (!pix || imgsize <= 0) return;
    // A frame that cannot be read is skipped; those skipped are named when
    // the merge has ended.
    std::vector<PictureNote> skipped;
    const auto frameAt = [&](int k) {
        PictureNote note;
        PicturePtr frame = FramePicture(k, &note);
        if (note.Refused()) skipped.push_back(note);
        return frame;
    };
    PicturePtr sum;
    {
        LongPass pass;
        // The sum starts from the first frame that decodes.
        int k = 0;
        for (; k <= nbilds && !sum; ++k) {
            if (PicturePtr frame = frameAt(k)) sum = WorkingAreaCopy(frame, imgsize);
            pass.KeepAlive();
        }
        if (sum) {
            StaticText3->SetText(QStringLiteral("Merging...\rUse Escape to cancel"));
            StaticText3->repaint();
        }
        for (; sum && k <= nbilds; ++k) {
            PicturePtr frame = frameAt(k);
            pass.KeepAlive();
            if (!frame) continue;
            // A cancel keeps what was added so far as the working picture.
            if (!AddFrame(*sum, *frame, [] { return UserCancelled(); })) break;
        }
    }
    if (!skipped.empty()) MsgBox(FramesNotFlattened(nbilds + 1, skipped));
    if (!sum) return;
    pix = sum;
    // Canvas1 shows a copy: drawing into its backdrop must never reach pix.
    Canvas1->SetBackdrop(PixSquare());
    StaticText3->SetText(QStringLiteral("Draw a ROI or choose Background handling"));
    if (newstart) {
        newstart = false;
        return;
    }
    rensa = 4;
    rita3();
}

// ---- the ROI box as a picture ------------------------------------------------------

PicturePtr Window1::RoiBoxPicture() const {
    if (!poxc) return nullptr;
    // Without the box's last column and row; none for a box without width or height.
    return CutRoi(poxc, msdownx, msdowny, RoiCutSize{msupx - msdownx, msupy - msdowny});
}

bool Window1::Canvas2_MouseDown(int, int) {
    if (PicturePtr cut = RoiBoxPicture())
        Platform().DragPicture(Canvas2, QRect(msdownx, msdowny, cut->Width(), cut->Height()),
                               cut);
    return false;
}

}  // namespace qv
