// The phone bridge: the game's way to the app's own phone layer around it (the launcher's Java
// class on Android) and that layer's messages back. This build has no phone layer: the stand-in
// records every call the game makes, and messages come from a script or a test in its place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

class World;

/// The bridge of one run, installed in the World (see phone_bridge(world)). Main thread only.
class PhoneBridge {
  public:
    /// One call the game made into the phone layer.
    struct Call {
        std::string class_name;  // "com.games.apps.main.MainPanelActivity"
        std::string field;       // the static field holding the object called
        std::string method;      // called with no arguments
    };

    /// Calls `method`, with no arguments, on the object in the static field `field` of the class
    /// `class_name`. The stand-in records the call and succeeds.
    bool call_static_object(std::string_view class_name, std::string_view field, std::string_view method);
    /// Every call made so far, oldest first.
    const std::vector<Call>& calls() const { return calls_; }
    /// How many calls of `method` were made.
    int calls_of(std::string_view method) const;

    /// Delivers a message of the phone layer: the message operation `operation` of every component
    /// of the active object named `object` that has one receives `text`. An unknown object, or one
    /// without that message, is a logged error and changes nothing (false).
    bool deliver(World& world, std::string_view object, std::string_view operation, std::string_view text);

  private:
    std::vector<Call> calls_;
};

/// The world's phone bridge; the stand-in is installed on first use.
PhoneBridge& phone_bridge(World& world);

}  // namespace qv
