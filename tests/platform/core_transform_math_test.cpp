// Transforms and the maths under them: the axis convention the game's headings assume, Euler
// angles read back the way the game compares them, and interpolation that clamps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace {

using qv::Quat;
using qv::Vec3;

// Absolute tolerance, used both for distances and for how far a quaternion dot may sit from 1.
// Checks on angles in degrees pass a looser value of their own.
constexpr float kTol = 1e-4f;

// Compares by straight-line distance rather than per component, and returns an AssertionResult so
// that a failed EXPECT_TRUE prints both points. A NaN in either vector makes the comparison false
// and so fails the check.
testing::AssertionResult near(const Vec3& a, const Vec3& b, float tol = kTol) {
    if (glm::length(a - b) <= tol) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x
                                       << ", " << b.y << ", " << b.z << ")";
}

// Two quaternions are the same rotation when they match up to sign.
testing::AssertionResult same_rotation(const Quat& a, const Quat& b) {
    // q and -q turn a vector the same way, hence the absolute value. For unit quaternions the dot
    // is the cosine of half the angle between them, so this tolerance admits about 1.6 degrees.
    if (std::fabs(std::fabs(glm::dot(a, b)) - 1.0f) <= kTol) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ (dot " << glm::dot(a, b) << ")";
}

// The expected facing, worked out without any quaternion: yaw 0 gives +z, 90 gives +x, 180 gives
// -z. The result has unit length and no height, so it can be compared with forward() directly.
Vec3 heading(float yaw_degrees) {
    float r = yaw_degrees * qv::kDegToRad;
    return {std::sin(r), 0, std::cos(r)};
}

// ---------------------------------------------------------------- headings and Euler angles

class CoreYaw : public ::testing::TestWithParam<float> {};

TEST_P(CoreYaw, FacesSinCosAndReadsBackTheSameHeading) {
    const float yaw = GetParam();
    // Three routes to one heading must agree: turning +z by the Euler quaternion, building a
    // rotation from the direction, and setting the angles on a Transform.
    EXPECT_TRUE(near(qv::euler({0, yaw, 0}) * Vec3(0, 0, 1), heading(yaw)));
    Quat look = qv::look_rotation(heading(yaw));
    EXPECT_TRUE(same_rotation(look, qv::euler({0, yaw, 0})));

    qv::World world;
    qv::Transform& t = world.create("Thief").transform();
    t.set_euler_angles({0, yaw, 0});
    EXPECT_TRUE(near(t.forward(), heading(yaw)));
    Vec3 e = t.euler_angles();
    // Compared modulo a full turn, because the angle read back is wrapped: a yaw of -90 comes back
    // as 270, and the difference of 360 has remainder 0.
    EXPECT_NEAR(std::remainder(e.y - yaw, 360.0f), 0.0f, 1e-3f);
    EXPECT_GE(e.y, 0.0f);
    EXPECT_LT(e.y, 360.0f);
}

// -90 and 450 lie outside [0, 360), so they test the wrapping as well as the direction.
INSTANTIATE_TEST_SUITE_P(Headings, CoreYaw,
                         ::testing::Values(0.0f, 30.0f, 90.0f, 135.0f, 180.0f, 270.0f, -90.0f, 450.0f));

TEST(CoreYaw, PositiveTurnsClockwiseSeenFromAbove) {
    // From above, +z is up the screen and +x to the right: a quarter turn clockwise from up is right.
    EXPECT_TRUE(near(qv::euler({0, 90, 0}) * Vec3(0, 0, 1), Vec3(1, 0, 0)));
    // Where +z goes would still leave a roll about that axis open; sending +x to -z as well pins
    // down the whole rotation.
    EXPECT_TRUE(near(qv::euler({0, 90, 0}) * Vec3(1, 0, 0), Vec3(0, 0, -1)));
}

struct EulerCase {
    Vec3 set;
    Vec3 read;  // the angles read back, each in [0, 360)
};

class CoreEulerReadBack : public ::testing::TestWithParam<EulerCase> {};

TEST_P(CoreEulerReadBack, ComesBackWithin0To360) {
    const EulerCase& c = GetParam();
    // The quaternion in between keeps no memory of the triple it was built from, so the read-back
    // has to settle on one of several triples that mean the same rotation.
    Vec3 e = qv::to_euler(qv::euler(c.set));
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(e[i], 0.0f) << "axis " << i;
        EXPECT_LT(e[i], 360.0f) << "axis " << i;
    }
    // This distance is in degrees, so it gets more room than kTol. The check after it confirms
    // that the triple settled on still means the rotation that was set.
    EXPECT_TRUE(near(e, c.read, 2e-3f));
    EXPECT_TRUE(same_rotation(qv::euler(e), qv::euler(c.set)));
}

