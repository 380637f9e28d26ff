// UiInput: turns the primary pointer into widget events: clicks on buttons, slider drags, scrolling.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/system.h"

namespace qv {

class BoxCollider;
class GameObject;
class ScrollView;
class Slider;

/// Presses, releases and clicks the button `object` at once, as a pointer's click on it would
/// (each only where the object has a handler for it).
void click_object(GameObject& object);

/// Each frame, reads the Input service's primary pointer after the backends have fed it (not while
/// steering holds it). A press picks the topmost collider under the pointer (hit_test) and sends it "OnPress"; releasing sends
/// "OnRelease" to it, and when the pointer is released over that same collider, "OnClick" (a click).
/// Only objects with a handler of that name are sent one, so a bare collider blocks clicks quietly.
/// While held, a pressed slider follows the pointer, and a press inside a scroll view that travels
/// past `drag_threshold` scrolls the view and clicks nothing.
class UiInput final : public System {
public:
    /// Canvas units the pointer may travel in a scroll view before the press becomes a drag.
    float drag_threshold = 12;

    /// Frame step 1; install after the Input service and its feeders. A feeder installed later is
    /// still seen, one frame late, except for a press and release within one frame.
    void pump(World& world) override;

private:
    void press(World& world, Vec2 at);
    void hold(Vec2 at);
    void release(World& world, Vec2 at);

    Ref<BoxCollider> pressed_;  // null while the press landed on nothing
    Ref<Slider> slider_;
    Ref<ScrollView> scroll_;
    bool held_ = false;
    bool dragging_ = false;
    Vec2 pressed_at_{0, 0};
    Vec2 last_{0, 0};
};

}  // namespace qv
