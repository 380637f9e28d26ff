// The screen's orientation as the game sets it. A desktop window is landscape and stays so: the
// stand-in keeps the orientation asked for and changes nothing on screen. A phone build turns
// `set` into the platform's own call.
#pragma once

#include "platform/input/input.h"

namespace qv {

class World;

/// The screen of one run, installed in the World (see screen_orientation(world)).
class ScreenOrientation {
  public:
    /// The orientation last set (landscape left until something sets another).
    Orientation current() const { return current_; }
    /// Turns the screen to `o`; setting the current one again changes nothing.
    void set(Orientation o);
    /// How many times the orientation changed.
    int changes() const { return changes_; }

  private:
    Orientation current_ = Orientation::LandscapeLeft;
    int changes_ = 0;
};

/// The world's screen orientation; installed on first use.
ScreenOrientation& screen_orientation(World& world);

}  // namespace qv
