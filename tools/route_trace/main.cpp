// route-trace: plays a candidate route on a level headless and says where the thief was and what
// ended the attempt, for designing routes before recording them (docs/levels.md, "Making a route").
//   route-trace --level 1-4 --seed 1 --script try.txt [--every 0.5]
#include "app/game.h"
#include "app/script_runner.h"
#include "app/settings_files.h"
#include "hazards/cc_cam.h"
#include "hazards/machine_gun.h"
#include "hazards/moving_laser.h"
#include "hazards/police_path_manager.h"
#include "hazards/press_machine.h"
#include "hazards/rotary_laser.h"
#include "hazards/static_laser.h"
#include "level/attempt_record.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/store/prefs.h"
#include "platform/ui/label.h"
#include "state/game_play_script.h"
#include "state/prefs_codec.h"
#include "thief/player_manager.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// That is 24000 steps at 60 to the second, a stop for a route whose script never ends.
constexpr int kMaxFrames = 60 * 400;  // longer than any level's clock with every extra second bought

// Gives "?" when the timer or its label can't be found, so a trace line can still be printed.
std::string seconds_left(qv::World& world) {
    qv::GameObject* timer = world.find("TimerLabel");
    const qv::Label* label = timer ? timer->get_component<qv::Label>() : nullptr;
    return label ? label->text : "?";
}

// The hazard that says it caught the thief, or the deadly volume nearest to it.
std::string catcher(qv::World& world, qv::Vec3 thief) {
    // Hazards that recorded the catch themselves are asked first, since a flag is certain and
    // distance is only a guess.
    for (const auto& o : world.objects()) {
        const qv::GameObject& go = *o;
        // Cameras and officers' flashlights share this component, so the parent's name is added to
        // tell which one saw the thief.
        if (const auto* c = go.get_component<CcCam>(); c && c->playerCaught)
            return "seen by " + go.name() +
                   (go.transform().parent() ? " of " + go.transform().parent()->game_object().name() : "");
        if (const auto* m = go.get_component<MovingLaser>(); m && m->playerCaught)
            return "the beam of moving laser " + go.name();
        if (const auto* r = go.get_component<RotaryLaser>(); r && r->playerCaught)
            return "the beam of " + go.name();
        if (const auto* p = go.get_component<PressMachine>(); p && p->playerCaught)
            return "crushed by press " + go.name();
    }
    // The flag is shared by all guns, so the one that fired can't be named.
    if (MachineGun::isHit) return "shot by a machine gun";
    // This text survives only when the world holds no object with one of the tags below. Otherwise
    // the nearest one is named however far away it is, so the printed distance shows whether it is
    // a likely cause.
    std::string nearest = "nothing near: the clock ran out?";
    float best = std::numeric_limits<float>::max();
    for (const auto& o : world.objects()) {
        const qv::GameObject& go = *o;
        for (const char* tag : {"staticLaser", "police", "pressWing", "circleDetector"}) {
            if (!go.compare_tag(tag)) continue;
            // Measured between object positions, not to the collider's edge: the thief can be
            // inside a large zone and still be some units from its centre.
            const float d = glm::length(go.transform().position() - thief);
            if (d < best)
                best = d,
                nearest = std::string(tag) + " \"" + go.name() + "\" at " + std::to_string(d) + " units";
        }
    }
    return nearest;
}

// What the timed hazards are doing: presses shut or open, static lasers lit or dark, turning lasers'
// yaws, sliding lasers and officers where.
std::string hazard_states(qv::World& world) {
    // Each entry starts with its own space, so the result can follow the clock directly and adds
    // nothing when no hazard is listed.
    std::string out;
    for (const auto& o : world.objects()) {
        const qv::GameObject& go = *o;
        if (!go.active_in_hierarchy()) continue;
        if (const auto* p = go.get_component<PressMachine>())
            out += " " + go.name() + (p->isClosing ? ":shut" : ":open");
        if (const auto* l = go.get_component<StaticLaser>()) {
            const qv::GameObject* ray = l->laserRay.get();
            const auto* c = ray ? ray->get_component<qv::Collider>() : nullptr;
            // Being switched off comes before the blink state. Otherwise the ray's collider
            // decides, and a laser without a ray or collider reads as dark.
            out += " " + go.name() + (l->isOff ? ":off" : c && c->enabled() ? ":lit" : ":dark");
        }
        // The name test leaves out flashlights, which carry the same component.
        if (go.get_component<CcCam>() && go.name() == "ccCamMain") {
            // The compass heading the camera looks along (it looks along its own +x).
            char buf[64];
            // The remainder brings the heading back into one turn: a yaw of 300 gives 390, printed
            // as 30.
            std::snprintf(buf, sizeof buf, ":looks%.0f", std::fmod(go.transform().euler_angles().y + 90, 360.0f));
            out += " camera" + std::string(buf);
        }
        if (go.get_component<RotaryLaser>()) {
            char buf[64];
            std::snprintf(buf, sizeof buf, ":%.0fdeg", go.transform().euler_angles().y);
            out += " " + go.name() + buf;
        }
        if (go.get_component<PolicePathManager>() || go.get_component<MovingLaser>()) {
            const qv::Vec3 at = go.transform().position();
            char buf[64];
            std::snprintf(buf, sizeof buf, "(%.1f,%.1f)", at.x, at.z);
            out += " " + go.name() + buf;
        }
    }
    return out;
}

}  // namespace

