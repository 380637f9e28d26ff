/*
 * Moves a highlight among the clickable buttons and clicks the highlighted one on confirm. Each
 * pump that has work to do rebuilds the list of places, keeps the current button if it is still
 * listed or lands on a new one, then applies the step and lastly the confirm. The highlighted
 * button is remembered while the highlight is hidden, so a later step can go on from it.
 */
#include "platform/ui/ui_focus.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/ui/button_message.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace qv {

namespace {

// The collider's centre is an offset in local space, so the full matrix is applied to get the
// middle as drawn.
Vec2 centre_of(const BoxCollider& box) {
    const Vec3 at = box.transform().local_to_world() * Vec4(box.center, 1);
    return Vec2(at.x, at.y);
}

// Searches the active objects for a focused InputField; pump asks this only when there is a step
// or a confirm to act on.
bool typing(const World& world) {
    for (const auto& o : world.objects())
        if (o->active_in_hierarchy())
            if (const auto* field = o->get_component<InputField>(); field && field->focused()) return true;
    return false;
}

// Canvas y grows upwards, so Up is +1. Next and Previous have no direction and are handled by list
// order in pump.
Vec2 way_of(NavStep step) {
    switch (step) {
        case NavStep::Up:
            return {0, 1};
        case NavStep::Down:
            return {0, -1};
        case NavStep::Left:
            return {-1, 0};
        case NavStep::Right:
            return {1, 0};
        default:
            return {0, 0};
    }
}

}  // namespace

void DefaultFocus::describe(TypeBuilder<DefaultFocus>&) {}

std::vector<BoxCollider*> UiFocus::candidates(World& world) const {
    const UiRoot* root = world.find_object_of_type<UiRoot>();
    // Without a root the floor is INT_MIN, which excludes no depth.
    const int from_depth = root ? root->focusFromDepth : INT_MIN;
    std::vector<BoxCollider*> out;
    for (const auto& o : world.objects()) {
        if (!o->active_in_hierarchy() || o->is_destroying() || o->layer() != kUiLayer) continue;
        const auto* msg = o->get_component<ButtonMessage>();
        // A button with no function name would do nothing when clicked, so it is not a place.
        if (!msg || !msg->is_active_and_enabled() || msg->functionName.empty()) continue;
        auto* box = o->get_component<BoxCollider>();
        if (!box || !box->is_active_and_enabled() || widget_depth(*o) < from_depth) continue;
        // Only what a click at its middle would reach: nothing covers it.
        if (hit_test(world, centre_of(*box)) == box) out.push_back(box);
    }
    return out;
}

// A marked button at depth 2 beats an unmarked one at depth 9. Depth decides only between buttons
// of the same kind, and the strict comparison leaves ties to the earlier one. An empty list gives
// null.
BoxCollider* UiFocus::first(const std::vector<BoxCollider*>& places) const {
    BoxCollider* best = nullptr;
    int best_depth = INT_MIN;
    bool best_default = false;
    for (BoxCollider* box : places) {
        const int depth = widget_depth(box->game_object());
        const bool is_default = box->game_object().get_component<DefaultFocus>() != nullptr;
        // A panel's marked button (the topmost such); else the topmost, earliest button.
        if ((is_default && !best_default) || (is_default == best_default && depth > best_depth)) {
            best = box;
            best_depth = depth;
            best_default = is_default;
        }
    }
    return best;
}

BoxCollider* UiFocus::towards(const std::vector<BoxCollider*>& places, BoxCollider* from, Vec2 way) const {
    const Vec2 here = centre_of(*from);
    BoxCollider* best = nullptr;
    float best_score = INFINITY;
    for (BoxCollider* box : places) {
        if (box == from) continue;
        const Vec2 d = centre_of(*box) - here;
        // The cone is wide, about 72 degrees to either side. A button with the same centre has
        // zero length and is skipped here too.
        const float along = glm::dot(d, way);
        // Within a cone round the way asked, nearest first; straying sideways costs double.
        if (along <= 0.3f * glm::length(d)) continue;
        // The cross product is the sideways distance. Going up, a button at (0, 100) scores 100
        // and one at (40, 50) scores 50 + 80 = 130, so the straight one wins though it is farther.
        const float score = along + 2 * std::abs(d.x * way.y - d.y * way.x);
        if (score < best_score) best = box, best_score = score;
    }
    // With nothing that way the highlight stays where it is.
    return best ? best : from;
}

void UiFocus::pump(World& world) {
    const Input* input = world.find_service<Input>();
    if (!input) return;
    // This comes before the keys are read, so a step or confirm in the same frame can show the
    // highlight again.
    if (input->mouse_button_down(0) && !input->pointer_steered()) visible_ = false;
    const NavStep step = input->navigation();
    const bool confirm = input->confirm_pressed();
    const bool asked = step != NavStep::None || confirm;
    // Skips the hit tests in candidates while the highlight is hidden and no key asks for it.
    if (!asked && !visible_) return;
    if (asked && typing(world)) return;  // the text field has the keys
    const std::vector<BoxCollider*> places = candidates(world);
    BoxCollider* now = focused_.get();
    bool landed = false;
    if (!now || std::find(places.begin(), places.end(), now) == places.end()) {
        now = first(places);
        landed = true;  // a new place: the step that brought the highlight here is spent on it
    }
    // Stored even without a key press, so a visible highlight moves on when its button disappears,
    // and becomes null when no place is left.
    focused_ = now;
    if (!now || !asked) return;
    visible_ = true;
    if (!landed && step != NavStep::None) {
        if (step == NavStep::Next || step == NavStep::Previous) {
            const auto at = std::find(places.begin(), places.end(), now) - places.begin();
            const auto n = static_cast<std::ptrdiff_t>(places.size());
            // Wraps round in the order of the list: with four places, Previous from 0 gives (0 +
            // 3) % 4 = 3. Adding n - 1 instead of subtracting 1 keeps the remainder from going
            // negative.
            now = places[static_cast<size_t>((at + (step == NavStep::Next ? 1 : n - 1)) % n)];
        } else {
            now = towards(places, now, way_of(step));
        }
        focused_ = now;
    }
    // A confirm also clicks a button just landed on; only the step is spent by landing. This stays
    // last because the click runs the button's handlers.
    if (confirm) click_object(now->game_object());
}

// Checks the collider again because it may have been switched off since the last pump.
GameObject* UiFocus::focused() const {
    BoxCollider* box = focused_.get();
    return box && box->is_active_and_enabled() ? &box->game_object() : nullptr;
}

Rect UiFocus::focused_rect() const {
    BoxCollider* box = focused_.get();
    if (!box) return {};
    const Vec3 scale = box->transform().lossy_scale();
    // A mirrored object has a negative scale, so the size is made positive.
    return {centre_of(*box), glm::abs(Vec2(box->size.x * scale.x, box->size.y * scale.y))};
}

}  // namespace qv
