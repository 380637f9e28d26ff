/*
 * Builds a level in a headless game and collects every broken rule as a fault, so one run can list
 * many. check_level() first settles the path, the table entry and the file, and stops at the first
 * failure because nothing can be built without them. The built level is then walked once into
 * lists, its solids are drawn on a floor grid, and the single checks read the lists and the grid.
 * At the end a second game plays the level's start to see what the display hides. Object pointers
 * are borrowed from the first game, so they must not be used once it is gone.
 */
#include "level_check.h"

#include "checker_game.h"
#include "floor_grid.h"
#include "footprint.h"
#include "safe_start.h"
#include "app/game.h"
#include "app/settings_files.h"
#include "hazards/closed_door_change_to_open.h"
#include "hazards/door_gate.h"
#include "hazards/money_found.h"
#include "hazards/static_laser.h"
#include "level/display_clear.h"
#include "level/lesson_objects.h"
#include "level/level_table.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/templates.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/store/prefs.h"
#include "platform/ui/button_check.h"

#include <algorithm>
#include <charconv>
#include <spdlog/fmt/fmt.h>

namespace quorvik::level_check {
namespace {

// Used both to grow solid things on the grid and as the distance at which the thief's body touches
// something.
constexpr float kThiefRadius = 0.3f;
// The gameplay scene's panels (pause, outcome, lessons) start at this depth; below it is the display.
constexpr int kPanelDepth = 30;
// The heights the thief's body spans: anything solid reaching into them stops it.
constexpr float kBodyLow = 0.02f, kBodyHigh = 0.98f;
// View rays leave at the thief's height; what spans it stops them.
constexpr float kRayHeight = 0.5f;

// Visits an object before its children and does not ask whether it is active; callers that care
// test that themselves. `f` is handed down by reference, so what it gathers survives the
// recursion.
template <typename F>
void each_object(qv::GameObject& go, F&& f) {
    f(go);
    for (qv::Transform* child : go.transform().children()) each_object(child->game_object(), f);
}

// Leaves out the root's own name: B under A under the root is "A/B". The root itself gives its
// name, so the result is not empty for it.
std::string path_of(const qv::GameObject& go, const qv::GameObject& root) {
    if (&go == &root) return go.name();
    std::string path = go.name();
    for (const qv::Transform* t = go.transform().parent(); t && &t->game_object() != &root; t = t->parent())
        path = t->game_object().name() + "/" + path;
    return path;
}

bool below(const qv::GameObject& go, const qv::GameObject& top) {
    return go.transform().is_child_of(top.transform());
}

// The second number is world z, since these are floor points.
std::string at(qv::Vec2 p) {
    return fmt::format("({:.2f}, {:.2f})", p.x, p.y);
}

// What the rules look at, gathered in one walk over the built level.
struct Found {
    // Borrowed pointers. One object may stand in several lists.
    std::vector<qv::GameObject*> thieves, keys, exits, money, terminals, floors, doors, gates, lasers;
};

Found gather(qv::GameObject& root) {
    Found f;
    each_object(root, [&f](qv::GameObject& go) {
        if (go.compare_tag("Player")) f.thieves.push_back(&go);
        if (go.compare_tag("key")) f.keys.push_back(&go);
        if (go.compare_tag("exitdoor")) f.exits.push_back(&go);
        if (go.compare_tag("ComputerHack")) f.terminals.push_back(&go);
        if (go.compare_tag("floor")) f.floors.push_back(&go);
        if (go.get_component<money_found>()) f.money.push_back(&go);
        if (go.get_component<door_gate>()) f.gates.push_back(&go);
        if (go.get_component<StaticLaser>()) f.lasers.push_back(&go);
        // The exit is kept out of the doors. Otherwise it would be marked as something that opens
        // with the key, and the thief could walk through it on the grid.
        if (go.get_component<ClosedDoorChangeToOpen>() && !go.compare_tag("exitdoor")) f.doors.push_back(&go);
    });
    return f;
}

// One level being checked: its faults so far, and how to name its objects in them.
class Check {
  public:
    // `root` is null while the level is not built; root() may then not be called.
    Check(std::string file, qv::GameObject* root) : file_(std::move(file)), root_(root) {}

    // Without an object the fault names the root, and without a root it names nothing.
    void fault(const qv::GameObject* go, const char* rule, std::string detail) {
        const std::string object = go && root_ ? path_of(*go, *root_) : root_ ? root_->name() : "";
        faults_.push_back({file_, object, rule, std::move(detail)});
    }
    // For objects already known by name, or a level path that has no object yet.
    void fault(const std::string& object, const char* rule, std::string detail) {
        faults_.push_back({file_, object, rule, std::move(detail)});
    }
    qv::GameObject& root() { return *root_; }
    std::vector<LevelFault>& faults() { return faults_; }

