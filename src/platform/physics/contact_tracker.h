// Which collider pairs touch from one physics step to the next, and the contact calls that
// follow from it. Private to the physics module.
#pragma once

#include "platform/core/ref.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

namespace qv {
class Collider;
class GameObject;
}  // namespace qv

namespace qv::detail {

/// One collider of a touching pair, and the object that carries its Rigidbody when that is not
/// the collider's own object (it hears the contact too).
struct ContactSide {
    Ref<Collider> collider;
    Ref<GameObject> body_object;
};

/// A pair touching in this step. `a_order` < `b_order`: colliders' registration numbers, which
/// fix the order in which contacts are reported.
struct Touch {
    uint64_t a_order = 0;
    uint64_t b_order = 0;
    bool trigger = false;
    ContactSide a, b;
};

/// Remembers the touching pairs and turns each step's set into enter / stay / exit calls.
class ContactTracker {
public:
    /// Replaces the remembered set with `now` and calls the handlers: every enter, then every
    /// collision stay, then every exit, each group in pair order. Handlers may switch colliders
    /// off or destroy objects while this runs.
    void step(const std::vector<Touch>& now);
    /// Drops every pair of that collider without a call (it was switched off or destroyed).
    void forget(uint64_t order);
    /// Pairs remembered right now.
    size_t size() const { return pairs_.size(); }

private:
    using Key = std::tuple<uint64_t, uint64_t, bool>;
    std::map<Key, Touch> pairs_;
};

}  // namespace qv::detail