// Out-of-range angles wrap one by one: 370 reads as 10 and -45 as 315. A pitch past 90 is folded
// instead: 120 reads as 60 with yaw and roll both at 180, which is the same rotation. Forward is
// (0, -0.866, -0.5) either way.
INSTANTIATE_TEST_SUITE_P(
    Angles, CoreEulerReadBack,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{-30, 0, 0}, {330, 0, 0}},
                      EulerCase{{10, 370, -45}, {10, 10, 315}}, EulerCase{{0, -90, 0}, {0, 270, 0}},
                      EulerCase{{45, 120, 200}, {45, 120, 200}}, EulerCase{{0, -0.001f, 0}, {0, 359.999f, 0}},
                      EulerCase{{120, 0, 0}, {60, 180, 180}}));

TEST(CoreEulerReadBack, WrapNeverGives360) {
    // Floats near 360 lie about 3e-5 apart, so -1e-6 + 360 rounds to 360 itself and would leave
    // the half-open range; the expected answer is 0.
    EXPECT_EQ(qv::wrap_degrees(-1e-6f), 0.0f);
    EXPECT_EQ(qv::wrap_degrees(720.0f), 0.0f);
    // More than one turn below zero: -450 + 2 * 360 = 270.
    EXPECT_FLOAT_EQ(qv::wrap_degrees(-450.0f), 270.0f);
}

// ---------------------------------------------------------------- moving and turning

class CorePoses : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so the world must come before the references
    // into it, and the parent before the child created under it.
    qv::World world;
    qv::Transform& parent = world.create("Parent").transform();
    qv::Transform& child = world.create("Child", &parent).transform();
};

TEST_F(CorePoses, TranslateMovesAlongTheOwnAxesOrTheWorlds) {
    child.set_euler_angles({0, 90, 0});
    child.translate({0, 0, 2});
    // At yaw 90 the child's own +z is the world's +x, so the 2 lands on x. The world-space move
    // that follows adds its 2 to z whatever the child's turn.
    EXPECT_TRUE(near(child.position(), {2, 0, 0}));
    child.translate({0, 0, 2}, qv::Space::World);
    EXPECT_TRUE(near(child.position(), {2, 0, 2}));

    // Own axes are the world pose's: a turned parent turns them too.
    parent.set_euler_angles({0, 90, 0});
    // Clears the child's own turn (w comes first, so this is the identity), leaving the parent's
    // 90 degrees as the only reason for the move to end up on +x.
    child.set_local_rotation(Quat(1, 0, 0, 0));
    child.set_position({0, 0, 0});
    child.translate({0, 0, 1});
    EXPECT_TRUE(near(child.position(), {1, 0, 0}));
}

TEST_F(CorePoses, RotateComposesOnTheOwnSideOrTheWorldSide) {
    const Quat start = qv::euler({0, 90, 0});
    child.set_rotation(start);
    child.rotate({90, 0, 0});
    // A turn about the own axes multiplies on the right of the current rotation, one about the
    // world axes on the left. Swapping the two gives a different facing, as the forward checks
    // show.
    EXPECT_TRUE(same_rotation(child.rotation(), start * qv::euler({90, 0, 0})));
    EXPECT_TRUE(near(child.forward(), {0, -1, 0}));  // pitched down about its own right axis

    child.set_rotation(start);
    child.rotate({90, 0, 0}, qv::Space::World);
    EXPECT_TRUE(same_rotation(child.rotation(), qv::euler({90, 0, 0}) * start));
    EXPECT_TRUE(near(child.forward(), {1, 0, 0}));  // turning about the world x leaves +x alone

    // set_rotation takes a world rotation, so the parent's 45 must not be added on top: 90 + 30 =
    // 120, not 165.
    parent.set_euler_angles({0, 45, 0});
    child.set_rotation(start);
    child.rotate({0, 30, 0});
    EXPECT_TRUE(near(child.forward(), heading(120)));
}

TEST_F(CorePoses, PointsAndDirectionsGoToWorldAndBack) {
    parent.set_position({1, 2, 3});
    parent.set_euler_angles({0, 90, 0});
    parent.set_local_scale({2, 2, 2});
    // Scale first, then turn, then offset: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0), then (3,
    // 2, 3). The inverse has to undo these in reverse order.
    EXPECT_TRUE(near(parent.transform_point({0, 0, 1}), {3, 2, 3}));
    EXPECT_TRUE(near(parent.transform_direction({0, 0, 1}), {1, 0, 0}));  // no scale, no offset
    EXPECT_TRUE(near(parent.inverse_transform_point({3, 2, 3}), {0, 0, 1}));
    EXPECT_TRUE(near(parent.inverse_transform_direction({1, 0, 0}), {0, 0, 1}));

    // The child's origin now sits on the point checked above, and its roll gives the round trips
    // below two levels of pose to undo.
    child.set_local_position({0, 0, 1});
    child.set_local_euler_angles({0, 0, 30});
    EXPECT_TRUE(near(child.position(), {3, 2, 3}));
    for (Vec3 p : {Vec3(0, 0, 0), Vec3(1, -2, 5), Vec3(-7, 0.5f, 3)}) {
        EXPECT_TRUE(near(child.inverse_transform_point(child.transform_point(p)), p));
        EXPECT_TRUE(near(child.inverse_transform_direction(child.transform_direction(p)), p));
    }
}

