/*
 * Builds a scene for trying the store, scores, awards and rate-us panels without the home screen.
 * The buttons send named messages to "UI Root", whose components answer them: MetaDemo toggles the
 * store and passes scores and awards on to the achievements functions. Game state is loaded before
 * the store panel is built, because the store reads it.
 */
#include "scenes/meta_demo_scene.h"

#include "menus/achievements.h"
#include "menus/rate_us.h"
#include "menus/sound_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_root.h"
#include "scenes/rate_us_panels.h"
#include "scenes/store_panel.h"
#include "scenes/ui_build.h"
#include "state/game_play_script.h"

namespace quorvik {
namespace {

using namespace ui_build;

// The screen's own buttons, standing in for the home panel's.
class MetaDemo : public qv::Component {
  public:
    static constexpr const char* type_name = "MetaDemo";
    static void describe(qv::TypeBuilder<MetaDemo>& t) {
        // These names are the contract with the buttons: they must match the handler strings given
        // to menu_button and build_store_panel below.
        t.op("store_btn", &MetaDemo::store_btn)
            .op("store_back_btn", &MetaDemo::store_back_btn)
            .op("score_btn", &MetaDemo::score_btn)
            .op("achievement_btn", &MetaDemo::achievement_btn);
    }

    // As the level page does each time it starts.
    void start() override { achievements::chk_achievements(world(), achievements::inputs_now(0)); }
    void store_btn() { show_store(true); }
    void store_back_btn() { show_store(false); }
    void score_btn() { achievements::score_btn(world()); }
    void achievement_btn() { achievements::achievement_btn(world()); }

  private:
    void show_store(bool on) {
        // Looked up on each call, so no pointer is kept; without a store panel the click does
        // nothing.
        if (qv::GameObject* store = game_object().find_child("store_panel")) store->set_active(on);
    }
};

// Adds a 72-unit picture button near the bottom edge that messages `root`, with its caption
// centred 100 units to the right: a button at -540 has its caption at -440, clear of the next
// button at -300.
void menu_button(qv::World& w, qv::GameObject& root, const char* name, float x, const char* picture,
                 const char* handler, const char* caption) {
    qv::GameObject& b = node(w, root, name, {x, -318});
    sprite(b, picture, {72, 72}, 10);
    clickable(b, root, handler, {72, 72});
    label(node(w, root, std::string(name) + "_lbl", {x + 100, -318}), caption, 22, {120, 30}, 10);
}

}  // namespace

void build_meta_demo_scene(qv::World& world) {
    ensure_sound_controller(world);
    qv::GameObject& camera = world.create("Camera");
    camera.set_tag("MainCamera");
    camera.transform().set_position({0, 12, 0});
    camera.transform().set_euler_angles({90, 0, 0});
    camera.add_component<qv::Camera>();

    qv::GameObject& root = world.create("UI Root");
    root.add_component<qv::UiRoot>();
    // The stored defaults (1000 coins on a fresh save) are in place before the store reads them.
    root.add_component<GamePlayScript>().LoadGameState();
    root.add_component<MetaDemo>();
    menu_button(world, root, "store_btn", -540, "store_btn", "store_btn", "Store");
    menu_button(world, root, "score_btn", -300, "score_btn", "score_btn", "Scores");
    menu_button(world, root, "achivementBtn", -60, "achievement_btn", "achievement_btn", "Awards");
    // MetaDemo registers no such name, so another component on the root has to answer it; RateUs
    // joins the root below.
    menu_button(world, root, "rate_btn", 180, "rate_btn", "openrateUs_prompt", "Rate us");
    // Depth 60 puts the store over the buttons at 10, and the rate-us panels at 150 go over both.
    build_store_panel(world, root, {60, &root, "store_back_btn"});
    auto& rate = root.add_component<RateUs>();
    const RateUsPanels panels = build_rate_us_panels(world, root, root, 150);
    // RateUs gets its panels by pointer, so they have to be built first.
    rate.Panel_rate_us = panels.rate_us;
    rate.rate_us_Feedback_prompt = panels.feedback;
}

}  // namespace quorvik
