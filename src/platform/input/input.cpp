/*
 * Keeps one frame's input as backends feed it and the game reads it. `pump` has to run before the
 * frame's feeding calls, since it clears the one-frame edges they set. The primary pointer doubles
 * as button 0 and finger 0, and steering borrows that same pointer, marked by `steered_`.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace qv {

void Input::pump(World&) {
    // Lifted fingers leave before the phases reset: the other way round, Ended would turn
    // Stationary and the finger would stay.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta_position = Vec2(0, 0);
    }
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    back_ = false;
    typed_.clear();
    backspaces_ = 0;
    nav_ = NavStep::None;
    confirm_ = false;
}

Touch* Input::find(int finger) {
    for (Touch& t : touches_)
        if (t.finger_id == finger && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) return &t;
    return nullptr;
}

void Input::touch_down(int finger, Vec2 pos) {
    if (find(finger)) {
        // A second press without a release: treat it as a move, never as two fingers with one id.
        touch_move(finger, pos);
        return;
    }
    touches_.push_back({finger, pos, Vec2(0, 0), TouchPhase::Began});
}

void Input::touch_move(int finger, Vec2 pos) {
    Touch* t = find(finger);
    if (!t) return;
    // Adds up over the frame: x going 10, 14, 20 gives a delta of 10.
    t->delta_position += pos - t->position;
    t->position = pos;
    // A finger that lands and moves in one frame still reads as Began.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::touch_up(int finger, Vec2 pos) {
    Touch* t = find(finger);
    if (!t) return;
    t->delta_position += pos - t->position;
    t->position = pos;
    t->phase = TouchPhase::Ended;
}

void Input::pointer_down(Vec2 pos) {
    // A finger or the mouse takes the pointer over from steering.
    steered_ = false;
    pointer_ = pos;
    if (!held_[0]) down_[0] = true;
    held_[0] = true;
    touch_down(0, pos);
}

void Input::pointer_move(Vec2 pos) {
    pointer_ = pos;
    touch_move(0, pos);
}

void Input::pointer_up(Vec2 pos) {
    pointer_ = pos;
    if (held_[0]) up_[0] = true;
    held_[0] = false;
    touch_up(0, pos);
}

void Input::set_screen_size(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Input::set_steer(Vec2 direction) {
    const float length = glm::length(direction);
    // (3, 4) has length 5 and becomes (0.6, 0.8); a shorter direction, zero included, passes
    // unchanged and is never divided.
    steer_ = length > 1 ? direction / length : direction;
}

bool Input::steer_pointer(Vec2 pos) {
    if (held_[0] && !steered_) return false;
    if (steered_) {
        pointer_move(pos);
        return true;
    }
    pointer_down(pos);
    // Set after the press, because `pointer_down` clears it.
    steered_ = true;
    return true;
}

void Input::release_steered_pointer() {
    if (!steered_) return;
    pointer_up(pointer_);
    steered_ = false;
}

}  // namespace qv
