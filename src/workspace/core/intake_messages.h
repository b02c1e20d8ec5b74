#pragma once

// What the workspace says when a picture it is to take in cannot be had.

#include <QString>
#include <vector>

#include "platform/core/picture_reader.h"

namespace qv {

// The demo image could not be written into the temporary folder `folder`
// (its path) for `reason`.
QString DemoNotWritten(const QString& folder, const QString& reason);

// What the user is told once a frame list of `frames` files is taken in, from
// the notes of reading them: the frames that could not be read as pictures,
// by reason, and those holding pages of which only the first is read. Empty
// when every frame was read whole.
QString FrameListNotes(int frames, const std::vector<PictureNote>& notes);

// What the user is told when none of the `files` of a frame list could be
// read as a picture, by their notes: the list was not taken, and the picture
// and the frames shown before stay. Empty when no note tells of a refusal.
QString FrameListNotTaken(int files, const std::vector<PictureNote>& notes);

// What Flatten tells of the frames of a list of `frames` that it left out of
// the sum, by their notes: they could not be read as pictures.
QString FramesNotFlattened(int frames, const std::vector<PictureNote>& skipped);

}  // namespace qv