// Sets up a game with the route as its script, steps it frame by frame, and prints the thief's
// position at intervals and the attempt's result once. A run returns 0 only for a win with three
// stars and 1 for any other ending; a bad level name, an unreadable route or a level that can't be
// placed returns 2.
int main(int argc, char** argv) {
    CLI::App app{"Plays a route on a level headless and traces the thief"};
    std::string level = "1-1", script_file;
    uint64_t seed = 1;
    double every = 1.0;
    bool hazards = false, lesson = false;
    app.add_option("--level", level, "MODE-LEVEL")->required();
    app.add_option("--script", script_file, "The route to try")->required()->check(CLI::ExistingFile);
    app.add_option("--seed", seed, "The seed (the recorded routes name theirs)");
    app.add_option("--every", every, "Seconds between trace lines")->check(CLI::PositiveNumber);
    app.add_flag("--hazards", hazards, "Add to each line what the presses, lasers and officers are doing");
    app.add_flag("--lesson", lesson, "Play the level with its lesson, as on a fresh save");
    CLI11_PARSE(app, argc, argv);
    qv::log::set_console_level("off");

    int mode = 0, number = 0;
    // Both numbers must be read here; whether such a level exists is left to start_level. The
    // comma expression prints the message and then returns 2.
    if (std::sscanf(level.c_str(), "%d-%d", &mode, &number) != 2)
        return std::fprintf(stderr, "route-trace: --level MODE-LEVEL\n"), 2;
    std::ifstream in(script_file);
    std::stringstream text;
    text << in.rdbuf();
    quorvik::GameSetup setup;
    std::string error;
    qv::Script script;
    if (!qv::parse_script(text.str(), script, error))
        return std::fprintf(stderr, "route-trace: %s: %s\n", script_file.c_str(), error.c_str()), 2;
    // Everything in the setup must be in place before it is moved into the game below.
    setup.script = std::move(script);
    setup.seed = seed;
    // Preferences kept in memory start each run from the same state and leave the player's own
    // save alone.
    setup.prefs = qv::Prefs::in_memory();
    // Storing false marks the lessons as done. With --lesson the keys stay unset, as they are on a
    // fresh save.
    if (!lesson)
        for (const char* key : {"isTutorial", "isTutorial_level2", "isTutorial_level3"})
            PrefsCodec::StoreBool(*setup.prefs, key, false);
    setup.settings =
        quorvik::load_settings({{std::filesystem::path(QV_CONFIG_DIR) / "quorvik.toml"}, nullptr});
    setup.settings.set("ads.server", "");
    quorvik::Game game(std::move(setup));
    if (!game.start_level(mode, number))
        return std::fprintf(stderr, "route-trace: level %s cannot be placed\n", level.c_str()), 2;

    // Rounds seconds to whole frames: 0.5 becomes 30. A tiny value such as 0.001 would round to 0
    // and break the remainder below, so at least one frame is used.
    const int period = std::max(1, static_cast<int>(every * 60 + 0.5));
    qv::World& world = game.world();
    bool reported = false;
    // Counting from 1 makes frame / 60 the time after the step. The loop follows the script, not
    // the attempt, so trace lines can go on after a win or a loss.
    for (int frame = 1; frame <= kMaxFrames && !game.script()->ended(); ++frame) {
        game.step();
        // Looked up again after every step, so no pointer is kept across frames; with no thief in
        // the world the position reads as the origin.
        qv::GameObject* thief = world.find_with_tag("Player");
        const qv::Vec3 p = thief ? thief->transform().position() : qv::Vec3(0);
        // The string from hazard_states is a temporary that lives until the printf call has
        // finished, so passing its c_str() is valid.
        if (frame % period == 0)
            std::printf("t=%6.2f thief (%7.2f, %7.2f) money %4d key %d hacks %d clock %s%s\n", frame / 60.0,
                        p.x, p.z, GamePlayScript::currentGamePlayMoney, PlayerManager::totalKeyFound,
                        PlayerManager::keyFoundForLaser, seconds_left(world).c_str(),
                        hazards ? hazard_states(world).c_str() : "");
        // The outcome stays set once the attempt has ended; without the flag the result would be
        // printed again on each later frame.
        if (!reported && last_attempt.outcome != AttemptRecord::Outcome::None) {
            reported = true;
            if (last_attempt.outcome == AttemptRecord::Outcome::Failed)
                std::printf("t=%6.2f FAILED at (%.2f, %.2f): %s\n", frame / 60.0, p.x, p.z,
                            catcher(world, p).c_str());
            else
                std::printf("t=%6.2f COMPLETED: %d s left, money %d of %d, score %d, %d star(s)\n",
                            frame / 60.0, last_attempt.seconds_left, last_attempt.money,
                            GamePlayScript::level_target, last_attempt.score, last_attempt.stars);
        }
    }
    // Reached when the script ends, or the frame limit runs out, before the attempt is won or
    // lost.
    if (!reported)
        std::printf("the route ended with the attempt still running, clock %s\n",
                    seconds_left(world).c_str());
    // An attempt still running has no completed outcome, so it returns 1 like a failure or a win
    // with fewer stars.
    return last_attempt.outcome == AttemptRecord::Outcome::Completed && last_attempt.stars == 3 ? 0 : 1;
}
