#include "platform/core/geometry_notices.h"

#include <algorithm>
#include <utility>

namespace qv {

namespace {

// More requests than this are never outstanding at once; the oldest give way.
constexpr size_t kMostPending = 16;

}  // namespace

template <class Value>
void GeometryNotices<Value>::Asked(Value value) {
    if (pending_.size() == kMostPending) pending_.erase(pending_.begin());
    pending_.push_back(value);
}

template <class Value>
void GeometryNotices<Value>::Shown(Value value) {
    shown_ = value;
    shownLate_ = true;
    Asked(value);
}

template <class Value>
typename GeometryNotices<Value>::Notice GeometryNotices<Value>::Reported(Value value, Value own) {
    const auto asked = std::find(pending_.begin(), pending_.end(), value);
    const bool wasAsked = asked != pending_.end();
    if (restoring_ && !wasAsked && value != own) return Notice::Late;
    restoring_ = false;
    const bool wasShown = shownLate_ && value == shown_;
    const bool wasGiven = std::find(given_.begin(), given_.end(), value) != given_.end();
    // The desktop has applied that request, and every one before it; after a
    // value of the user's or the desktop's own, none of them is still to come.
    // A restore's value leaves the requests as they stand.
    if (wasAsked || !wasGiven)
        pending_.erase(pending_.begin(), wasAsked ? asked + 1 : pending_.end());
    if (value == own) return Notice::Own;
    if (wasAsked || wasShown || wasGiven) return Notice::Late;
    shownLate_ = false;
    given_.clear();
    return Notice::New;
}

template <class Value>
void GeometryNotices<Value>::Restored(std::initializer_list<Value> given) {
    // Values asked for earlier may be what it gives back.
    given_ = std::exchange(pending_, {});
    given_.insert(given_.end(), given.begin(), given.end());
    shownLate_ = false;
    restoring_ = true;
}

template <class Value>
bool GeometryNotices<Value>::AskAgain() {
    if (asksAgain_ >= kAsksAgain) return false;
    ++asksAgain_;
    return true;
}

template class GeometryNotices<QSize>;
template class GeometryNotices<QPoint>;

}  // namespace qv
