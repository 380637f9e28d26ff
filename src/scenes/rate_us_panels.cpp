// The panel's five stars sit in a row, each filled by a picture of its own above the empty one;
// "Submit" and "Not now" below them. The feedback prompt is one large light text box with the send
// button under it; its hints appear beside the buttons that call for them.
#include "scenes/rate_us_panels.h"

#include <string>

#include "menus/rate_us_feedback.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "scenes/ui_build.h"

namespace quorvik {
namespace {

using qv::GameObject;
using qv::Vec2;
using qv::World;
using namespace ui_build;

constexpr Vec2 kScreenCover{2560, 1440};  // past the edges of any screen
constexpr qv::Color kInk{0.16f, 0.19f, 0.27f, 1};
constexpr qv::Color kHint{1.0f, 0.80f, 0.20f, 1};

// A dimmed cover over the whole screen that stops the clicks meant for anything beneath.
GameObject& covered(World& w, GameObject& parent, const std::string& name, int d) {
    GameObject& p = node(w, parent, name, {0, 0});
    sprite(p, "black", kScreenCover, d).color = {0, 0, 0, 0.6f};
    p.add_component<qv::BoxCollider>().size = qv::Vec3(kScreenCover.x, kScreenCover.y, 1);
    return p;
}

GameObject& text_button(World& w, GameObject& parent, const std::string& name, Vec2 at,
                        const std::string& picture, const std::string& caption, GameObject& target,
                        const std::string& handler, int d) {
    GameObject& b = node(w, parent, name, at);
    sprite(b, picture, {220, 70}, d);
    clickable(b, target, handler, {220, 70});
    label(node(w, b, "lbl", {0, 0}), caption, 28, {200, 40}, d + 1);
    return b;
}

GameObject& build_rate_us(World& w, GameObject& parent, GameObject& handlers, int d) {
    GameObject& p = covered(w, parent, "Panel_rate_us", d);
    GameObject& card = node(w, p, "rate_us", {0, 0});
    sprite(card, "panel", {660, 430}, d + 1);
    label(node(w, card, "title", {0, 160}), "ENJOYING QUORVIK?", 36, {600, 48}, d + 2);
    label(node(w, card, "subtitle", {0, 112}), "Tap a star to rate the game.", 24, {600, 34}, d + 2);
    GameObject& row = node(w, card, "rate", {0, 20});
    for (int n = 1; n <= 5; ++n) {
        GameObject& star = node(w, row, std::to_string(n), {-220.0f + 110.0f * float(n - 1), 0});
        sprite(star, "star_empty", {96, 96}, d + 2);
        clickable(star, handlers, "rateUsStarsTap", {96, 96});
        sprite(node(w, star, "fill", {0, 0}, false), "star_full", {96, 96}, d + 3);
    }
    GameObject& submit = text_button(w, card, "rate_yes_btn", {130, -120}, "buy_btn", "SUBMIT", handlers,
                                     "rate_Yes_btn", d + 2);
    label(node(w, submit, "Label2", {0, -58}, false), "Tap a star first", 22, {260, 30}, d + 3).color = kHint;
    text_button(w, card, "rate_no_btn", {-130, -120}, "keypad_key", "NOT NOW", handlers, "rate_No_btn",
                d + 2);
    p.set_active(false);
    return p;
}

GameObject& build_feedback(World& w, GameObject& parent, GameObject& handlers, int d) {
    GameObject& p = covered(w, parent, "rate_us_Feedback_prompt", d);
    p.add_component<rateUs_feedBack>();
    GameObject& card = node(w, p, "Panel", {0, 0});
    sprite(card, "panel", {720, 460}, d + 1);
    label(node(w, card, "title", {0, 180}), "TELL US WHAT TO IMPROVE", 34, {620, 46}, d + 2);
    GameObject& box = node(w, card, "mail_box", {0, 25});
    sprite(box, "check_box", {640, 220}, d + 2);
    box.add_component<qv::BoxCollider>().size = qv::Vec3(640, 220, 1);
    auto& field = box.add_component<qv::InputField>();
    field.defaultText = rateUs_feedBack::kPlaceholder;
    field.characterLimit = 1000;
    label(node(w, box, "Label", {0, 0}), rateUs_feedBack::kPlaceholder, 24, {600, 200}, d + 3).color = kInk;
    GameObject& send =
        text_button(w, card, "rate_submit", {160, -165}, "buy_btn", "SEND", p, "SendEmail", d + 2);
    label(node(w, send, "feedBackText", {-330, 0}, false), "Write a few words first", 22, {300, 30}, d + 3)
        .color = kHint;
    GameObject& close = node(w, card, "close_btn", {330, 200});
    sprite(close, "cross_btn", {60, 60}, d + 3);
    clickable(close, handlers, "feedBack_close", {60, 60});
    p.set_active(false);
    return p;
}

}  // namespace

RateUsPanels build_rate_us_panels(World& world, GameObject& parent, GameObject& handlers, int depth) {
    RateUsPanels panels;
    panels.rate_us = &build_rate_us(world, parent, handlers, depth);
    panels.feedback = &build_feedback(world, parent, handlers, depth + 20);
    // Once the mail has been handled, the whole rate-us path closes.
    panels.feedback->get_component<rateUs_feedBack>()->rate_us_prompt_new = panels.rate_us;
    return panels;
}

}  // namespace quorvik
