// The start-up scene "engine", on the 1280x720 canvas (origin at the centre, +y up): the city
// behind the game's name while the game starts, and the objects that live for the whole run, made
// once: velmora_engine with the menu music, the sound controller, the prompts it owns (privacy,
// exit, rate-us and feedback), and the ad engine. Its prompts draw above every scene's panels and
// below the ad prompts (depth 200).
#include "scenes/engine_scene.h"

#include "ads/ad_engine.h"
#include "ads/ad_prompts.h"
#include "menus/sound_controller.h"
#include "menus/velmora_engine.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "scenes/menu_build.h"
#include "scenes/rate_us_panels.h"
#include "scenes/ui_build.h"
#include "state/sound_clips.h"

namespace quorvik {
namespace {

using qv::GameObject;
using qv::Vec2;
using qv::World;
using namespace ui_build;

constexpr int kPromptDepth = 150;

GameObject& privacy_prompt(World& w, GameObject& root) {
    GameObject& p = node(w, root, "Panel_privacyPolicy", {0, 0}, false);
    GameObject& card = menu_build::dialog(w, p, {720, 460}, kPromptDepth);
    label(node(w, card, "title", {0, 175}), "PRIVACY POLICY", 40, {600, 56}, kPromptDepth + 2);
    label(node(w, card, "text", {0, 25}), menu_build::kPrivacyText, 26, {620, 220}, kPromptDepth + 2);
    ui_build::button(w, card, "accept_btn", {0, -165}, {240, 76}, "accept_btn", root, "accept_privacy",
                     kPromptDepth + 2);
    return p;
}

GameObject& exit_prompt(World& w, GameObject& root) {
    GameObject& p = node(w, root, "Panel_exitPrompt", {0, 0}, false);
    GameObject& card = menu_build::dialog(w, p, {560, 360}, kPromptDepth);
    label(node(w, card, "title", {0, 125}), "LEAVING ALREADY?", 40, {500, 56}, kPromptDepth + 2);
    label(node(w, card, "text", {0, 72}), "The vault will still be there.", 26, {500, 40}, kPromptDepth + 2);
    // A quieter button than the answers: rating is a detour, not a third way out.
    GameObject& rate = ui_build::button(w, card, "rate_btn", {0, 5}, {300, 52}, "keypad_key", root,
                                        "openrateUs_prompt", kPromptDepth + 2);
    label(node(w, rate, "lbl", {0, 0}), "RATE QUORVIK", 24, {280, 34}, kPromptDepth + 3);
    ui_build::button(w, card, "yes_btn", {-110, -80}, {180, 76}, "yes_btn", root, "exit_yes",
                     kPromptDepth + 2);
    ui_build::button(w, card, "no_btn", {110, -80}, {180, 76}, "no_btn", root, "exit_no", kPromptDepth + 2);
    return p;
}

// The surviving object and everything under it; built once per run.
void build_velmora(World& w) {
    GameObject& root = w.create("velmora_engine");
    root.set_layer(qv::kUiLayer);
    auto& engine = root.add_component<velmora_engine>();

    // The menu music plays from the start; velmora_engine keeps it at the stored volume.
    GameObject& sounds = w.create("SoundController", &root.transform());
    GameObject& bg = w.create("BG", &sounds.transform());
    auto& music = bg.add_component<qv::AudioSource>();
    music.clip = qv::ClipLibrary::find(clips::kMenuMusic);
    music.loop = true;
    music.playOnAwake = true;
    // The effects are played from the same object; level completion silences the background.
    ensure_sound_controller(w, &sounds).bgAudio = &music;

    engine.privacy_policy_prompt = &privacy_prompt(w, root);
    engine.Panel_exitPrompt = &exit_prompt(w, root);
    // The rate-us panel and its feedback prompt open over the exit prompt, and close with it.
    const RateUsPanels rate_us = build_rate_us_panels(w, root, root, kPromptDepth + 10);
    engine.Panel_rate_us = rate_us.rate_us;
    engine.rate_us_Feedback_prompt = rate_us.feedback;
}

bool velmora_exists(const World& w) {
    for (const auto& o : w.objects())
        if (!o->is_destroying() && o->get_component<velmora_engine>()) return true;
    return false;
}

}  // namespace

void build_engine_scene(World& world) {
    // What the start-up scene shows while it decides: the city and the game's name.
    GameObject& splash = world.create("splash");
    splash.set_layer(qv::kUiLayer);
    menu_build::backdrop(world, splash, 0);
    label(node(world, splash, "name", {0, 200}), "QUORVIK", 110, {900, 130}, 2).color = {1.0f, 0.84f, 0.30f,
                                                                                         1};

    if (!velmora_exists(world)) build_velmora(world);
    ensure_ad_engine(world);
}

}  // namespace quorvik