TEST_F(CorePoses, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    qv::Transform& other = world.create("Other").transform();
    other.set_position({5, 0, -2});
    other.set_euler_angles({0, 90, 0});
    other.set_local_scale({2, 2, 2});
    parent.set_position({1, 1, 1});
    child.set_position({3, 0, 4});
    child.set_euler_angles({0, 30, 0});
    // Taken before any reparenting, as the reference for the world pose that has to survive it.
    const Vec3 pos = child.position(), scale = child.lossy_scale();
    const Quat rot = child.rotation();

    ASSERT_TRUE(child.set_parent(&other));
    EXPECT_EQ(child.parent(), &other);
    // Both ends of the link must change: the new parent lists the child and the old one no longer
    // counts it.
    EXPECT_EQ(other.child(0), &child);
    EXPECT_EQ(parent.child_count(), 0);
    EXPECT_TRUE(near(child.position(), pos));
    EXPECT_TRUE(same_rotation(child.rotation(), rot));
    EXPECT_TRUE(near(child.lossy_scale(), scale));

    ASSERT_TRUE(child.set_parent(nullptr));
    EXPECT_TRUE(near(child.position(), pos));
    EXPECT_TRUE(same_rotation(child.rotation(), rot));

    // With no parent, local and world position are the same, here (3, 0, 4). Keeping that local
    // value under the other transform moves the child in the world: doubled to (6, 0, 8), turned
    // to (8, 0, -6), offset to (13, 0, -8).
    const Vec3 local = child.local_position();
    ASSERT_TRUE(child.set_parent(&other, false));
    EXPECT_TRUE(near(child.local_position(), local));
    EXPECT_TRUE(near(child.position(), other.transform_point(local)));
}

// World poses are kept between changes; every kind of change at or above a transform must show in
// its next answer, however long the poses above had been standing.
TEST_F(CorePoses, AKeptWorldPoseFollowsEveryChangeAtOrAboveIt) {
    qv::Transform& grandchild = world.create("Grandchild", &child).transform();
    qv::Transform& other = world.create("Other").transform();
    other.set_position({-4, 0, 2});
    parent.set_position({1, 0, 0});
    child.set_local_position({0, 0, 2});
    grandchild.set_local_position({1, 0, 0});
    // The changes pile up in this order and are not undone: moving the new parent can only show in
    // the grandchild because the entry before it put the middle there.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"the root moves", [&] { parent.set_position({3, 1, -2}); }},
        {"the root turns", [&] { parent.set_euler_angles({0, 90, 0}); }},
        {"the root scales", [&] { parent.set_local_scale({2, 2, 2}); }},
        {"the middle turns on its own axes", [&] { child.rotate({0, 45, 0}); }},
        {"the transform itself moves", [&] { grandchild.translate({0, 1, 0}); }},
        {"the middle moves to another parent", [&] { child.set_parent(&other, false); }},
        {"the new parent moves", [&] { other.set_position({0, 0, 9}); }},
        {"the middle goes back to the root", [&] { child.set_parent(nullptr); }},
    };
    for (const auto& [what, change] : changes) {
        // Names the change in the failure output, since all of them share the same two checks.
        SCOPED_TRACE(what);
        (void)grandchild.position();  // the poses stand from here
        (void)grandchild.rotation();
        change();
        // Worked out from the local values alone, parent by parent.
        Vec3 expected = grandchild.local_position();
        Quat expected_rotation = grandchild.local_rotation();
        // Each pass carries the pose from the space of one ancestor into that of the next one up,
        // until there is no parent left. It uses no world getter, so a stale kept pose cannot slip
        // into the expected value.
        for (const qv::Transform* t = grandchild.parent(); t; t = t->parent()) {
            expected = t->local_position() + t->local_rotation() * (t->local_scale() * expected);
            expected_rotation = t->local_rotation() * expected_rotation;
        }
        EXPECT_TRUE(near(grandchild.position(), expected));
        EXPECT_TRUE(same_rotation(grandchild.rotation(), expected_rotation));
    }
}

TEST_F(CorePoses, ACycleIsRefused) {
    // Both refusals, going under its own child and under itself, must return false and leave the
    // links as they were. A loop would keep a walk up the parents, like the one in the test above,
    // from ending.
    EXPECT_FALSE(parent.set_parent(&child));
    EXPECT_FALSE(parent.set_parent(&parent));
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(child.parent(), &parent);
}

