/*
 * Plays a time-ordered script into the input service: each pump() takes the events that have come
 * due and apply() turns them into pointer, key, text or message calls. Between events, a press
 * held on the floor is projected through the camera again every frame, so it stays on its world
 * point while the view moves.
 */
#include "app/script_runner.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/services/phone_bridge.h"

namespace quorvik {

bool ScriptRunner::resolve(qv::World& world, const qv::ScriptEvent& e, qv::Vec2& screen) const {
    if (!e.on_floor) {
        screen = e.point;
        return true;
    }
    qv::Camera* camera = qv::Camera::main(world);
    if (!camera) {
        qv::log::error("Script line {}: no camera to find the floor point ({}, {}) on screen", e.line, e.point.x,
                       e.point.y);
        return false;
    }
    // The script's second floor number is world z; 0.5 is the floor height RouteRecorder uses to
    // record points.
    qv::Vec3 s = camera->world_to_screen(qv::Vec3(e.point.x, 0.5f, e.point.y));
    screen = qv::Vec2(s.x, s.y);
    return true;
}

void ScriptRunner::apply(qv::World& world, const qv::ScriptEvent& e) {
    using Kind = qv::ScriptEvent::Kind;
    // Starting from the current position lets a release, which resolves no point, lift where the
    // pointer is.
    qv::Vec2 screen = input_.pointer_position();
    switch (e.kind) {
        case Kind::Press:
        case Kind::Move:
            if (!resolve(world, e, screen)) return;
            // A floor move is followed only while the button is down; a move to a screen point
            // ends the following.
            holding_floor_ = e.on_floor && (e.kind == Kind::Press || input_.mouse_button(0));
            floor_point_ = e.point;
            if (e.kind == Kind::Press)
                input_.pointer_down(screen);
            else
                input_.pointer_move(screen);
            break;
        case Kind::Release:
            holding_floor_ = false;
            input_.pointer_up(screen);
            break;
        case Kind::Click: {
            qv::GameObject* target = world.find(e.target);
            if (!target) {
                qv::log::error("Script line {}: no active object \"{}\" to click", e.line, e.target);
                return;
            }
            target->send_message("OnClick");
            break;
        }
        case Kind::Type: input_.type_text(e.target); break;
        case Kind::Back: input_.press_back(); break;
        case Kind::Message: qv::phone_bridge(world).deliver(world, e.target, e.operation, e.text); break;
        case Kind::End: ended_ = true; break;
    }
}

void ScriptRunner::pump(qv::World& world) {
    // The frame being started is frame_count() + 1; its real time is that many 1/60 s.
    double now = static_cast<double>(world.time().frame_count() + 1) * qv::kFrameSeconds;
    // Runs before this frame's events, so a due move or release acts on the refreshed position.
    if (holding_floor_) {
        qv::ScriptEvent follow{qv::ScriptEvent::Kind::Move, now, true, floor_point_};
        qv::Vec2 screen;
        if (resolve(world, follow, screen)) input_.pointer_move(screen);
    }
    // Cleared even when nothing is due, or a recorder would write the last clicks again each
    // frame.
    played_.clear();
    // Stops at the first event still ahead. Several can share a frame: at frame 3 (0.05 s), events
    // at 0.04 and 0.05 both play, in order.
    while (next_ < script_.events.size() && script_.events[next_].at <= now + qv::kTimeEpsilon) {
        played_.push_back(script_.events[next_]);
        apply(world, script_.events[next_++]);
    }
}

}  // namespace quorvik
