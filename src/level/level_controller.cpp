/*
 * Prepares the gameplay scene for an attempt and then runs it by polling. start() looks up the
 * interface objects, hides what must not show yet, picks a lesson setup from the stored flags and
 * writes the level's time and money target. From then on update() runs its watchers every frame,
 * and they react to shared static flags, the name of the last pressed button and the text of
 * TimerLabel. Placing a level switches on the game state and HUD scripts and starts a timed
 * routine. hold() ties the steps together: start() clears it, a lesson or the black cover sets it,
 * and disable_base() clears it when the cover goes.
 */
#include "level/level_controller.h"

#include "ads/ad_engine.h"
#include "level/level_helpers.h"
#include "level/level_table.h"
#include "level/level_view.h"
#include "hazards/camera_movement.h"
#include "level/level_widgets.h"
#include "menus/load_levels.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/store/prefs.h"
#include "state/game_play_script.h"
#include "state/prefs_codec.h"

using namespace level_detail;

qv::Prefs& level_controller::prefs() const {
    return world().service<qv::Prefs>();
}

// Flags go through PrefsCodec for both reading and writing, unlike plain entries such as
// "Total_cash" and "musicVolume", so a flag must not be read straight from the prefs.
bool level_controller::stored_bool(std::string_view key) const {
    return PrefsCodec::LoadBool(prefs(), key);
}

// Only active objects are found, as the message says, so callers fetch a reference before they
// hide its object. A miss is logged and gives a null reference, which the caller keeps.
level_controller::ObjectRef level_controller::find_object(std::string_view name) const {
    qv::GameObject* go = world().find(name);
    if (!go) qv::log::error("level_controller: no active object \"{}\" in the scene", name);
    return go;
}

// A null parent gives null without a message, since find_object() has already logged a failed
// lookup; only a missing child of an existing parent is logged here.
level_controller::ObjectRef level_controller::find_child(const ObjectRef& parent,
                                                         std::string_view path) const {
    qv::GameObject* p = parent.get();
    if (!p) return nullptr;
    qv::GameObject* go = p->find_child(path);
    if (!go) qv::log::error("level_controller: \"{}\" has no child \"{}\"", p->name(), path);
    return go;
}

// ---------------------------------------------------------------- scene entry

void level_controller::start() {
    call_ads(&AdEngine::Hide_Ads);
    level_money_achieved = 0;
    once = true;
    ResetStatics();

    timer_icon = find_object("timer_icon");
    store_panel = find_object("store_panel");
    show(store_panel, false);
    Camera1 = find_object("Camera1");
    // Released before the setup steps below, because the control choice and level 1's lesson may
    // set it again; clearing it after them would let play run behind their panels.
    hold() = false;
    UI_root = find_object("UI Root");
    pauseBtn = find_object("pause_btn");

    total_money_bg = find_object("total_money_bg");
    level_ui::set_text(find_child(total_money_bg, "total_money").get(),
                       std::to_string(prefs().get_int("Total_cash")));
    show(total_money_bg, false);

    isKeyCollected_img = find_object("isKeyCollected_img");
    level_ui::set_animation(isKeyCollected_img.get(), false);
    startingBlackScreen = find_object("startingBlackScreen");
    show(startingBlackScreen, false);

    counter = find_object("counter");
    collider_tut = find_object("collider_tut");
    temp = 0;
    level_ui::set_text(counter.get(), "0");
    start_routine("counter_co");

    // The order matters: setup_tutorials() uses Panel_tutorial, powers and Panel_selectControl,
    // which setup_panels() looks up, and apply_level_details() at the end needs the TimerLabel
    // found by setup_hud_refs().
    setup_panels();
    setup_tutorials();
    setup_hud_refs();

    // The icons' x scale tells their state: 1 is muted (the joystick scheme), -1 sound (touch).
    settingPrompt = find_object("settingPrompt");
    show_setting_icons();
    music_slider = find_object("music_slider");
    level_ui::set_slider(music_slider.get(), prefs().get_float("musicVolume"));
    show(settingPrompt, false);

    apply_level_details(load_levels::current_mode);
}

