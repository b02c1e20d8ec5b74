#pragma once

#include <QPoint>
#include <QSize>
#include <initializer_list>
#include <vector>

namespace qv {

// What a window makes of the sizes, or the places, the desktop reports for it.
//
// The desktop reports sizes and places in the order it applied them, so a
// size the program asked for (the size it showed the window at, or one it
// asked for since) may still be reported after the program has asked for
// another: such a late notice is nobody's new size. Any other size is the
// user's or the desktop's own, and once one has come, none of the program's
// earlier sizes can come any more. Sizes are the window's whole client area;
// places are its top-left corner. The same holds of places.
template <class Value>
class GeometryNotices {
public:
    enum class Notice {
        Own,   // the program's present value: the desktop has caught up with it
        Late,  // one of the program's earlier values, reported late
        New,   // a value the user or the desktop gave the window
    };

    // How often a window asks again for a value the program set, at most.
    static constexpr int kAsksAgain = 3;

    // The program shows the window for the first time at `value`. A desktop
    // may report that value again after it has applied later ones, as it
    // takes the window in: until the user or the desktop gives the window a
    // value of its own, a report of it is a late one.
    void Shown(Value value);
    // The program asks the desktop for `value`.
    void Asked(Value value);
    // The desktop reports `value` while the program's own is `own`.
    Notice Reported(Value value, Value own);
    // The desktop said it restored the window from maximised or full screen,
    // and the program asks for its value anew. What the desktop reports
    // before it reports a value asked for from now on is its restore's, late:
    // it applies requests in order, after its restore. The values `given`
    // (the maximised window's, and the ones it had before), and the values
    // asked for earlier, which a desktop may keep to give back, stay late
    // after that too, until the desktop reports a value of the user's or its
    // own.
    void Restored(std::initializer_list<Value> given);
    // Whether the desktop is still restoring the window (see Restored).
    bool Restoring() const { return restoring_; }
    // The desktop has reported a value asked for since it restored the
    // window: it is done with the restore.
    void EndRestore() { restoring_ = false; }

    // The program set a value of its own: it may ask for it again anew.
    void Set() { asksAgain_ = 0; }
    // Counts one more request for the program's value; false, and nothing
    // counted, once the count for that value is spent.
    bool AskAgain();

private:
    // The values asked for that the desktop has not yet reported, oldest first.
    std::vector<Value> pending_;
    // The restore's values, while a report of one is late.
    std::vector<Value> given_;
    // The value the window was first shown at, while a report of it is late.
    Value shown_;
    bool shownLate_ = false;
    int asksAgain_ = 0;
    bool restoring_ = false;
};

using SizeNotices = GeometryNotices<QSize>;
using PlaceNotices = GeometryNotices<QPoint>;

extern template class GeometryNotices<QSize>;
extern template class GeometryNotices<QPoint>;

}  // namespace qv
