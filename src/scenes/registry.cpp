/*
 * Ties the game to the runtime at start-up and undoes its process-wide state for a fresh run.
 * Component types go into the type registry, scene builders go to the world under the names scenes
 * are known by, and a separate reset clears what outlives a world. The first and last take no
 * world, since types and statics belong to the process; scene registration needs one and applies
 * to that world alone.
 */
#include "scenes/registry.h"

#include "ads/ad_prompts.h"
#include "ads/ads_manager.h"
#include "hazards/laser_types.h"
#include "hazards/machine_gun.h"
#include "hazards/machine_types.h"
#include "hazards/prop_types.h"
#include "hazards/vision_types.h"
#include "level/attempt_record.h"
#include "level/level_controller.h"
#include "menus/load_levels.h"
#include "menus/menu_types.h"
#include "menus/rate_us_feedback.h"
#include "menus/store_script.h"
#include "platform/core/world.h"
#include "platform/audio/audio_source.h"
#include "platform/render/renderers.h"
#include "platform/physics/physics_types.h"
#include "platform/ui/btn_name.h"
#include "platform/ui/ui_types.h"
#include "powerups/powerup_types.h"
#include "scenes/demo_scene.h"
#include "scenes/engine_scene.h"
#include "scenes/home_scene.h"
#include "scenes/mode1_scene.h"
#include "state/game_play_script.h"
#include "state/sound_clips.h"
#include "menus/sound_controller.h"
#include "thief/player_manager.h"
#include "thief/thief_types.h"

namespace quorvik {

void register_game_types() {
    qv::register_render_types();
    qv::register_audio_types();
    qv::register_physics_types();
    qv::register_ui_types();
    register_sound_clips();
    qv::TypeRegistry::add<SoundController>();
    qv::TypeRegistry::add<GamePlayScript>();
    register_demo_types();
    register_thief_types();
    register_level_types();
    register_powerup_types();
    register_machine_types();
    register_laser_types();
    register_prop_types();
    register_vision_types();
    register_ad_prompt_types();
    register_menu_types();
    qv::TypeRegistry::add<store_script>();
    qv::TypeRegistry::add<rateUs_feedBack>();
}

// The builders are handed over uncalled, so registering creates no objects.
void register_scenes(qv::World& world) {
    world.scenes().register_scene("demo", build_demo_scene);
    world.scenes().register_scene("mode1", build_mode1_scene);
    world.scenes().register_scene("engine", build_engine_scene);
    world.scenes().register_scene("home", build_home_scene);
}

// Statics survive the world that used them, so replacing the world does not clear them;
// process-wide state added to the game needs a reset here, or one run's values leak into the next.
void reset_game_statics() {
    GamePlayScript::ResetStatics();
    level_controller::ResetStatics();
    load_levels::ResetStatics();
    reset_menu_statics();
    last_attempt = {};
    qv::ui::BtnName.clear();
    // Dropped together with the button name, so neither still refers to a click from the earlier
    // run.
    qv::ui::pressed_button = nullptr;
    PlayerManager::ResetStatics();
    MachineGun::isHit = false;
    reset_powerup_statics();
    reset_ad_prompt_statics();
    AdsManager::ResetStatics();
    rateUs_feedBack::FeedBack.clear();
}

}  // namespace quorvik