  private:
    std::string file_;
    qv::GameObject* root_;
    std::vector<LevelFault> faults_;
};

void check_counts(Check& c, const Found& f) {
    // The marker is looked for only when there is exactly one thief, as otherwise it is unclear
    // which one to ask.
    if (f.thieves.size() != 1)
        c.fault(nullptr, rule::kOneThief,
                fmt::format("{} objects are tagged \"Player\"; a level holds one thief", f.thieves.size()));
    else if (!f.thieves.front()->find_child("base"))
        c.fault(f.thieves.front(), rule::kOneThief,
                "the thief has no child \"base\", the marker the intro hides");
    if (f.keys.size() != 1)
        c.fault(nullptr, rule::kOneKey,
                fmt::format("{} keys; the exit opens only for a thief with a key, so a level holds one",
                            f.keys.size()));
    if (f.exits.size() != 1)
        c.fault(nullptr, rule::kOneExit, fmt::format("{} objects are tagged \"exitdoor\"", f.exits.size()));
    for (qv::GameObject* exit : f.exits)
        for (const qv::Collider* col : exit->get_components<qv::Collider>())
            if (col->is_trigger())
                c.fault(exit, rule::kOneExit,
                        "the exit is a trigger: it would leave the level for the scene \"Menu\", key or not");
}

void check_money(Check& c, const Found& f, int mode, int level) {
    // Wider than a single value, so adding many bundles cannot overflow.
    int64_t total = 0;
    for (qv::GameObject* bundle : f.money) {
        int32_t value = 0;
        if (!money_value(bundle->name(), value))
            c.fault(bundle, rule::kMoney,
                    "a bundle's name must carry its value after the first \"_\" (money_50)");
        total += value;
    }
    LevelDetails details;
    level_details(mode, level, details);  // a level outside the table never gets this far
    // Both directions are faults: bundles of 50, 50 and 100 against a target of 250 fail, and so
    // they do against 150.
    if (total != details.target)
        c.fault(nullptr, rule::kMoney,
                fmt::format("the bundles hold {}, the level's target is {}: three stars need every bundle, "
                            "and exactly the target",
                            total, details.target));
}

// The floor with its walls, doors and view-stopping things marked.
FloorGrid build_grid(const Found& f, qv::GameObject& root) {
    // Starts reversed, so the first floor sets both corners.
    qv::Vec2 lo(1e9f), hi(-1e9f);
    std::vector<Footprint> floors;
    for (qv::GameObject* floor : f.floors) {
        // A floor's extent comes from its transform, as a unit box: scale (10, 1, 6) covers 10 by
        // 6. Its collider is not asked.
        floors.push_back(box_footprint(floor->transform(), qv::Vec3(0), qv::Vec3(1)));
        qv::Vec2 a, b;
        floors.back().bounds(a, b);
        lo = glm::min(lo, a), hi = glm::max(hi, b);
    }
    // A small grid without any floor cell lets the later checks run; no start is walkable on it.
    if (floors.empty()) lo = qv::Vec2(-1), hi = qv::Vec2(1);
    // The border keeps things just outside the floor on the grid, where they can still stop a view
    // ray.
    FloorGrid grid(lo - 1.0f, hi + 1.0f);
    for (const Footprint& floor : floors) grid.mark(floor, 0, FloorGrid::kFloor);

    const qv::GameObject* thief = f.thieves.size() == 1 ? f.thieves.front() : nullptr;
    each_object(root, [&](qv::GameObject& go) {
        if (!go.active_in_hierarchy() || go.layer() == qv::kUiLayer) return;
        // The thief's own colliders would mark the cells it starts on as wall, and no search could
        // begin.
        if (thief && below(go, *thief)) return;
        const bool door = std::any_of(f.doors.begin(), f.doors.end(), [&](auto* d) { return &go == d; });
        // A gate turns aside when pushed and a bundle is taken on touch: neither stops the thief.
        const bool passable =
            go.get_component<money_found>() ||
            std::any_of(f.gates.begin(), f.gates.end(), [&](auto* g) { return below(go, *g); });
        for (const qv::Collider* col : go.get_components<qv::Collider>()) {
            std::optional<Footprint> fp = footprint_of(*col);
            if (!fp) continue;
            // Triggers count here, as only the layer and the height matter. A box from 0 to 0.4
            // lets the view pass at 0.5 and yet stops the body below.
            if (col->enabled() && go.layer() != qv::kIgnoreRaycastLayer &&
                fp->spans(kRayHeight - 0.01f, kRayHeight + 0.01f))
                grid.mark(*fp, 0, FloorGrid::kOpaque);
            if (col->is_trigger() || !col->enabled() || passable || !fp->spans(kBodyLow, kBodyHigh)) continue;
            // Growing solids by the thief's radius lets the search treat the thief as a point. A
            // gap of 0.5 between two walls closes, because no point in it is 0.3 from both.
            grid.mark(*fp, kThiefRadius, door ? FloorGrid::kDoor : FloorGrid::kWall);
        }
    });
    return grid;
}

// Takes the first collider that has an edge, passing over planes; whether it is enabled is not
// asked.
std::optional<Footprint> first_footprint(const qv::GameObject& go) {
    for (const qv::Collider* col : go.get_components<qv::Collider>())
        if (auto fp = footprint_of(*col)) return fp;
    return std::nullopt;
}

void check_reach(Check& c, const Found& f, const FloorGrid& grid) {
    if (f.floors.empty())
        c.fault(nullptr, rule::kReachable, "no object tagged \"floor\": the thief has nothing to walk on");
    // Without a single thief there is no start to search from, and check_counts() has already
    // named that fault.
    if (f.thieves.size() != 1) return;
    const qv::Vec2 start = on_floor(f.thieves.front()->transform().position());
    // The first search keeps doors shut, since the key has to be reached before any of them opens.
    const std::vector<uint8_t> closed = grid.reach(start, false);
    if (closed.empty()) {
        c.fault(f.thieves.front(), rule::kReachable,
                "the thief starts at " + at(start) +
                    ", where it cannot stand: off the floor or inside something solid");
        return;
    }
    // A door opens for a thief with the key, so once the key can be reached the doors count as open.
    bool key_reached = false;
    for (qv::GameObject* key : f.keys) {
        const auto fp = first_footprint(*key);
        // A key without a usable collider counts as out of reach. The exit, bundles and terminals
        // below are passed over in that case.
        key_reached = fp && grid.touches(closed, *fp, kThiefRadius);
        if (!key_reached)
            c.fault(key, rule::kReachable, "the key cannot be reached from the thief's start " + at(start));
    }
    // The second search runs only where it can differ. If the key is out of reach, the doors stay
    // shut and whatever lies behind them is reported too.
    const std::vector<uint8_t> open = key_reached && !f.doors.empty() ? grid.reach(start, true) : closed;
    // Cells nearer than 0.3 to something solid are not walkable, so the closest free centre may be
    // up to a cell further out: 0.3 + 0.1 = 0.4 on a fine grid.
    const float beside = kThiefRadius + grid.cell();  // next to something solid, as close as the thief gets
    for (qv::GameObject* exit : f.exits)
        if (const auto fp = first_footprint(*exit); fp && !grid.touches(open, *fp, beside))
            c.fault(exit, rule::kReachable,
                    "the exit cannot be reached from the thief's start " + at(start) + ", doors open or not");
    // Bundles do not block the grid, so the thief's own radius is enough.
    for (qv::GameObject* bundle : f.money)
        if (const auto fp = first_footprint(*bundle); fp && !grid.touches(open, *fp, kThiefRadius))
            c.fault(bundle, rule::kReachable, "this bundle cannot be reached, so three stars cannot be won");
    // Terminals matter only if some laser waits for them; otherwise one out of reach is no fault.
    // gather() put just objects with a StaticLaser in the list, so the component is there.
    const bool hacks_needed = std::any_of(f.lasers.begin(), f.lasers.end(), [](qv::GameObject* l) {
        return l->get_component<StaticLaser>()->requireKeyToShutdown;
    });
    if (hacks_needed)
        for (qv::GameObject* terminal : f.terminals)
            if (const auto fp = first_footprint(*terminal); fp && !grid.touches(open, *fp, beside))
                c.fault(terminal, rule::kReachable,
                        "this terminal cannot be reached, so the lasers it shuts down stay on");
}

void check_start(Check& c, const Found& f, const FloorGrid& grid) {
    if (f.thieves.size() != 1) return;
    const qv::Vec2 start = on_floor(f.thieves.front()->transform().position());
    // The threats are worked out from the same grid, so the solids marked for the search also
    // count here.
    for (const Threat& t : threats_to(c.root(), grid, start)) c.fault(t.object, rule::kSafeStart, t.why);
}

void check_lessons(Check& c, int mode, int level) {
    for (const std::string& name : lesson_objects_needed(mode, level)) {
        bool present = false;
        // Searches the whole level by name. An inactive object does not count, but one active
        // object of that name is enough.
        each_object(c.root(), [&](qv::GameObject& go) {
            present = present || (go.name() == name && go.active_in_hierarchy());
        });
        if (!present)
            c.fault(nullptr, rule::kLessons,
                    fmt::format("no active object \"{}\": the lessons of level {}-{} look for it", name, mode,
                                level));
    }
}

void check_buttons(Check& c) {
    // The messages name objects from the level's root; faults name them from below it.
    const std::string prefix = c.root().name() + "/";
    auto local = [&prefix](std::string path) {
        // rfind from position 0 tests for the prefix at the start only: under a root "Level",
        // "Level/Panel/Ok" becomes "Panel/Ok". Other paths, the root's own name among them, stay
        // as they are.
        return path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
    };
    // Taken by value because both names are shortened before describe() writes them into the text.
    for (qv::DeadMessage dead : qv::find_dead_messages(c.root())) {
        dead.sender = local(dead.sender);
        dead.receiver = local(dead.receiver);
        c.fault(dead.sender, rule::kButtons, qv::describe(dead));
    }
}

void check_terminals(Check& c, const Found& f) {
    // Signed, to compare with the laser's own count.
    const int terminals = static_cast<int>(f.terminals.size());
    for (qv::GameObject* go : f.lasers) {
        const StaticLaser* laser = go->get_component<StaticLaser>();
        // A laser asking for 3 terminals in a level with 2 could not be shut down. Lasers without
        // that demand are left alone.
        if (laser->requireKeyToShutdown && laser->howManyKeyRequired > terminals)
            c.fault(go, rule::kTerminals,
                    fmt::format("it shuts down after {} hacked terminals, but the level holds {}",
                                laser->howManyKeyRequired, terminals));
    }
}

// The refusal the template loader logged, without the part that repeats the path.
std::string refusal(const qv::log::Capture& log) {
    // The 9 is the length of "refused: ", so "x refused: no such tag" gives "no such tag".
    for (const std::string& line : log.lines())
        if (const size_t at = line.find("refused: "); at != std::string::npos) return line.substr(at + 9);
    const auto lines = log.lines();
    // Without such a line the last one logged has to explain the failure, and with an empty log a
    // fixed sentence does.
    return lines.empty() ? "it could not be built" : lines.back();
}

// A file as the messages name it: from the working folder when it lies below it.
std::string display(const std::filesystem::path& file) {
    // Errors go into `ec` instead of being thrown, so a path that cannot be made relative is shown
    // in full.
    std::error_code ec;
    const std::filesystem::path rel = std::filesystem::relative(file, std::filesystem::current_path(ec), ec);
    if (ec || rel.empty() || *rel.begin() == "..") return file.generic_string();
    return rel.generic_string();
}

}  // namespace

std::unique_ptr<Game> checker_game(const CheckOptions& options) {
    GameSetup setup;
    // Every game starts from an empty save and leaves nothing behind for the next check.
    setup.prefs = qv::Prefs::in_memory();
    setup.asset_root = options.asset_root;
    setup.settings = load_settings({{std::filesystem::path(QV_CONFIG_DIR) / "quorvik.toml"}, nullptr});
    // Set after loading, so a server named in the settings file is overridden.
    setup.settings.set("ads.server", "");  // checking a level never reaches the network
    return std::make_unique<Game>(std::move(setup));
}

namespace {

// Plays the level's start in the gameplay scene, on the reference screen and on the smallest, and
// reports every hazard or exit the display would hide there.
void check_in_view(const std::string& file, int mode, int level, const CheckOptions& options,
                   std::vector<LevelFault>& faults) {
    std::unique_ptr<Game> game = checker_game(options);
    // A level that does not start here adds no fault.
    if (!game->start_level(mode, level)) return;
    for (const auto& [w, h] : {std::pair(1280, 720), std::pair(800, 480)}) {
        // The size must be set before step(), which lays the scene out for it. Both sizes run in
        // one game, so the second look comes a step later.
        game->input().set_screen_size(w, h);
        game->step();  // placed, framed and laid out for this screen
        for (const HiddenHazard& hidden : hidden_hazards(game->world(), kPanelDepth))
            faults.push_back({file, hidden.object, rule::kInView,
                              fmt::format("at the level's start on a {}x{} window it is {}", w, h, hidden.cause)});
    }
}

}  // namespace

std::string describe(const LevelFault& fault) {
    // Gives one line, such as: levels/a.json: object "A/B": rule: detail.
    return fault.file + ": object \"" + fault.object + "\": " + fault.rule + ": " + fault.detail;
}

std::string level_path(int mode, int level) {
    // The mode is used twice: mode 2, level 7 gives "Mode2/mode2_lvl7".
    return fmt::format("Mode{0}/mode{0}_lvl{1}", mode, level);
}

bool parse_level_path(std::string_view path, int& mode, int& level) {
    const size_t lvl = path.find("_lvl");
    // The length test comes first because path[4] is read below.
    if (path.size() < 5 || path.substr(0, 4) != "Mode" || lvl == std::string_view::npos) return false;
    const int m = path[4] - '0';
    const std::string_view digits = path.substr(lvl + 4);
    int n = 0;
    // The number has to use up all that follows "_lvl"; "7b" leaves a rest and is refused.
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size() || m < 1 || m > 9 || n < 1 || n > 99)
        return false;
    // Exactly the path the numbers make: the modes agree, no leading zero, nothing more.
    if (path != level_path(m, n)) return false;
    // Written only on success, so callers keep their values after a refusal. "Mode2/mode3_lvl7"
    // does not get here: rebuilt from 2 and 7 it reads "Mode2/mode2_lvl7".
    mode = m;
    level = n;
    return true;
}

