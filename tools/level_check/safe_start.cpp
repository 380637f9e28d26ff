/*
 * Tests every active object of a built level against a thief standing at the start, and lists
 * those that could reach it. The work is done flat on the floor, with x and z as the two
 * coordinates. Tagged volumes are tested where they lie, while cameras and lasers are stepped
 * through the poses of their movement. Views, shots and sliding or turning beams must also have a
 * clear line through the floor grid, so a wall can rule them out. A threat points into the level's
 * tree, which must outlive the list.
 */
#include "safe_start.h"

#include "hazards/cc_cam.h"
#include "hazards/machine_gun.h"
#include "hazards/moving_laser.h"
#include "hazards/rotary_laser.h"
#include "platform/core/game_object.h"
#include "platform/physics/colliders.h"

#include <cmath>
#include <spdlog/fmt/fmt.h>

namespace quorvik::level_check {
namespace {

// The thief is a disc of this radius. With the margin below, a deadly volume or beam counts when
// it comes closer than 0.5 units to the start.
constexpr float kThiefRadius = 0.3f;
// A start this close to a deadly volume is caught by the first step, or by nudging physics.
constexpr float kMargin = 0.2f;
// Only volumes that are deadly where they stand belong here. Sliding and turning beams and gunfire
// depend on movement or aim and have their own tests below.
constexpr const char* kDeadlyTags[] = {"staticLaser", "police", "pressWing", "innerPressWingDetector",
                                       "circleDetector"};
// The scale every noise detector takes when it starts, whatever it was placed with.
constexpr float kDetectorScale = 0.9f;

template <typename F>
void each_object(const qv::GameObject& go, F&& f) {
    f(go);
    for (const qv::Transform* child : go.transform().children()) each_object(child->game_object(), f);
}

// Projects p onto the segment and clamps to its ends. For p (3, 1) and a segment from (0, 0) to
// (2, 0), t is 6 / 4 = 1.5, clamped to 1, so the distance is taken to (2, 0): about 1.41. A
// segment of no length counts as the point a, which avoids dividing by zero.
float segment_distance(qv::Vec2 p, qv::Vec2 a, qv::Vec2 b) {
    const qv::Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

std::string at(qv::Vec2 p) {
    return fmt::format("({:.2f}, {:.2f})", p.x, p.y);
}

// A volume tagged as deadly lying on the start.
void deadly_volumes(const qv::GameObject& go, qv::Vec2 start, std::vector<Threat>& out) {
    for (const char* tag : kDeadlyTags) {
        if (!go.compare_tag(tag)) continue;
        for (const qv::Collider* c : go.get_components<qv::Collider>()) {
            std::optional<Footprint> f = footprint_of(*c);
            if (!f) continue;
            // The footprint was measured at the placed scale, so that scale is divided out before
            // the running one goes in: radius 3 placed at scale 2 becomes 3 * 0.9 / 2 = 1.35.
            if (std::string_view(tag) == "circleDetector" && f->kind == Footprint::Kind::Circle) {
                const qv::Vec3 own = go.transform().lossy_scale();
                f->radius *= kDetectorScale / std::max(std::abs(own.x), std::abs(own.z));
            }
            if (f->distance(start) < kThiefRadius + kMargin) {
                out.push_back({&go, fmt::format("its \"{}\" volume lies on the start", tag)});
                // One report per object is enough, even when several of its colliders cover the
                // start.
                return;
            }
        }
    }
}

// The yaws a view looks along over its sweep, and the one it is placed with (it already looks
// during the intro, before its first sweep).
std::vector<qv::Quat> view_poses(const qv::GameObject& go, const CcCam& cam) {
    const qv::Transform& t = go.transform();
    const qv::Quat parent = t.parent() ? t.parent()->rotation() : qv::Quat(1, 0, 0, 0);
    const qv::Vec3 local = t.local_euler_angles();
    std::vector<qv::Quat> poses{t.rotation()};
    // One step per degree, whichever way the sweep turns: from 30 with an angle of -90 the yaws
    // run 30, 29 and so on to -60. The minimum of 1 keeps a camera that doesn't turn from dividing
    // by zero.
    const int steps = std::max(1, static_cast<int>(std::abs(cam.rotationAngle)));
    for (int i = 0; i <= steps; ++i) {
        const float yaw = cam.startingRotation + cam.rotationAngle * float(i) / float(steps);
        // Only the local yaw changes; the placed pitch and roll stay, and the parent's rotation is
        // applied on top.
        poses.push_back(parent * qv::euler(qv::Vec3(local.x, yaw, local.z)));
    }
    return poses;
}

// A camera or flashlight whose fan sweeps over the start.
void views(const qv::GameObject& go, const FloorGrid& grid, qv::Vec2 start, std::vector<Threat>& out) {
    const CcCam* cam = go.get_component<CcCam>();
    if (!cam || (go.name() != "ccCamMain" && go.name() != "PoliceFlashlightBody")) return;
    const qv::Vec2 origin = on_floor(go.transform().position());
    const qv::Vec2 to = start - origin;
    const float d = glm::length(to);
    // A start at the view's own origin has no direction to compare, and dividing by d below needs
    // a length.
    if (d > cam->rayLength + kThiefRadius || d < 1e-4f) return;
    // The fan is widened by the angle the thief's disc fills at this distance, so touching its
    // edge counts. At 3 units that adds asin(0.1), about 5.7 degrees, to the fan's 21.8. The cap
    // at 1 keeps asin defined when the origin is inside the disc.
    const float half_fan = std::atan(0.4f) + std::asin(std::min(1.0f, kThiefRadius / d));
    for (const qv::Quat& pose : view_poses(go, *cam)) {
        const qv::Vec3 look = pose * qv::Vec3(1, 0, 0);
        // The tiny offset gives a view pointing straight up or down a direction to normalize
        // instead of a zero vector.
        const qv::Vec2 dir = glm::normalize(qv::Vec2(look.x, look.z) + qv::Vec2(1e-9f, 0));
        // Rounding can push the dot product just past 1, where acos gives NaN and the comparison
        // below would miss a direct hit.
        const float angle = std::acos(std::clamp(glm::dot(dir, to / d), -1.0f, 1.0f));
        if (angle <= half_fan && grid.clear_line(origin, start, 0.1f, kThiefRadius)) {
            out.push_back({&go, fmt::format("its view sweeps over the start, {:.1f} units away", d)});
            return;
        }
    }
}

// A turning gun can face any way, so only range and a clear line matter. A fixed gun threatens
// just the strip along its muzzle's forward direction. Without a muzzle there is nothing to test.
void guns(const qv::GameObject& go, const FloorGrid& grid, qv::Vec2 start, std::vector<Threat>& out) {
    const MachineGun* gun = go.get_component<MachineGun>();
    const qv::GameObject* muzzle = gun ? gun->gunShootPoint.get() : nullptr;
    if (!muzzle) return;
    const qv::Vec2 o = on_floor(muzzle->transform().position());
    if (gun->isRotate) {
        const float d = glm::length(start - on_floor(go.transform().position()));
        if (d <= gun->detectionRange + kThiefRadius && grid.clear_line(o, start, 0.0f, kThiefRadius))
            out.push_back(
                {&go, fmt::format("it turns to the start, {:.1f} units away, within its range", d)});
        return;
    }
    const qv::Vec3 f3 = muzzle->transform().forward();
    const qv::Vec2 f = glm::normalize(qv::Vec2(f3.x, f3.z) + qv::Vec2(1e-9f, 0));
    const qv::Vec2 end = o + f * gun->detectionRange;
    if (segment_distance(start, o, end) < kThiefRadius + kMargin &&
        grid.clear_line(o, start, 0.0f, kThiefRadius))
        out.push_back({&go, "its line of fire runs over the start"});
}

// Whether a beam from `o` along `dir` reaching `reach` meets the start with nothing between.
bool beam_meets(const FloorGrid& grid, qv::Vec2 o, qv::Vec2 dir, float reach, qv::Vec2 start) {
    return segment_distance(start, o, o + dir * reach) < kThiefRadius + kMargin &&
           grid.clear_line(o, start, 0.0f, kThiefRadius);
}

// Both kinds of laser shine along the shoot point's backward direction, so forward is negated for
// each.
void lasers(const qv::GameObject& go, const FloorGrid& grid, qv::Vec2 start, std::vector<Threat>& out) {
    if (const MovingLaser* laser = go.get_component<MovingLaser>()) {
        const qv::GameObject *shoot = laser->laserShootPoint.get(), *a = laser->dummyStartPos.get(),
                             *b = laser->dummyEndPos.get();
        if (!shoot || !a || !b) return;
        const qv::Vec3 back = -shoot->transform().forward();
        const qv::Vec2 dir = glm::normalize(qv::Vec2(back.x, back.z) + qv::Vec2(1e-9f, 0));
        // The shoot point's offset from the laser is kept while the laser is moved from one end
        // marker to the other.
        const qv::Vec2 offset = on_floor(shoot->transform().position() - go.transform().position());
        const qv::Vec2 pa = on_floor(a->transform().position()), pb = on_floor(b->transform().position());
        // Tries 65 positions, both ends included. A 32 unit slide is sampled every 0.5 units, half
        // the 1 unit wide band in which a beam counts as a hit.
        for (int i = 0; i <= 64; ++i)
            if (beam_meets(grid, pa + (pb - pa) * (float(i) / 64) + offset, dir,
                           laser->laserEffectiveDistance, start)) {
                out.push_back({&go, "its beam sweeps over the start as it slides"});
                return;
            }
    }
    if (const RotaryLaser* laser = go.get_component<RotaryLaser>()) {
        const qv::GameObject* shoot = laser->laserShootPoint.get();
        if (!shoot) return;
        const qv::Vec2 pivot = on_floor(go.transform().position());
        const float arm = glm::length(on_floor(shoot->transform().position()) - pivot);
        const bool corner = go.name() == RotaryLaser::kCornerName;
        // Tries whole degrees: 0 to 90 for a corner laser, a full circle otherwise. The yaws are
        // taken in the world, so the way the object is placed doesn't shift them.
        for (int yaw = 0; yaw < (corner ? 91 : 360); ++yaw) {
            const qv::Vec3 back = qv::euler(qv::Vec3(0, float(yaw), 0)) * qv::Vec3(0, 0, -1);
            const qv::Vec2 dir(back.x, back.z);
            // The beam starts at the shoot point's distance from the pivot, not at the pivot
            // itself.
            if (beam_meets(grid, pivot + dir * arm, dir, laser->laserReach, start)) {
                out.push_back(
                    {&go, corner ? "its beam swings over the start" : "its beam turns over the start"});
                return;
            }
        }
    }
}

}  // namespace

// Runs all four tests on each object, so one object can appear in the list more than once. Objects
// that are inactive, or lie under an inactive parent, are skipped.
std::vector<Threat> threats_to(const qv::GameObject& root, const FloorGrid& grid, qv::Vec2 start) {
    std::vector<Threat> out;
    each_object(root, [&](const qv::GameObject& go) {
        if (!go.active_in_hierarchy()) return;
        deadly_volumes(go, start, out);
        views(go, grid, start, out);
        guns(go, grid, start, out);
        lasers(go, grid, start, out);
    });
    for (Threat& t : out) t.why += "; the thief starts at " + at(start);
    return out;
}

}  // namespace quorvik::level_check