void level_controller::setup_panels() {
    chkBtn = find_object("chkBtn");
    show(find_child(chkBtn, "Checkmark"), false);
    Panel_tutorial = find_object("Panel_tutorial");
    level_score = find_object("level_score");
    show(level_score, false);
    level_score_lbl = find_object("level_score_lbl");
    show(level_score_lbl, false);
    levelComplete_prompt = find_object("Panel_levelComplete");
    Panel_selectControl = find_object("Panel_selectControl");
    powers = find_object("powers");

    // The control choice is offered only where the stored setting asks for it, and the level start
    // always turns that setting off: the panel stays for scenes that show it by other means.
    GamePlayScript::isSelectionPrompt = false;
    PrefsCodec::StoreBool(prefs(), "isSelectionPrompt", false);
    bool ask = stored_bool("isSelectionPrompt");
    show(Panel_selectControl, ask);
    if (ask) hold() = true;
}

// At most one lesson applies, chosen by mode, level and that level's own stored flag. Level 1's
// lesson holds play at once behind its welcome card, while those of levels 2 and 3 let play run
// and leave their first card to a routine. In any other case the power tray and the lesson trigger
// are hidden.
void level_controller::setup_tutorials() {
    forget_lesson_signals();
    const bool mode1 = load_levels::current_mode == 1;
    const int level = load_levels::currentLevel;
    if (mode1 && level == 1 && stored_bool("isTutorial")) {
        show(pauseBtn, false);
        show(Panel_selectControl, false);
        hold() = true;
        show(find_child(Panel_tutorial, "tut_welcome"), true);
        show(collider_tut, true);
        show(powers, false);
    } else if (mode1 && level == 2 && stored_bool("isTutorial_level2")) {
        show(pauseBtn, false);
        show(powers, true);
        show(Panel_selectControl, false);
        start_routine("camera_power_tut_routine");
        show(collider_tut, false);
    } else if (mode1 && level == 3 && stored_bool("isTutorial_level3")) {
        show(pauseBtn, false);
        show(powers, true);
        show(Panel_selectControl, false);
        show(collider_tut, false);
        start_routine("noiseDect_tut_routine");
    } else {
        show(powers, false);
        show(collider_tut, false);
    }
    collider_tut_key = find_object("collider_tut_key");
    show(collider_tut_key, mode1 && level == 1 && stored_bool("isTutorial"));
}

void level_controller::setup_hud_refs() {
    TimerLabel = find_object("TimerLabel");
    moreBtn = find_object("more_btn");
    level_ui::set_animation(moreBtn.get(), false);
    Panel_pausePrompt = find_object("Panel_pausePrompt");
    show(Panel_pausePrompt, false);
    show(find_child(&game_object(), "bg_black"), false);

    // Buttons and stars are switched off one by one as well as the panel, so that showing the
    // panel later does not bring them all up with it.
    show(find_child(levelComplete_prompt, "btns/home_btn"), false);
    show(find_child(levelComplete_prompt, "btns/reload_btn"), false);
    show(find_child(levelComplete_prompt, "btns/nxt_btn"), false);
    for (const char* star : {"star1/star", "star2/star", "star3/star"})
        show(find_child(levelComplete_prompt, star), false);
    show(levelComplete_prompt, false);

    Panel_failPrompt = find_object("Panel_failPrompt");
    for (const char* part : {"Heart", "level_failed_lbl", "reload_btn", "home_btn"})
        show(find_child(Panel_failPrompt, part), false);
    show(Panel_failPrompt, false);
}

// A mode and level outside the table leave the label and the target as they were. The label must
// be written before place_level() enables the HUD script, which takes its countdown from that
// text.
void level_controller::apply_level_details(int mode) {
    LevelDetails details;
    if (!level_details(mode, load_levels::currentLevel, details)) return;
    level_ui::set_text(TimerLabel.get(), details.time);
    GamePlayScript::level_target = details.target;
}

// ---------------------------------------------------------------- every frame