TEST_F(CorePoses, RotateAroundAndLookAt) {
    child.set_position({1, 0, 0});
    // The orbit turns the facing along with the position: +x goes to -z, and forward goes from +z
    // to +x.
    child.rotate_around({0, 0, 0}, {0, 1, 0}, 90);
    EXPECT_TRUE(near(child.position(), {0, 0, -1}));
    EXPECT_TRUE(near(child.forward(), {1, 0, 0}));

    child.set_position({0, 0, 0});
    child.look_at({5, 0, 5});
    EXPECT_NEAR(child.euler_angles().y, 45.0f, 1e-3f);
    child.look_at({0, 0, 0});  // looking at its own position leaves it turned as it was
    EXPECT_NEAR(child.euler_angles().y, 45.0f, 1e-3f);
}

// ---------------------------------------------------------------- interpolation

struct SlerpCase {
    float t;
    float yaw;  // expected heading between yaw 0 and yaw 90
};

class CoreSlerp : public ::testing::TestWithParam<SlerpCase> {};

TEST_P(CoreSlerp, ClampsItsFractionAndReachesTheTarget) {
    const SlerpCase& c = GetParam();
    const Quat from = qv::euler({0, 0, 0}), to = qv::euler({0, 90, 0});
    Quat q = qv::slerp(from, to, c.t);
    EXPECT_TRUE(near(q * Vec3(0, 0, 1), heading(c.yaw)));
    // Compared exactly, not within kTol, so code that turns step by step can rely on arriving.
    if (c.t >= 1) {
        EXPECT_EQ(q, to) << "a fraction of 1 or more lands exactly on the target";
    }
}

// Unclamped, 1.5 would overshoot to 135. The 22.5 at a quarter asks for even angular speed: a
// normalised linear blend would give about 21.6 there.
INSTANTIATE_TEST_SUITE_P(Fractions, CoreSlerp,
                         ::testing::Values(SlerpCase{-1, 0}, SlerpCase{0, 0}, SlerpCase{0.5f, 45},
                                           SlerpCase{0.25f, 22.5f}, SlerpCase{1, 90}, SlerpCase{1.5f, 90},
                                           SlerpCase{40, 90}));

// The function pointer lets Lerp and SmoothStep share one table and one test body.
struct BlendCase {
    const char* name;
    float (*fn)(float, float, float);
    float a, b, t, expected;
};

class CoreBlend : public ::testing::TestWithParam<BlendCase> {};

TEST_P(CoreBlend, ClampsT) {
    const BlendCase& c = GetParam();
    EXPECT_FLOAT_EQ(c.fn(c.a, c.b, c.t), c.expected);
}

// SmoothStep weighs t as 3t^2 - 2t^3: at 0.25 that is 0.1875 - 0.03125 = 0.15625, so 1.5625 of 10.
// The falling ranges check that t is clamped whichever end is larger. Names become part of the
// test names, so keep them unique and to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CoreBlend,
                         ::testing::Values(BlendCase{"lerp_below", qv::Lerp, 0, 10, -1, 0},
                                           BlendCase{"lerp_quarter", qv::Lerp, 0, 10, 0.25f, 2.5f},
                                           BlendCase{"lerp_above", qv::Lerp, 0, 10, 2, 10},
                                           BlendCase{"lerp_down", qv::Lerp, 10, 0, 0.5f, 5},
                                           BlendCase{"smooth_below", qv::SmoothStep, 0, 10, -3, 0},
                                           BlendCase{"smooth_quarter", qv::SmoothStep, 0, 10, 0.25f, 1.5625f},
                                           BlendCase{"smooth_half", qv::SmoothStep, 0, 10, 0.5f, 5},
                                           BlendCase{"smooth_three_quarters", qv::SmoothStep, 0, 10, 0.75f,
                                                     8.4375f},
                                           BlendCase{"smooth_above", qv::SmoothStep, 0, 10, 3, 10},
                                           BlendCase{"smooth_down", qv::SmoothStep, 4, 2, 1.5f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The vector overload moves all components by one fraction, so a fraction past either end must
// give that end point exactly as the scalar form does.
TEST(CoreBlend, VectorLerpClampsToo) {
    EXPECT_TRUE(near(qv::lerp({0, 0, 0}, {2, 4, 6}, 0.5f), {1, 2, 3}));
    EXPECT_TRUE(near(qv::lerp({0, 0, 0}, {2, 4, 6}, 5), {2, 4, 6}));
    EXPECT_TRUE(near(qv::lerp({0, 0, 0}, {2, 4, 6}, -5), {0, 0, 0}));
}

}  // namespace
