// MenuClip: the motion of the menu screens' animations. The widget kit's animation controller only
// keeps a clip's name, its state and its time; this plays the menus' clips on the object's pose.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace qv {
class Animator;
}

/// While the animation controller on its object (or the nearest one above it) runs, moves the
/// object as the clip `clip` says at the controller's state time, from the pose it started in;
/// switching the controller off holds the pose reached. Clips: "title_exit" (rises and fades),
/// "figure_run" (runs right, bobbing), "wheel_spin" (turns clockwise), "cloud_pass" (drifts in from
/// its `side`, stays, leaves after 4 s), "cloud_haze" (fades in, and out again after 4 s), "button_press" (a
/// short squeeze), "panel_pop" (opens with a pop; shrinks once the controller's "exit" is set, which a fresh
/// opening clears).
class MenuClip : public qv::Component {
  public:
    static constexpr const char* type_name = "MenuClip";
    static void describe(qv::TypeBuilder<MenuClip>& t);

    std::string clip;
    /// The side a cloud comes from and leaves to: −1 left, 1 right.
    float side = 1;

    void on_enable() override;
    void start() override;
    void late_update() override;

  private:
    qv::Animator* controller() const;
    void pose(float t, const qv::Animator& anim);
    void set_alpha(float a);

    qv::Vec3 rest_position_{0, 0, 0};
    qv::Vec3 rest_scale_{1, 1, 1};
    float rest_turn_ = 0;
    float rest_alpha_ = 1;
    float exit_at_ = -1;  // state time the closing began; −1 while open
};