std::vector<std::string> level_paths(const std::filesystem::path& asset_root) {
    std::vector<std::pair<std::pair<int, int>, std::string>> found;
    std::error_code ec;
    // With `ec`, a missing levels folder gives an empty list instead of an exception.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(asset_root / "levels", ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // Cut down to the form level_path() writes, with forward slashes on every platform, or the
        // exact comparison would fail.
        std::string path = std::filesystem::relative(entry.path(), asset_root / "levels")
                               .replace_extension()
                               .generic_string();
        int mode = 0, level = 0;
        if (parse_level_path(path, mode, level)) found.push_back({{mode, level}, std::move(path)});
    }
    // Ordered by mode and level as numbers, so level 2 comes before level 10; as text it would
    // come after.
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

std::vector<LevelFault> check_level(std::string_view path, const CheckOptions& options) {
    // Opened before the game is made, as refusal() later reads the loader's words from it.
    qv::log::Capture log;
    std::unique_ptr<Game> game = checker_game(options);
    qv::Templates& templates = game->world().templates();
    const std::filesystem::path file = templates.file_for(path);
    // Has no root yet, so the faults below pass the path as text.
    Check c(file.empty() ? std::string(path) : display(file), nullptr);
    int mode = 0, level = 0;
    if (!parse_level_path(path, mode, level)) {
        c.fault(std::string(path), rule::kTable, "a level's path is Mode<m>/mode<m>_lvl<n>");
        return c.faults();
    }
    // Must come before the build: check_money() reads the target without testing whether the table
    // has one.
    if (LevelDetails details; !level_details(mode, level, details)) {
        c.fault(std::string(path), rule::kTable,
                fmt::format("mode {} level {} has no time limit or money target", mode, level));
        return c.faults();
    }
    if (file.empty()) {
        c.fault(std::string(path), rule::kBuilds,
                "no level file for it under " + templates.asset_root().generic_string());
        return c.faults();
    }
    // Drops what the game logged while starting, so that a refusal is taken from this build alone.
    log.clear();
    qv::GameObject* root = templates.instantiate(path);
    if (!root) {
        c.fault(std::string(path), rule::kBuilds, refusal(log));
        return c.faults();
    }
    // A second collector, now with a root to name objects from. The first holds no faults at this
    // point, since each one returned at once.
    Check built(display(file), root);
    const Found found = gather(*root);
    check_counts(built, found);
    check_money(built, found, mode, level);
    const FloorGrid grid = build_grid(found, *root);
    check_reach(built, found, grid);
    check_start(built, found, grid);
    check_lessons(built, mode, level);
    check_buttons(built);
    check_terminals(built, found);
    // Faults hold their names as text, so they outlive the level. `found` and `root` do not and
    // must stay unused after the reset.
    std::vector<LevelFault> faults = std::move(built.faults());
    // The gameplay scene is played in a game of its own: the one above has the level alone.
    game.reset();
    check_in_view(display(file), mode, level, options, faults);
    return faults;
}

}  // namespace quorvik::level_check
