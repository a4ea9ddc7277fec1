/*
 * Compares last step's touching pairs with this step's and turns the differences into events. A
 * step calls `Begin`, then `Touch` for its pairs, then `Finish`, which keeps the new list as the
 * base for the next comparison.
 */
#include "stage/physics/contact_pairs.h"

#include <algorithm>

namespace stage {
namespace {

// Order and equality look at the ids alone. Callers must put the lower id in `a`, or (1, 2) and
// (2, 1) would count as two pairs.
bool Before(const TouchingPair& x, const TouchingPair& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
}
bool Same(const TouchingPair& x, const TouchingPair& y) {
    return x.a == y.a && x.b == y.b;
}

ContactEvent MakeEvent(ContactKind kind, const TouchingPair& pair) {
    return ContactEvent{kind, pair.a, pair.b, pair.point, pair.normal, pair.relativeVelocity};
}

}  // namespace

void ContactPairs::Finish(std::vector<ContactEvent>& events) {
    std::sort(current_.begin(), current_.end(), Before);  // stable_sort would allocate each step
    // `unique` drops only neighbours, so it needs the sort above.
    current_.erase(std::unique(current_.begin(), current_.end(), Same), current_.end());
    auto was = previous_.begin();
    auto now = current_.begin();
    // Walks both sorted lists at once. With solid pairs (1,2), (1,5) before and (1,2), (3,4) now,
    // (1,2) is silent, (1,5) exits and (3,4) enters.
    while (was != previous_.end() || now != current_.end()) {
        if (now == current_.end() || (was != previous_.end() && Before(*was, *now))) {
            // An exit carries the point, normal and velocity of the last step in which the pair
            // touched.
            if (was->trigger)
                events.push_back(MakeEvent(ContactKind::TriggerExit, *was));
            else
                events.push_back(MakeEvent(ContactKind::CollisionExit, *was));
            ++was;
        } else if (was == previous_.end() || Before(*now, *was)) {
            events.push_back(
                MakeEvent(now->trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter, *now));
            ++now;
        } else {
            if (now->trigger != was->trigger) {
                // The pair changed nature (a collider became a trigger): end the old touch.
                events.push_back(
                    MakeEvent(was->trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit, *was));
                events.push_back(
                    MakeEvent(now->trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter, *now));
            } else if (now->trigger) {
                events.push_back(MakeEvent(ContactKind::TriggerStay, *now));
            }
            ++was;
            ++now;
        }
    }
    std::swap(previous_, current_);
}

void ContactPairs::Repeat(std::vector<ContactEvent>& events) const {
    for (const TouchingPair& pair : previous_)
        if (pair.trigger)
            events.push_back(MakeEvent(ContactKind::TriggerStay, pair));
}

void ContactPairs::Forget(ColliderId id) {
    // `erase_if` keeps the order of what remains, which the walk in `Finish` relies on.
    std::erase_if(previous_, [id](const TouchingPair& pair) { return pair.a == id || pair.b == id; });
}

}  // namespace stage
