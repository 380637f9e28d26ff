// The gameplay scene "mode1" booted through the harness on tiny levels of our own (a thief with its
// base marker and the two joystick objects), with the ad engine and a stand-in "home" scene.
// Outcomes are driven the way the thief and the HUD drive them: by flags and the timer label.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "ads/ad_engine.h"
#include "level/level_controller.h"
#include "level/level_widgets.h"
#include "menus/load_levels.h"
#include "platform/audio/audio_system.h"
#include "platform/core/world.h"
#include "platform/services/games_service.h"
#include "platform/ui/btn_name.h"
#include "scenes/mode1_scene.h"
#include "state/game_play_script.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace level_test {

using quorvik::test::Harness;

class LevelFixture : public ::testing::Test {
  public:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("level_") + info->test_suite_name() + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        assets_ = Harness::temp_dir(name);
        Harness::Options options;
        options.asset_root = assets_;
        h_ = std::make_unique<Harness>(std::move(options));
        qv::ui::BtnName.clear();  // a fresh process has pressed nothing yet
        // A player past the tutorials, unless a test says otherwise.
        quorvik::mark_lessons_done(prefs());
        ensure_ad_engine(world());
        world().scenes().register_scene("home", [this](qv::World& w) {
            ++home_loads;
            w.create("home_stand_in");
        });
        world().scenes().register_scene("mode1", [this](qv::World& w) {
            ++mode1_builds;
            quorvik::build_mode1_scene(w);
        });
    }

    Harness& h() { return *h_; }
    qv::World& world() { return h_->world(); }
    qv::Prefs& prefs() { return h_->prefs(); }
    AdEngine& ads() { return *AdEngine::instance.get(); }
    level_controller* controller() {
        qv::GameObject* root = h_->find_any("UI Root");
        return root ? root->get_component<level_controller>() : nullptr;
    }
    qv::GameObject* obj(std::string_view path) { return h_->find_any(path); }
    bool shown(std::string_view path) {
        qv::GameObject* go = obj(path);
        return go && go->active_in_hierarchy();
    }
    std::string text(std::string_view path) { return level_ui::text(obj(path)); }
    void set_text(std::string_view path, std::string_view t) { level_ui::set_text(obj(path), t); }
    bool hold() const { return GamePlayScript::levelCompleted_stop_movement; }
    int heard(const char* clip) { return world().service<qv::AudioSystem>().heard(clip); }

    /// Chooses the level as the level page does, then runs the frame that places it and the one in
    /// which the game state loads (which clears the per-attempt money and flags).
    void start(int mode, int level) {
        write_level(mode, level);
        write_level(mode, level + 1);  // where "next" leads
        ASSERT_TRUE(h_->game().start_level(mode, level));
        h_->step(2);
        quiet_hud();
    }

    /// The countdown is driven by the tests here, so the HUD's own is switched off once it has started.
    void quiet_hud() {
        if (qv::GameObject* root = obj("UI Root"))
            for (auto& c : root->components())
                if (c->type().name() == "HUDScript") c->set_enabled(false);
    }

    /// Reports the exit as the thief does, with what the HUD and the pick-ups have counted.
    void complete(int seconds_left, int money, int extra_time_uses = 0) {
        set_text("TimerLabel", std::to_string(seconds_left));
        GamePlayScript::currentGamePlayMoney = money;
        GamePlayScript::noOfTimePowerCollected = extra_time_uses;
        GamePlayScript::islevelCompleted = true;
        h_->step();
    }

    /// Runs the completion panel until its buttons take clicks; false if they never do.
    bool run_until_buttons_live() {
        const char* next = "Panel_levelComplete/btns/nxt_btn";
        return h_->run_until([this, next] { return shown(next) && level_ui::collider_on(obj(next)); }, 600);
    }

    /// Steps until the gameplay scene has been built again (a retry or a next level).
    bool run_until_rebuilt() {
        int before = mode1_builds;
        return h_->run_until([&] { return mode1_builds > before; }, 300);
    }

    int home_loads = 0;
    int mode1_builds = 0;

  private:
    // A level of our own: a thief with its base marker, and the on-screen joystick.
    void write_level(int mode, int level) {
        const std::string m = std::to_string(mode), l = std::to_string(level);
        auto dir = assets_ / "levels" / ("Mode" + m);
        std::filesystem::create_directories(dir);
        std::ofstream out(dir / ("mode" + m + "_lvl" + l + ".json"));
        out << R"({"name": "level_m)" << m << "_l" << l << R"(", "children": [
            {"name": "_Player", "tag": "Player", "position": [0, 0.5, 0], "children": [{"name": "base"}]},
            {"name": "pad", "tag": "rightPad"},
            {"name": "joy", "tag": "rightJoy"}]})";
    }

    std::filesystem::path assets_;
    std::unique_ptr<Harness> h_;
};

}  // namespace level_test
