/*
 * Draws a text and its shadow that climb the screen while they fade. start() picks a scattered
 * world point and a height of half the screen, and update() moves that height up. on_gui()
 * advances the fade, projects the world point for its x alone, and submits both texts.
 */
#include "hazards/score_effect.h"

#include <charconv>

#include "platform/core/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/immediate_gui.h"

namespace {

constexpr float kRisePerSecond = 200.0f;
constexpr float kFadePerSecond = 30.0f;

int screen_height(qv::World& world) {
    if (auto* input = world.find_service<qv::Input>()) return input->screen_height();
    // Stands in for the height when the world has no input service, which puts the text at 360.
    return 720;
}

}  // namespace

void ScoreEffect::describe(qv::TypeBuilder<ScoreEffect>& t) {
    t.field("Point", &ScoreEffect::Point)
        .field("GetHitEffect", &ScoreEffect::GetHitEffect)
        .field("PointSkin", &ScoreEffect::PointSkin)
        .field("PointSkinShadow", &ScoreEffect::PointSkinShadow);
}

void ScoreEffect::start() {
    // A little scatter, so that presses in a row do not stack their texts exactly.
    qv::Random& random = world().random();
    const float dx = static_cast<float>(random.range(-7, 3));
    const float dz = static_cast<float>(random.range(-3, 3));
    PointPosition = transform().position() + qv::Vec3(dx, 0, dz);
    targY = static_cast<float>(screen_height(world()) / 2);
}

void ScoreEffect::update() {
    targY -= kRisePerSecond * time().delta_time();
}

std::string ScoreEffect::text() const {
    char buf[32];
    // Without a precision argument to_chars writes the shortest exact form, so 10 gives "+ 10
    // sec." and 2.5 gives "+ 2.5 sec.".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, Point);
    return "+ " + std::string(buf, ec == std::errc() ? end : buf) + " sec.";
}

void ScoreEffect::on_gui() {
    // The template may bring its own camera; otherwise the text follows the player's view.
    const qv::Camera* camera = game_object().get_component<qv::Camera>();
    if (!camera) camera = qv::Camera::main(world());
    // Without a camera the text is still drawn, at the left edge.
    const float x = camera ? camera->world_to_screen(PointPosition).x : 0.0f;
    GetHitEffect += kFadePerSecond * time().delta_time();
    // A straight line through 1 at 50 and 0 at 57; 53.5 gives -0.5 + 1 = 0.5. Starting from 0 at
    // 30 per second, the fade begins after about 1.67 s and ends at 1.9 s.
    const float alpha = (GetHitEffect - 50.0f) / -7.0f + 1.0f;
    const std::string words = text();
    shadow = {qv::Vec4(x + 8, targY - 2, 180, 70), qv::Color{1, 1, 1, alpha}, PointSkinShadow, words};
    label = {qv::Vec4(x + 10, targY, 220, 120), qv::Color{1, 1, 1, alpha}, PointSkin, words};
    if (auto* gui = world().find_service<qv::ImmediateGui>())
        for (const GuiText* t : {&shadow, &label})
            gui->text({t->rect.x, t->rect.y, t->rect.z, t->rect.w}, t->text, t->skin, t->color);
}
