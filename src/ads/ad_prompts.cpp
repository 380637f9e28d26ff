// The prompts hang under one surviving object on the 1280x720 canvas, drawn above every panel of
// the scenes (their highest layer, the level's intro cover, is at depth 100). Panels start hidden;
// the ad events open them. Each panel stops the clicks meant for what lies beneath it.
#include "ads/ad_prompts.h"

#include <string>

#include "ads/ad_co_video_ad_calling.h"
#include "ads/ad_loading.h"
#include "ads/loading_ad.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "scenes/ui_build.h"

namespace {

using qv::GameObject;
using qv::Vec2;
using qv::World;
using namespace quorvik::ui_build;

constexpr const char* kRootName = "AdPrompts";
constexpr int kDepth = 200;

// Interface boxes share the physics world with the level, which keeps to |x| < 40, |y| < 10 around
// the canvas origin: the shield is four bands around that hole, far past any screen's edges.
struct Band {
    Vec2 at, size;
};
constexpr Band kShieldBands[] = {
    {{0, 725}, {5120, 1430}},
    {{0, -725}, {5120, 1430}},
    {{-1300, 0}, {2520, 20}},
    {{1300, 0}, {2520, 20}},
};

// A dimmed backdrop with a framed card in the middle; returns the card.
GameObject& card(World& w, GameObject& panel, Vec2 size, qv::Sprite** backdrop = nullptr) {
    shield_clicks(w, panel, kDepth);
    qv::Sprite& dim = sprite(node(w, panel, "BG", {0, 0}), "black", {2560, 1440}, kDepth);
    dim.color = {0, 0, 0, 0.6f};
    if (backdrop) *backdrop = &dim;
    GameObject& c = node(w, panel, "frame", {0, 0});
    sprite(c, "panel", size, kDepth + 1);
    return c;
}

void ok_button(World& w, GameObject& parent, Vec2 at, GameObject& target, const std::string& handler) {
    GameObject& ok = node(w, parent, "ok_btn", at);
    sprite(ok, "ok_btn", {140, 70}, kDepth + 3);
    clickable(ok, target, handler, {140, 70});
}

GameObject& loading_panel(World& w, GameObject& root, const std::string& name, const std::string& line) {
    GameObject& p = node(w, root, name, {0, 0}, false);
    auto& progress = p.add_component<LoadingAd>();
    qv::Sprite* bg = nullptr;
    GameObject& c = card(w, p, {560, 260}, &bg);
    progress.BG = bg;
    label(node(w, c, "title", {0, 70}), line, 34, {480, 48}, kDepth + 2);
    sprite(node(w, c, "bar", {0, -5}), "hack_bar_frame", {440, 36}, kDepth + 2);
    qv::Sprite& fill = sprite(node(w, c, "loading", {0, -5}), "hack_bar_fill", {440, 36}, kDepth + 3);
    fill.set_fill_amount(0);
    progress.loading = &fill;
    progress.PERCENTAGE = &label(node(w, c, "PERCENTAGE", {0, -70}), "0%", 30, {200, 40}, kDepth + 2);
    return p;
}

GameObject& sorry_panel(World& w, GameObject& root) {
    GameObject& p = node(w, root, "SorryPrompt", {0, 0}, false);
    GameObject& c = card(w, p, {600, 300});
    label(node(w, c, "title", {0, 85}), "Sorry!", 40, {480, 56}, kDepth + 2);
    label(node(w, c, "message", {0, 15}), "No video is available right now. Please try again later.", 26,
          {520, 80}, kDepth + 2);
    ok_button(w, c, {0, -90}, root, "SorryOk");
    return p;
}

GameObject& reward_prompt(World& w, GameObject& root) {
    GameObject& p = node(w, root, "VideoAddCongoPrompt", {0, 0}, false);
    shield_clicks(w, p, kDepth);
    sprite(node(w, p, "dim", {0, 0}), "black", {2560, 1440}, kDepth).color = {0, 0, 0, 0.6f};
    GameObject& bg = node(w, p, "videoBg", {0, 0});
    sprite(bg, "panel", {560, 340}, kDepth + 1);
    label(node(w, bg, "title", {0, 110}), "Well done!", 40, {480, 56}, kDepth + 2);
    label(node(w, bg, "message", {0, 50}), "Thanks for watching! Your reward:", 26, {500, 40}, kDepth + 2);
    sprite(node(w, bg, "coin", {-70, -15}), "coin_box", {220, 64}, kDepth + 2);
    label(node(w, bg, "videoAmount", {-70, -15}), "0", 36, {180, 48}, kDepth + 3);
    label(node(w, bg, "coins_lbl", {90, -15}), "coins", 30, {120, 44}, kDepth + 2);
    ok_button(w, bg, {0, -115}, root, "videoOkyBtn");
    return p;
}

}  // namespace

void shield_clicks(World& w, GameObject& panel, int depth) {
    for (const Band& b : kShieldBands) {
        GameObject& band = node(w, panel, "click_shield", b.at);
        // Unseen, but its depth is what puts the box above the buttons beneath.
        sprite(band, "black", b.size, depth).color = {0, 0, 0, 0};
        band.add_component<qv::BoxCollider>().size = qv::Vec3(b.size.x, b.size.y, 1);
    }
}

void register_ad_prompt_types() {
    qv::TypeRegistry::add<AdLoading>();
    qv::TypeRegistry::add<LoadingAd>();
    qv::TypeRegistry::add<AdCoVideoAdCalling>();
}

void reset_ad_prompt_statics() {
    AdLoading::instance = nullptr;
    AdCoVideoAdCalling::is_reward_btn = false;
    AdCoVideoAdCalling::isVideoPromptTrue = false;
    AdCoVideoAdCalling::isVideoPromptfalse = false;
}

void ensure_ad_prompts(World& world) {
    // The root survives every load, so one look decides: a second copy would answer each event twice.
    for (const auto& go : world.objects())
        if (go->name() == kRootName && !go->is_destroying() && go->get_component<AdLoading>()) return;

    World::BuildBatch batch(world);
    GameObject& root = world.create(kRootName);
    root.set_layer(qv::kUiLayer);
    root.set_survives_scene_loads();

    auto& prompts = root.add_component<AdLoading>();
    prompts.LoadingPrompt = &loading_panel(world, root, "LoadingPrompt", "Loading video...");
    prompts.InterLoadingPrompt = &loading_panel(world, root, "InterLoadingPrompt", "Loading ad...");
    prompts.SorryPrompt = &sorry_panel(world, root);

    auto& reward = root.add_component<AdCoVideoAdCalling>();
    reward.VideoAddCongoPrompt = &reward_prompt(world, root);
}
