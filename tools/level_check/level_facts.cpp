/*
 * Builds a level in a throwaway game and walks the resulting object tree once, adding up hazards,
 * money bundles and floor size. The time limit and target come from the level table and the note
 * from the template's data, so they don't depend on the walk. The result holds only values, so it
 * outlives the game it was counted in.
 */
#include "level_facts.h"

#include "checker_game.h"
#include "app/game.h"
#include "hazards/cc_cam.h"
#include "hazards/closed_door_change_to_open.h"
#include "hazards/door_gate.h"
#include "hazards/exit_arrow_helper.h"
#include "hazards/machine_gun.h"
#include "hazards/money_found.h"
#include "hazards/moving_laser.h"
#include "hazards/noise_detector.h"
#include "hazards/police_path_manager.h"
#include "hazards/press_machine.h"
#include "hazards/rotary_laser.h"
#include "hazards/static_laser.h"
#include "level/level_table.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/templates.h"

#include <nlohmann/json.hpp>

namespace quorvik::level_check {
namespace {

// Visits an object before its children, passing the same callable down by reference so that its
// captured totals build up over the whole tree.
template <typename F>
void each_object(qv::GameObject& go, F&& f) {
    f(go);
    for (qv::Transform* child : go.transform().children()) each_object(child->game_object(), f);
}

// The hazard family an object stands for, or null. The names are the level sheet's columns.
const char* family_of(const qv::GameObject& go) {
    // The first match wins, so an object adds to one family at most.
    if (go.get_component<StaticLaser>()) return "static laser";
    if (go.get_component<MovingLaser>()) return "moving laser";
    if (go.get_component<RotaryLaser>())
        return go.name() == RotaryLaser::kCornerName ? "corner laser" : "rotary laser";
    // Police flashlights carry a CcCam too; the name test keeps them out of the camera count.
    if (go.get_component<CcCam>() && go.name() == "ccCamMain") return "camera";
    if (go.get_component<PolicePathManager>()) return "police";
    if (go.get_component<MachineGun>()) return "machine gun";
    if (go.get_component<PressMachine>()) return "press";
    if (go.get_component<NoiseDetector>()) return "noise detector";
    if (go.get_component<door_gate>()) return "gate";
    if (go.get_component<ExitArrowHelper>()) return "exit arrow";
    // The exit door can carry this component as well, and its tag keeps it from counting as a
    // locked door.
    if (go.get_component<ClosedDoorChangeToOpen>() && !go.compare_tag("exitdoor")) return "locked door";
    if (go.compare_tag("ComputerHack")) return "terminal";
    return nullptr;
}

}  // namespace

LevelFacts facts_of(std::string_view path, const CheckOptions& options) {
    LevelFacts facts;
    facts.path = path;
    int mode = 0, level = 0;
    LevelDetails details;
    // A path that doesn't parse, or a level the table lacks, leaves the time empty and the target
    // 0.
    if (parse_level_path(path, mode, level) && level_details(mode, level, details)) {
        facts.time = details.time;
        facts.target = details.target;
    }
    std::unique_ptr<Game> game = checker_game(options);
    std::string error;
    if (auto data = game->world().templates().load(path, error); data && data->is_object())
        facts.note = data->value("comment", "");
    qv::GameObject* root = game->world().templates().instantiate(path);
    // A level that can't be built returns here with its counts still zero.
    if (!root) return facts;
    facts.built = true;
    // The bounds start inverted so that the first floor replaces both.
    qv::Vec2 lo(1e9f), hi(-1e9f);
    each_object(*root, [&](qv::GameObject& go) {
        if (const char* family = family_of(go)) ++facts.hazards[family];
        if (go.get_component<money_found>()) ++facts.bundles;
        if (go.compare_tag("floor")) {
            const qv::Vec3 c = go.transform().position(), s = go.transform().lossy_scale();
            // Area is a sum and the extent a bounding box: 4 by 2 floors centred at x 0 and x 6
            // give area 16 but width 10, from -2 to 8.
            facts.area += s.x * s.z;
            lo = glm::min(lo, qv::Vec2(c.x - s.x / 2, c.z - s.z / 2));
            hi = glm::max(hi, qv::Vec2(c.x + s.x / 2, c.z + s.z / 2));
        }
    });
    // Without a floor the bounds are still inverted, and the size stays 0.
    if (lo.x <= hi.x) facts.width = hi.x - lo.x, facts.depth = hi.y - lo.y;
    return facts;
}

// A dump without an indent stays on one line, since line breaks inside the note are escaped.
std::string to_json(const LevelFacts& f) {
    nlohmann::json j = {{"path", f.path},       {"built", f.built}, {"time", f.time}, {"target", f.target},
                        {"width", f.width},     {"depth", f.depth}, {"area", f.area}, {"bundles", f.bundles},
                        {"hazards", f.hazards}, {"note", f.note}};
    return j.dump();
}

}  // namespace quorvik::level_check
