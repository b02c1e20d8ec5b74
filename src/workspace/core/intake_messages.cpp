/*
 * Builds the texts shown when picture files or frames could not be read, or only their first page
 * was. ByReason groups the refused notes by reason, RefusedCount counts them, and the public
 * builders add frame or file totals and singular or plural wording.
 */
#include "workspace/core/intake_messages.h"

#include <QStringList>
#include <algorithm>

namespace qv {

namespace {

// The refused files, a line for each reason in the order the reasons first
// come: "a.tif, b.tif: the file is empty."
QString ByReason(const std::vector<PictureNote>& notes) {
    // reasons and names run in parallel: names[i] collects the files refused for reasons[i].
    QStringList reasons;
    std::vector<QStringList> names;
    for (const PictureNote& note : notes) {
        if (!note.Refused()) continue;
        // A reason seen before adds its file to that line, and a new reason opens a line at the
        // end. For example, a and c refused for X and b for Y give "a, c: X." then "b: Y.".
        qsizetype at = reasons.indexOf(note.reason);
        if (at < 0) {
            at = reasons.size();
            reasons << note.reason;
            names.emplace_back();
        }
        names[static_cast<size_t>(at)] << note.name;
    }
    QStringList lines;
    for (qsizetype i = 0; i < reasons.size(); ++i)
        lines << QStringLiteral("%1: %2.").arg(names[static_cast<size_t>(i)].join(QStringLiteral(", ")),
                                              reasons[i]);
    // With no refused notes the result is empty.
    return lines.join(QLatin1Char('\n'));
}

qsizetype RefusedCount(const std::vector<PictureNote>& notes) {
    return std::count_if(notes.begin(), notes.end(),
                         [](const PictureNote& note) { return note.Refused(); });
}

}  // namespace

QString DemoNotWritten(const QString& folder, const QString& reason) {
    return QStringLiteral(
               "The demo image could not be opened: it could not be written to the "
               "temporary folder \"%1\": %2.")
        .arg(folder, reason);
}

QString FrameListNotes(int frames, const std::vector<PictureNote>& notes) {
    QStringList told;
    // The refused paragraph appears only when at least one note is refused, and its wording is
    // singular exactly when one is.
    if (const qsizetype refused = RefusedCount(notes); refused > 0) {
        const bool one = refused == 1;
        told << QStringLiteral(
                    "Of the %1 frames, %2 could not be read as %3: stepping to %4 leaves the "
                    "picture shown as it is, and Flatten leaves %4 out.\n%5")
                    .arg(frames)
                    .arg(refused)
                    .arg(one ? QStringLiteral("a picture") : QStringLiteral("pictures"),
                         one ? QStringLiteral("it") : QStringLiteral("them"), ByReason(notes));
    }
    QStringList paged;
    // A note counts as paged only if it was read and holds more than one page.
    for (const PictureNote& note : notes)
        if (!note.Refused() && note.pages > 1)
            paged << QStringLiteral("%1 (%2 pages)").arg(note.name, QString::number(note.pages));
    if (!paged.isEmpty()) {
        const bool one = paged.size() == 1;
        told << QStringLiteral(
                    "Of the %1 frames, %2 %3 several pages, of which only the first %4 read: "
                    "%5. The other pages are neither shown nor measured.")
                    .arg(frames)
                    .arg(paged.size())
                    .arg(one ? QStringLiteral("holds") : QStringLiteral("hold"),
                         one ? QStringLiteral("was") : QStringLiteral("of each was"),
                         paged.join(QStringLiteral(", ")));
    }
    // Paragraphs are separated by a blank line; with nothing to report the result is empty.
    return told.join(QStringLiteral("\n\n"));
}

QString FrameListNotTaken(int files, const std::vector<PictureNote>& notes) {
    // An empty string tells the caller there is nothing to report.
    if (RefusedCount(notes) == 0) return QString();
    return QStringLiteral(
               "None of the %1 files could be read as a picture, so they were not taken: the "
               "picture and the frames stay as they were.\n%2")
        .arg(files)
        .arg(ByReason(notes));
}

QString FramesNotFlattened(int frames, const std::vector<PictureNote>& skipped) {
    // refused counts only the refused notes among those passed in, and the plural wording holds
    // for every count but one.
    const qsizetype refused = RefusedCount(skipped);
    return QStringLiteral("Flatten left out %1 of the %2 frames, which could not be read as %3:\n%4")
        .arg(refused)
        .arg(frames)
        .arg(refused == 1 ? QStringLiteral("a picture") : QStringLiteral("pictures"),
             ByReason(skipped));
}

}  // namespace qv
