// SdlEventPump: SDL's window, mouse, touch and key events fed into the input service.
#pragma once

#include <cstdint>
#include <map>

#include "platform/core/system.h"

namespace qv {

class Input;

/// Installed right after the Input service, so the frame's events land after it opens the frame.
/// The mouse is the primary pointer; fingers are touches (the first one down also drives the
/// pointer, as on a phone). Esc and the phone's back key are the back key; F11 toggles fullscreen.
class SdlEventPump final : public System {
  public:
    /// Frame step 1: drains SDL's event queue into the world's Input (the first time, after
    /// reading the window's size into it).
    void pump(World& world) override;
    /// The window was closed (or the OS asked the game to quit).
    bool quit_requested() const { return quit_; }

  private:
    void finger(Input& input, uint32_t type, int64_t id, float x, float y);
    bool sized_ = false;
    bool quit_ = false;
    std::map<int64_t, int> fingers_;  // SDL finger id to ours; 0 is the primary pointer
};

}  // namespace qv
