/*
 * Checks the text that the intake message builders make from a list of PictureNote values: what a
 * dropped frame list tells, what a list none of whose files could be read tells, and what Flatten
 * tells of the frames it left out. Refused and Read build notes for a file turned down or a file
 * read. Each test compares whole strings, so any change in wording, order or grouping shows here.
 */
#include "workspace/core/intake_messages.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A note for a file that was not read: its name, its reason, and the single-file message that
// PictureNotRead makes from them.
PictureNote Refused(const QString& name, const QString& reason) {
    PictureNote note;
    note.name = name;
    note.reason = reason;
    note.message = PictureNotRead(name, reason);
    return note;
}

// A note for a file that was read. Only a file of two or more pages carries a message, so pages ==
// 1 stands for a frame read whole.
PictureNote Read(const QString& name, int pages) {
    PictureNote note;
    note.name = name;
    note.pages = pages;
    if (pages > 1) note.message = PicturePagesLeftOut(name, pages);
    return note;
}

// The frame list's message counts one frame or several in words that fit,
// names the refused by reason and the pages of those read, and says nothing
// of frames read whole; each file is named as written.
TEST(IntakeMessagesTest, AFrameListTellsOfFramesNotReadAndPagesLeftOut) {
    const QString empty = "the file is empty";
    struct Case {
        const char* what;
        std::vector<PictureNote> notes;
        QString told;
    };
    // Each case gives the notes in drop order and the full expected text; an empty QString means
    // nothing is told. Refused names are grouped by reason in the order each reason first appears:
    // a.tif and c.tif share "the file is empty" and come before b.tif. A blank line parts the
    // refused block from the pages block. The last case uses names holding %1, %2 and <b> to show
    // they are copied literally, not taken as arguments or markup.
    const Case cases[] = {
        {"all read whole", {Read("a.tif", 1), Read("b.tif", 1)}, QString()},
        {"one not read",
         {Read("a.tif", 1), Refused("b.tif", empty), Read("c.tif", 1)},
         "Of the 3 frames, 1 could not be read as a picture: stepping to it leaves the picture "
         "shown as it is, and Flatten leaves it out.\nb.tif: the file is empty."},
        {"several with pages",
         {Read("a.tif", 3), Read("b.tif", 1), Read("c.tif", 4)},
         "Of the 3 frames, 2 hold several pages, of which only the first of each was read: "
         "a.tif (3 pages), c.tif (4 pages). The other pages are neither shown nor measured."},
        {"refused by two reasons, the first coming back",
         {Refused("a.tif", empty), Refused("b.tif", "the file cannot be found"),
          Refused("c.tif", empty), Read("d.tif", 2)},
         "Of the 4 frames, 3 could not be read as pictures: stepping to them leaves the picture "
         "shown as it is, and Flatten leaves them out.\n"
         "a.tif, c.tif: the file is empty.\n"
         "b.tif: the file cannot be found.\n"
         "\n"
         "Of the 4 frames, 1 holds several pages, of which only the first was read: d.tif (2 "
         "pages). The other pages are neither shown nor measured."},
        {"named as written",
         {Read("50%2 <b>a.tif", 3), Refused("%1.tif", empty), Read("%2%3.tif", 2)},
         "Of the 3 frames, 1 could not be read as a picture: stepping to it leaves the picture "
         "shown as it is, and Flatten leaves it out.\n%1.tif: the file is empty.\n"
         "\n"
         "Of the 3 frames, 2 hold several pages, of which only the first of each was read: "
         "50%2 <b>a.tif (3 pages), %2%3.tif (2 pages). The other pages are neither shown nor "
         "measured."},
    };
    // The frame count passed is the number of notes, as for a list where every file got a note.
    for (const Case& c : cases)
        EXPECT_EQ(FrameListNotes(static_cast<int>(c.notes.size()), c.notes).toStdString(),
                  c.told.toStdString())
            << c.what;
}

// A list of which no file could be read is not taken: the message says so,
// and names the files by reason.
TEST(IntakeMessagesTest, AFrameListNotTakenNamesItsFilesByReason) {
    // Reasons are grouped in first-appearance order here too, so a.jpg and c.bmp share one line.
    EXPECT_EQ(FrameListNotTaken(3, {Refused("a.jpg", "the file is empty"),
                                    Refused("b.tif", "the file cannot be found"),
                                    Refused("c.bmp", "the file is empty")})
                  .toStdString(),
              "None of the 3 files could be read as a picture, so they were not taken: the "
              "picture and the frames stay as they were.\n"
              "a.jpg, c.bmp: the file is empty.\n"
              "b.tif: the file cannot be found.");
    // With no refused note the builder returns an empty string: there is nothing to tell.
    EXPECT_EQ(FrameListNotTaken(2, {Read("a.tif", 1), Read("b.tif", 1)}), QString())
        << "nothing refused, nothing to tell";
}

TEST(IntakeMessagesTest, FlattenNamesTheFramesItLeftOut) {
    // The wording "a picture" or "pictures" follows the number of frames left out, not the list
    // size of 5.
    EXPECT_EQ(FramesNotFlattened(5, {Refused("b.tif", "the file is empty")}).toStdString(),
              "Flatten left out 1 of the 5 frames, which could not be read as a picture:\n"
              "b.tif: the file is empty.");
    EXPECT_EQ(FramesNotFlattened(5, {Refused("b.tif", "the file is empty"),
                                     Refused("c.tif", "the file is empty")})
                  .toStdString(),
              "Flatten left out 2 of the 5 frames, which could not be read as pictures:\n"
              "b.tif, c.tif: the file is empty.");
}

}  // namespace
}  // namespace qv
