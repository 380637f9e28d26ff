#include "platform/ui/ui_input.h"

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/ui/canvas.h"
#include "platform/ui/hit_test.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"

#include <string_view>

namespace qv {
namespace {

// Sending an operation nobody has is a logged error; a plain collider (an input blocker) has none.
void send_if_handled(GameObject& object, std::string_view operation) {
    for (const auto& c : object.components())
        if (c->type().find_operation(operation)) {
            object.send_message(operation);
            return;
        }
}

// The nearest T on `object` or above it.
template <typename T>
T* in_parents(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent())
        if (T* found = t->game_object().get_component<T>()) return found;
    return nullptr;
}

}  // namespace

void click_object(GameObject& object) {
    send_if_handled(object, "OnPress");
    send_if_handled(object, "OnRelease");
    send_if_handled(object, "OnClick");
}

void UiInput::pump(World& world) {
    const Input* input = world.find_service<Input>();
    if (!input) return;
    // A pointer held by steering (keys, a stick) walks the thief; it presses no button.
    if (input->pointer_steered()) return;
    bool held = input->mouse_button(0);
    // The edges see a press and a release within one frame; the held state sees a feeder that
    // ran after us last frame, whose edges are gone by now.
    bool down = input->mouse_button_down(0);
    bool up = input->mouse_button_up(0);
    if (!held && !held_ && !down) return;
    Vec2 at = Canvas::of(world).screen_to_canvas(input->pointer_position());
    if (held) {
        if (held_ && up) release(world, at);  // lifted and pressed again
        if (held_)
            hold(at);
        else
            press(world, at);
    } else {
        if (!held_ && down) press(world, at);
        if (held_) release(world, at);
    }
}

void UiInput::press(World& world, Vec2 at) {
    held_ = true;
    dragging_ = false;
    pressed_at_ = last_ = at;
    BoxCollider* hit = hit_test(world, at);
    pressed_ = hit;
    slider_ = nullptr;
    scroll_ = nullptr;
    if (!hit) return;
    GameObject& object = hit->game_object();
    slider_ = in_parents<Slider>(object);
    scroll_ = in_parents<ScrollView>(object);
    send_if_handled(object, "OnPress");
    if (Slider* s = slider_.get()) s->drag_to(at);
}

void UiInput::hold(Vec2 at) {
    if (Slider* s = slider_.get()) {
        if (s->is_active_and_enabled()) s->drag_to(at);
    } else if (ScrollView* view = scroll_.get(); view && view->is_active_and_enabled()) {
        if (!dragging_ && glm::length(at - pressed_at_) > drag_threshold) dragging_ = true;
        if (dragging_) view->scroll_by(at - last_);
    }
    last_ = at;
}

void UiInput::release(World& world, Vec2 at) {
    held_ = false;
    BoxCollider* pressed = pressed_.get();
    pressed_ = nullptr;
    slider_ = nullptr;
    scroll_ = nullptr;
    if (!pressed) return;
    GameObject& object = pressed->game_object();
    send_if_handled(object, "OnRelease");
    // Tested after "OnRelease": a release handler that hides the button also takes its click.
    if (!dragging_ && hit_test(world, at) == pressed) send_if_handled(object, "OnClick");
}

}  // namespace qv
