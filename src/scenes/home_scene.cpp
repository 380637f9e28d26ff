// The menu scene "home": the home panel with the vault, the thief and the buttons, covering the
// level page; the panels opened over them; the play sequence's blocker, clouds and views. The scene
// is built as it starts (panels closed), so its first frame already shows the home panel.
#include "scenes/home_scene.h"

#include "ads/ad_co_video_ad_calling.h"
#include "hazards/props.h"
#include "menus/home.h"
#include "menus/menu_clip.h"
#include "menus/sound_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/animator.h"
#include "platform/ui/button_message.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_root.h"
#include "scenes/home_layout.h"
#include "scenes/menu_build.h"
#include "scenes/ui_build.h"
#include "state/game_play_script.h"

namespace quorvik {
namespace {

using qv::GameObject;
using qv::Vec2;
using qv::World;
using namespace ui_build;
using namespace home_layout;

// The normal view and the two the play sequence passes through, all looking straight down.
void build_cameras(World& w) {
    const std::pair<const char*, float> views[] = {{"Camera", 14}, {"Camera_pro", 9}, {"Camera_pro2", 6}};
    for (auto [name, height] : views) {
        GameObject& cam = w.create(name);
        cam.set_tag("MainCamera");
        cam.transform().set_position({0, height, 0});
        cam.transform().set_euler_angles({90, 0, 0});
        cam.add_component<qv::Camera>();
        if (height < 14) cam.set_active(false);
    }
}

// A caption under a small round button.
void caption(World& w, GameObject& button, const char* text) {
    label(node(w, button, "caption", {0, -62}), text, 18, {120, 24}, kHomeDepth + 6);
}

// The vault before and after it opens: the door with its turning wheel and the wheel's shadow.
void build_vault(World& w, GameObject& panel) {
    const int d = kHomeDepth;
    GameObject& closed = node(w, panel, "roller_1", {0, -10});
    sprite(closed, "vault_door", {300, 300}, d + 2);
    for (auto [name, picture, depth] : {std::tuple{"shadow", "vault_wheel_shadow", d + 3},
                                        std::tuple{"roller_upper", "vault_wheel", d + 4}}) {
        GameObject& part = node(w, closed, name, {0, 0});
        sprite(part, picture, {200, 200}, depth);
        animator(part, "wheel_spin").set_enabled(false);
        part.add_component<MenuClip>().clip = "wheel_spin";
    }
    sprite(node(w, panel, "roller_2", {0, -10}, false), "vault_open", {300, 300}, d + 2);
}

// The thief beside the vault, with the hand that points at the play button.
void build_figure(World& w, GameObject& panel) {
    const int d = kHomeDepth;
    GameObject& player = node(w, panel, "player", {-340, -60});
    sprite(player, "thief_figure", {180, 240}, d + 5);
    animator(player, "figure_run").set_enabled(false);
    player.add_component<MenuClip>().clip = "figure_run";
    GameObject& hand = node(w, player, "hand", {170, -215});
    hand.transform().set_local_euler_angles({0, 0, 300});
    sprite(hand, "tap_hand", {72, 72}, d + 7);

    // The spinning prop beside the vault; it stands still on the home screen.
    GameObject& roller = node(w, panel, "roller", {330, -60});
    sprite(roller, "roller", {130, 130}, d + 2).color = {1.0f, 0.80f, 0.20f, 1};
    animator(roller, "roller_spin").set_enabled(false);
    roller.add_component<roller_rotation>().set_enabled(false);
}

GameObject& build_home_panel(World& w, GameObject& root, GameObject& target) {
    const int d = kHomeDepth;
    GameObject& panel = node(w, root, "home_panel", {0, 0});
    menu_build::backdrop(w, panel, d);
    menu_build::blocker(w, panel, "cover", d);  // the level page beneath takes no clicks
    auto& name = label(node(w, panel, "name", {0, 250}), "QUORVIK", 110, {900, 130}, d + 6);
    name.color = {1.0f, 0.84f, 0.30f, 1};
    animator(name.game_object(), "title_exit").set_enabled(false);
    name.game_object().add_component<MenuClip>().clip = "title_exit";
    build_vault(w, panel);
    build_figure(w, panel);

    const auto button = [&](const char* name, Vec2 at, Vec2 size, const char* picture,
                            const char* handler) -> GameObject& {
        return ui_build::button(w, panel, name, at, size, picture, target, handler, d + 6);
    };
    button("play_btn", {0, -272}, {260, 84}, "play_btn", "play_btn");
    caption(w, button("store_btn", {-560, -280}, {88, 88}, "store_btn", "store_btn"), "STORE");
    caption(w, button("help_btn", {-450, -280}, {88, 88}, "help_btn", "help_btn"), "HELP");
    caption(w, button("score_btn", {450, -280}, {88, 88}, "score_btn", "score_btn"), "SCORES");
    caption(w, button("achivementBtn", {560, -280}, {88, 88}, "achievement_btn", "achievement_btn"),
            "AWARDS");
    button("privacy_btn", {470, 300}, {72, 72}, "privacy_btn", "privacy_open");
    button("setting_btn", {570, 300}, {72, 72}, "setting_btn", "setting_btn");
    return panel;
}

// The reward-video button: the reward buttons' component shows it, hides it and takes its clicks.
GameObject* build_reward_button(World& w, GameObject& panel) {
    auto* reward = w.find_object_of_type<AdCoVideoAdCalling>();
    if (!reward) return nullptr;  // a run without the ad engine offers no videos
    GameObject& b = node(w, panel, "adColonyBtn", {-570, 300}, false);
    sprite(b, "video_btn", {96, 64}, kHomeDepth + 6);
    clickable(b, reward->game_object(), "onVideoAddCalling", {96, 64});
    return &b;
}

// Clouds that close over the screen while the view changes, and part again on the level page.
void build_clouds(World& w, GameObject& root) {
    GameObject& clouds = node(w, root, "clouds", {0, 0}, false);
    animator(clouds, "clouds_pass");
    auto& haze = sprite(node(w, clouds, "haze", {0, 0}), "white", {5120, 1440}, kCloudDepth);
    haze.color = {0.90f, 0.93f, 0.98f, 1};
    haze.game_object().add_component<MenuClip>().clip = "cloud_haze";
    struct Puff {
        Vec2 at;
        float width;
    };
    // Staggered, so that the bank reads as weather rather than a wallpaper.
    constexpr Puff kPuffs[] = {{{-520, 270}, 560}, {{-150, 300}, 480}, {{260, 250}, 620},
                               {{560, 320}, 440},  {{-600, 40}, 520},  {{-260, -20}, 640},
                               {{180, 60}, 500},   {{540, -10}, 600},  {{-480, -250}, 620},
                               {{-60, -300}, 520}, {{330, -230}, 580}, {{640, -300}, 460}};
    int i = 0;
    for (const Puff& p : kPuffs) {
        GameObject& c = node(w, clouds, "cloud", p.at);
        sprite(c, "cloud", {p.width, p.width / 2}, kCloudDepth + 1 + i % 3);
        auto& clip = c.add_component<MenuClip>();
        clip.clip = "cloud_pass";
        clip.side = p.at.x < 0 ? -1.0f : 1.0f;
        ++i;
    }
}

}  // namespace

void build_home_scene(World& world) {
    ensure_sound_controller(world);
    build_cameras(world);
    GameObject& root = world.create("UI Root");
    root.add_component<qv::UiRoot>();
    root.set_layer(qv::kUiLayer);
    // The game-state load stores its defaults before any level opens.
    root.add_component<GamePlayScript>();

    build_level_page(world, root, root);
    GameObject& panel = build_home_panel(world, root, root);
    GameObject* reward = build_reward_button(world, panel);
    build_home_panels(world, root, root);
    GameObject& blocker = menu_build::blocker(world, root, "box collider", kBlockerDepth);
    blocker.set_active(false);
    build_clouds(world, root);

    // Last: its start runs after the level page's, so the home panel keeps the banner it asks for.
    auto& screen = root.add_component<home>();
    if (GameObject* prompt = root.find_child("settingPrompt"))
        screen.setting_anim = prompt->get_component<qv::Animator>();
    screen.privacy_policy_prompt = root.find_child("privacy_panel");
    screen.adColonyBtn = reward;
}

}  // namespace quorvik