void level_controller::update() {
    // Set again every frame while the choice panel is up, so clearing the hold has no lasting
    // effect until that panel is closed.
    if (shown(Panel_selectControl)) hold() = true;
    const bool power_lesson = stored_bool("isTutorial_level2") || stored_bool("isTutorial_level3");
    if (moreBtn) level_ui::set_collider(moreBtn.get(), !power_lesson);
    // A power lesson keeps the tray open with its button inert: the thief leaves the tray's strip
    // of the screen to it, as it does for a tray the player opened.
    if (power_lesson && shown(powers)) GamePlayScript::isMoreBtnActive = true;
    watch_back_key();
    watch_timer_icon();
    watch_key_icon();
    watch_lessons();
    watch_placement();
    watch_outcome();
}

// Over the pause panel, back closes one sub-panel, tried in the order store, settings, share
// prompt. With none of them open it does nothing: it does not resume the game.
void level_controller::watch_back_key() {
    auto* input = world().find_service<qv::Input>();
    if (!input || !input->back_pressed()) return;
    if (shown(Panel_pausePrompt)) {
        if (shown(store_panel))
            store_back_btn();
        else if (shown(settingPrompt))
            setting_cross_btn();
        else if (shown(FacebookShare_Prompt))
            cross_fbPrompt();
        return;
    }
    // Tutorials must be played through, and a finished attempt leaves only by its panel's buttons.
    if (stored_bool("isTutorial") || stored_bool("isTutorial_level2") || stored_bool("isTutorial_level3"))
        return;
    if (shown(levelComplete_prompt) || shown(Panel_failPrompt)) return;
    pause_btn();
}

void level_controller::watch_timer_icon() {
    if (!TimerLabel) return;
    int left = label_int(TimerLabel);
    // Animates only during the last ten seconds: a label of 11 leaves the icon still, 10 starts it
    // and 0 stops it again.
    level_ui::set_animation(timer_icon.get(), left >= 1 && left <= 10);
}

void level_controller::watch_key_icon() {
    if (!GamePlayScript::iskeyFound) return;
    // The flag is a one-time signal, cleared as it is read, so the icon is changed once per key
    // and not on every frame.
    GamePlayScript::iskeyFound = false;
    level_ui::set_animation(isKeyCollected_img.get(), true);
    level_ui::set_picture(isKeyCollected_img.get(), keyFound_img);
}

bool level_controller::start_tutorial_pending(int level) const {
    if (load_levels::current_mode != 1) return false;
    return (level == 1 && stored_bool("isTutorial")) || (level == 2 && stored_bool("isTutorial_level2")) ||
           (level == 3 && stored_bool("isTutorial_level3"));
}

void level_controller::watch_placement() {
    const std::string pressed = level_ui::last_button();
    // The button name is polled, not delivered as an event, so `once` keeps the same press from
    // placing another level on the next frame. Only start() sets it again, which allows one retry
    // or "next" placement per scene entry.
    if ((pressed == "reload_btn" || pressed == "nxt_btn") && once) {
        once = false;
        place_level();
        find_joystick();
        show(rightPad, false);
        show(rightJoy, false);
        if (pressed == "nxt_btn") {
            // Level 1's tutorial cannot follow a "next", so only levels 2 and 3 skip the intro here.
            const int level = load_levels::currentLevel;
            if (level != 1 && start_tutorial_pending(level)) {
                show_joystick();
                start_routine("start_levels");
            } else {
                show(startingBlackScreen, true);
                // Play stays held under the cover until disable_base() releases it 2.5 s later, so
                // the two must go together.
                hold() = true;
                start_routine("disable_base");
            }
        } else {
            // A retry has no cover and no hold: play goes on at once, and start_levels() only
            // removes the thief's base marker 2 s later.
            show_joystick();
            show(startingBlackScreen, false);
            hold() = false;
            start_routine("start_levels");
        }
    }
    if (load_levels::isLevelBtnPressed_mode1) {
        // Cleared before placing, so one press in the level list places one level.
        load_levels::isLevelBtnPressed_mode1 = false;
        place_level();
        find_joystick();
        show_joystick();
        if (!start_tutorial_pending(load_levels::currentLevel)) {
            start_routine("disable_base");
            hold() = true;
            show(startingBlackScreen, true);
            // The cover's animation is kept off here, and disable_base() turns it on after its
            // first second.
            level_ui::set_animation(startingBlackScreen.get(), false);
        } else {
            show_joystick();
            start_routine("start_levels");
        }
    }
}

