/*
 * Boots a whole game for a test and drives it frame by frame. The constructor turns the options
 * into a GameSetup and shares one InputFeed with it. Pointer, back and text calls only queue
 * events on that feed, so a test must step before it sees their effect, while click and find_any
 * act on the world at once. Both waiting loops advance through step(). The static helpers need no
 * harness; they prepare the folders and level text a test passes in through Options.
 */
#include "support/harness.h"

#include "app/settings_files.h"
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <fstream>

namespace quorvik::test {

// Input the test asked for, applied at the next frame's input step (after the input service has
// opened the frame), exactly as a backend would feed it.
class InputFeed : public qv::System {
public:
    void push(std::function<void(qv::Input&)> event) { pending_.push_back(std::move(event)); }
    void pump(qv::World& world) override {
        qv::Input& input = world.service<qv::Input>();
        while (!pending_.empty()) {
            // The event runs before it is popped. An event that pushes another is fine: push_back
            // on a deque keeps references to its elements valid, and the new event runs in this
            // same pump.
            pending_.front()(input);
            pending_.pop_front();
        }
    }

private:
    std::deque<std::function<void(qv::Input&)>> pending_;
};

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) {
    GameSetup setup;
    setup.seed = options.seed;
    setup.asset_root = options.asset_root;
    if (options.prefs)
        setup.prefs = std::move(options.prefs);
    else if (!options.save.empty())
        setup.prefs = qv::Prefs::open(options.save);
    setup.script = std::move(options.script);
    // The shipped defaults only: a test never depends on the machine's own settings.
    setup.settings = load_settings({{std::filesystem::path(QV_CONFIG_DIR) / "quorvik.toml"}, nullptr});
    setup.settings.set("ads.server", "");  // no test reaches the ad configuration server by accident
    // Applied last, so a test's own value replaces both the shipped default and the cleared ad
    // server.
    for (auto& [key, value] : options.settings) setup.settings.set(key, value);
    // Fed where a backend feeds: right after the input service opens the frame, before the
    // widget kit and the game read it.
    feed_ = std::make_shared<InputFeed>();
    // The setup is moved into the game on the next line; feed_ keeps the harness's own handle for
    // queuing events.
    setup.input_feed = feed_;
    game_ = std::make_unique<Game>(std::move(setup));
}

Harness::~Harness() = default;

void Harness::step(int frames) { game_->world().step_frames(frames); }

// Adding 0.5 before the cast rounds to the nearest frame: 0.33 s gives 19.8, then 20.3, so 20
// frames instead of 19.
void Harness::run_seconds(double seconds) { step(static_cast<int>(seconds * 60 + 0.5)); }

bool Harness::run_until(const std::function<bool()>& done, int max_frames) {
    return frames_until(done, max_frames) >= 0;
}

int Harness::frames_until(const std::function<bool()>& done, int max_frames) {
    // Counting from 1 makes the result the number of frames stepped. `done` is not asked before
    // the first frame, so a condition that already holds still costs one frame; with max_frames 0
    // it is never asked and the result is -1.
    for (int i = 1; i <= max_frames; ++i) {
        step();
        if (done()) return i;
    }
    return -1;
}

void Harness::press(qv::Vec2 screen) {
    feed_->push([screen](qv::Input& in) { in.pointer_down(screen); });
}

void Harness::move(qv::Vec2 screen) {
    feed_->push([screen](qv::Input& in) { in.pointer_move(screen); });
}

void Harness::release() {
    // The position is read when the event runs, not when it is queued, so a move queued just
    // before decides where the release lands.
    feed_->push([](qv::Input& in) { in.pointer_up(in.pointer_position()); });
}

bool Harness::press_floor(float x, float z) {
    qv::Camera* camera = qv::Camera::main(world());
    if (!camera) return false;
    // Projected now, with the camera as it stands at this call, although the press lands in a
    // later frame. The point aimed at is 0.5 above y = 0.
    qv::Vec3 s = camera->world_to_screen(qv::Vec3(x, 0.5f, z));
    press(qv::Vec2(s.x, s.y));
    return true;
}

void Harness::back() {
    feed_->push([](qv::Input& in) { in.press_back(); });
}

void Harness::type(std::string_view text) {
    // The lambda owns a copy, since the caller's view may be gone by the time the event runs.
    feed_->push([t = std::string(text)](qv::Input& in) { in.type_text(t); });
}

bool Harness::click(std::string_view name_or_path) {
    qv::GameObject* target = find(name_or_path);
    return target && target->send_message("OnClick");
}

qv::GameObject* Harness::find_any(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& o : game_->world().objects()) {
        if (o->name() != head) continue;
        if (slash == std::string_view::npos) return o.get();
        // Several objects may share the head's name, so one without the rest of the path does not
        // end the search.
        if (qv::GameObject* below = o->find_child(path.substr(slash + 1))) return below;
    }
    return nullptr;
}

std::filesystem::path Harness::temp_dir(std::string_view name) {
    namespace fs = std::filesystem;
    const char* base = std::getenv("QV_TEST_TMP");
    std::string folder(name);
    // Outside a running test there is no test info and the folder is just `name`. Inside one,
    // "levels" in suite "P/Paths", test "Tap/0", becomes "levels.P_Paths.Tap_0".
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        folder += std::string(".") + test->test_suite_name() + "." + test->name();
        std::replace(folder.begin(), folder.end(), '/', '_');  // parameterised names hold slashes
    }
    fs::path dir = (base && *base ? fs::path(base) : fs::temp_directory_path() / "quorvik-tests") / folder;
    std::error_code ec;
    // A second call with the same name in the same test also lands here and empties the folder the
    // first one returned.
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir;
}

std::filesystem::path Harness::level_asset_root(std::string_view name, const std::string& level_json) {
    const auto root = temp_dir(name);
    std::filesystem::create_directories(root / "levels" / "Mode1");
    std::filesystem::copy(std::filesystem::path(QV_ASSET_DIR) / "templates", root / "templates",
                          std::filesystem::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the level is on disk before the
    // root is returned.
    std::ofstream(root / "levels" / "Mode1" / "mode1_lvl1.json") << level_json;
    return root;
}

// The last wall entry ends in a comma, so `children` must hold at least one entry and no trailing
// comma, or the text is not valid JSON. Wall centres lie half the floor plus half a wall's
// thickness out: 20/2 + 0.5/2 = 10.25 and 12/2 + 0.5/2 = 6.25.
std::string Harness::room_level(std::string_view children) {
    return std::string(R"({"name": "mode1_lvl1", "children": [
  {"template": "floor", "position": [0, -0.05, 0], "scale": [20, 0.1, 12]},
  {"template": "wall", "name": "wall_north", "position": [0, 0.5, 6.25], "scale": [21, 1, 0.5]},
  {"template": "wall", "name": "wall_south", "position": [0, 0.5, -6.25], "scale": [21, 1, 0.5]},
  {"template": "wall", "name": "wall_west", "position": [-10.25, 0.5, 0], "scale": [0.5, 1, 12]},
  {"template": "wall", "name": "wall_east", "position": [10.25, 0.5, 0], "scale": [0.5, 1, 12]},
)") + std::string(children) + "\n]}";
}

}  // namespace quorvik::test
