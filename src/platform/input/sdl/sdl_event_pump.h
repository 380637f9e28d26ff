// SdlEventPump: SDL's window, mouse, touch, key and game-controller events fed into the input service.
#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "platform/core/math.h"
#include "platform/core/system.h"

union SDL_Event;
struct _SDL_GameController;

namespace qv {

class Input;

/// Installed right after the Input service, so the frame's events land after it opens the frame.
/// The mouse is the primary pointer; fingers are touches (the first one down also drives the
/// pointer, as on a phone). Esc and the phone's back key are the back key; F11 toggles fullscreen.
/// The arrow keys and WASD, a controller's left stick and its pad steer (Input::steer) and step
/// the highlight between buttons; Space, Enter and a controller's A confirm; a controller's B, Back
/// and Start are the back key. Controllers are SDL game controllers, plugged in and out at any time;
/// a joystick SDL has no controller mapping for is named in the log and left alone.
class SdlEventPump final : public System {
  public:
    SdlEventPump();
    ~SdlEventPump() override;
    SdlEventPump(const SdlEventPump&) = delete;
    SdlEventPump& operator=(const SdlEventPump&) = delete;

    /// A stick nearer its centre than this share of its travel steers nothing (worn sticks rest
    /// off centre).
    static constexpr float kDeadZone = 0.25f;

    /// Frame step 1: drains SDL's event queue into the world's Input (the first time, after
    /// reading the window's size into it).
    void pump(World& world) override;
    /// The window was closed (or the OS asked the game to quit).
    bool quit_requested() const { return quit_; }
    /// Game controllers open now.
    int controllers() const { return static_cast<int>(pads_.size()); }

  private:
    void finger(Input& input, uint32_t type, int64_t id, float x, float y);
    void key(Input& input, const SDL_Event& e, bool down);
    void resized(Input& input, uint32_t window_id, int width, int height);
    void controller_added(int device);
    void controller_removed(int32_t instance);
    void controller_button(Input& input, int button, bool down);
    void stick_moved(Input& input, int axis, int16_t value);
    Vec2 steering() const;

    bool sized_ = false;
    bool quit_ = false;
    bool pads_ready_ = false;
    std::map<int64_t, int> fingers_;  // SDL finger id to ours; 0 is the primary pointer
    std::map<int32_t, _SDL_GameController*> pads_;  // by SDL's instance id
    std::set<int> keys_held_;                       // steering keys, as SDL key codes
    std::set<int> pad_held_;                        // a pad's direction buttons held
    Vec2 stick_{0, 0};                              // the last moved controller's left stick, -1 to 1
    Vec2 stick_step_{0, 0};  // the stick's last highlight step, so a held stick steps once
};

}  // namespace qv