// Neither flag is cleared here, so an outcome method is called again on each frame for as long as
// its condition holds. The time-out needs the label to read exactly "0" and is ignored once the
// level is completed.
void level_controller::watch_outcome() {
    const bool timed_out =
        TimerLabel && level_ui::text(TimerLabel.get()) == "0" && !GamePlayScript::islevelCompleted;
    if (GamePlayScript::isLevelOver || timed_out) levelFailed();
    // A capture and an exit reported in the same frame run both outcomes, failure first.
    if (GamePlayScript::islevelCompleted) levelCompleted();
}

// ---------------------------------------------------------------- placing the level

void level_controller::place_level() {
    const std::string mode = std::to_string(load_levels::current_mode);
    // Mode 2, level 7 gives "Mode2/mode2_lvl7"; the level templates must keep to this naming.
    const std::string path =
        "Mode" + mode + "/mode" + mode + "_lvl" + std::to_string(load_levels::currentLevel);
    current_loadedLevel = world().instantiate(path);
    // Comes after the level is instantiated, because it reads the LevelView on the level's root
    // and looks for the thief by tag.
    apply_level_view();
    qv::GameObject* root = UI_root.get();
    if (!root) return;
    // The game state loads and the HUD reads its countdown from "TimerLabel" when they start,
    // which is why both wait, switched off, until a level is in place.
    if (auto* state = root->get_component<GamePlayScript>()) state->set_enabled(true);
    for (auto& c : root->components())
        if (c->type().name() == "HUDScript") c->set_enabled(true);
}

void level_controller::apply_level_view() {
    qv::GameObject* camera = Camera1.get();
    auto* follow = camera ? camera->get_component<cameraMovement>() : nullptr;
    if (!follow) return;
    const qv::GameObject* level = current_loadedLevel.get();
    const LevelView* view = level ? level->get_component<LevelView>() : nullptr;
    // Written for every level, so one without a LevelView turns following off, whatever the
    // camera's setting was before.
    follow->canFollowPlayer = view && view->followCamera;
    if (!follow->canFollowPlayer) return;
    // Start over the thief: a level that opens without the black cover (a retry, a lesson) would
    // otherwise show the camera sweeping across it from the middle.
    if (qv::GameObject* thief = world().find_with_tag("Player")) {
        const qv::Vec3 at = thief->transform().position();
        const qv::Vec3 here = camera->transform().position();
        // Only x and z are taken from the thief; the camera keeps its own height. With the thief
        // at (4, 0, 7) and the camera at (0, 20, 0), it moves to (4, 20, 7).
        camera->transform().set_position(qv::Vec3(at.x, here.y, at.z));
    }
}

// The pad belongs to the placed level, so this must run after place_level() and before
// show_joystick(), which uses the two references found here.
void level_controller::find_joystick() {
    rightPad = world().find_with_tag("rightPad");
    rightJoy = world().find_with_tag("rightJoy");
    if (!rightPad || !rightJoy) qv::log::warn("level_controller: the level has no on-screen joystick");
}

void level_controller::show_joystick() {
    const bool joystick = stored_bool("isJoystick");
    show(rightPad, joystick);
    show(rightJoy, joystick);
}

void level_controller::hide_player_base() {
    qv::GameObject* thief = world().find_with_tag("Player");
    if (!thief) {
        qv::log::error("level_controller: no object tagged \"Player\" to start");
        return;
    }
    show(find_child(thief, "base"), false);
}

// ---------------------------------------------------------------- routines

qv::Routine level_controller::counter_co() {
    co_await qv::wait_seconds(1);
    ++temp;
    level_ui::set_text(counter.get(), std::to_string(temp));
    start_routine("counter_co");
}

qv::Routine level_controller::start_levels() {
    co_await qv::wait_seconds(2);
    hide_player_base();
}

qv::Routine level_controller::disable_base() {
    co_await qv::wait_seconds(1);
    level_ui::set_animation(startingBlackScreen.get(), true);
    co_await qv::wait_seconds(1.5);
    hide_player_base();
    show_joystick();
    show(startingBlackScreen, false);
    // Released last, so the thief cannot be played while the cover still hides the level. The
    // waits add up to 1 + 1.5 = 2.5 s.
    hold() = false;
}
