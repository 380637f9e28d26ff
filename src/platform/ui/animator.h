// Animator: an animation controller. Game code switches it on and off and sets its bool
// parameters ("exit" plays a panel's closing animation); the renderer plays the clips.
#pragma once

#include "platform/core/component.h"

#include <map>
#include <string>
#include <string_view>

namespace qv {

/// Holds the parameters and the current state of one object's animation. Switching it off holds
/// the animation; switching it on again starts the current state from its beginning.
class Animator final : public Component {
public:
    static constexpr const char* type_name = "Animator";
    static void describe(TypeBuilder<Animator>& t);

    /// The animation asset this controller plays.
    std::string controller;

    /// Sets a bool parameter (creating it).
    void set_bool(std::string_view name, bool value);
    /// A bool parameter; false for one never set.
    bool get_bool(std::string_view name) const;

    /// Enters `state` from its beginning.
    void play(std::string state);
    /// The state being played (empty: the controller's first).
    const std::string& state() const { return state_; }
    /// Game seconds the current state has played while the controller was on.
    double state_time() const { return state_time_; }

    void on_enable() override { state_time_ = 0; }
    void update() override;

private:
    std::map<std::string, bool, std::less<>> bools_;
    std::string state_;
    double state_time_ = 0;
};

}  // namespace qv
