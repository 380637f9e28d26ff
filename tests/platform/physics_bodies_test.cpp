// Solid bodies against walls: stopped and written back, sliding, compound bodies, kinematic
// movers, velocity, and walls that move, switch off or change hands at run time.
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using qv::Vec3;

constexpr float kNear = 0.01f;  // resting contact leaves bodies a hair inside the wall

// Most tests here run the same loop: the test moves a transform or sets a velocity, world.step()
// lets physics push solid bodies out of what they overlap, and the corrected position is read back
// from the transform. The expected stop is the wall's face minus how far the body reaches towards
// it.
class PhysicsBodies : public ::testing::Test {
protected:
    PhysicsBodies() { world.install(std::make_shared<qv::PhysicsWorld>()); }

    // A 1 m thick wall filling x in [2, 3].
    qv::BoxCollider& wall(const std::string& name = "Wall", Vec3 at = Vec3(2.5f, 0, 0),
                          Vec3 size = Vec3(1, 4, 40)) {
        // The wall gets no Rigidbody, so nothing here pushes it. With the default arguments its
        // near face is at x = 2, and a sphere of radius 0.5 comes to rest at 2 - 0.5 = 1.5.
        qv::GameObject& go = world.create(name);
        go.transform().set_position(at);
        auto& c = go.add_component<qv::BoxCollider>();
        c.size = size;
        return c;
    }
    qv::GameObject& body(const std::string& name, bool kinematic) {
        qv::GameObject& go = world.create(name);
        // The field is written directly because the body has not been stepped yet. A later change,
        // as in ToggleKinematicAndRemoveTheBodyAtRunTime, goes through set_kinematic.
        go.add_component<qv::Rigidbody>().isKinematic = kinematic;
        return go;
    }
    // Sets the position the way the game moves the thief, `frames` times by `delta`.
    void walk(qv::GameObject& go, Vec3 delta, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The position is read back each frame, so the push-out of the previous step is kept.
            // A blocked body is driven in by one delta and pushed back again, and never builds up
            // depth over the frames.
            go.transform().set_position(go.transform().position() + delta);
            world.step();
        }
    }

    qv::World world{1};
};

TEST_F(PhysicsBodies, SolidBodyIsStoppedAtTheWallAndKinematicPassesThrough) {
    struct Case {
        const char* name;
        bool kinematic;
        void (*shape)(qv::GameObject&);
        // Worked out as 2 minus the shape's half extent along x: 0.5 for the sphere gives 1.5, 0.3
        // for the upright capsule gives 1.7. The kinematic row is 40 frames of 0.1, right through
        // the wall to 4.0.
        float stop_x;  // where the body's origin ends up
    };
    const Case cases[] = {
        {"sphere", false, [](qv::GameObject& g) { g.add_component<qv::SphereCollider>(); }, 1.5f},
        {"capsule", false, [](qv::GameObject& g) { g.add_component<qv::CapsuleCollider>().radius = 0.3f; },
         1.7f},
        {"capsule along x", false,
         [](qv::GameObject& g) {
             auto& c = g.add_component<qv::CapsuleCollider>();
             c.direction = 0;
             c.radius = 0.25f;
             // The height includes both round caps, so lying along x the capsule reaches 0.5 ahead
             // and stops at 1.5. Were only the radius counted it would stop at 1.75.
             c.height = 1.0f;
         },
         1.5f},
        {"scaled box", false,
         [](qv::GameObject& g) {
             // The unit box is 0.4 wide after scaling and reaches 0.2 ahead, hence 1.8. Ignoring
             // the scale would give 1.5.
             g.transform().set_local_scale(Vec3(0.4f, 1, 1));
             g.add_component<qv::BoxCollider>();
         },
         1.8f},
        {"kinematic sphere", true, [](qv::GameObject& g) { g.add_component<qv::SphereCollider>(); }, 4.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Each row gets its own world, so the wall and thief of an earlier row cannot get in the
        // way of the next one.
        qv::World w{1};
        w.install(std::make_shared<qv::PhysicsWorld>());
        qv::GameObject& wall_go = w.create("Wall");
        wall_go.transform().set_position(Vec3(2.5f, 0, 0));
        wall_go.add_component<qv::BoxCollider>().size = Vec3(1, 4, 40);
        qv::GameObject& thief = w.create("Thief");
        thief.add_component<qv::Rigidbody>().isKinematic = k.kinematic;
        k.shape(thief);
        // The sphere touches the wall after about 15 frames and spends the other 25 pressing into
        // it, so a slow leak through the wall would show up as well as a missed first contact.
        for (int i = 0; i < 40; ++i) {
            thief.transform().set_position(thief.transform().position() + Vec3(0.1f, 0, 0));
            w.step();
        }
        EXPECT_NEAR(thief.transform().position().x, k.stop_x, kNear);
        // The push-out must point straight back along x. The tolerance is tighter than kNear
        // because no contact acts in z.
        EXPECT_NEAR(thief.transform().position().z, 0.0f, 1e-4f);
    }
}

TEST_F(PhysicsBodies, BodySlidesAlongAWallAndStopsInACorner) {
    wall();
    wall("Back", Vec3(0, 0, 5.5f), Vec3(40, 4, 1));  // face at z = 5
    qv::GameObject& thief = body("Thief", false);
    thief.add_component<qv::SphereCollider>();
    walk(thief, Vec3(0.1f, 0, 0.05f), 30);  // reaches the wall at x = 1.5 after 15 frames
    EXPECT_NEAR(thief.transform().position().x, 1.5f, kNear);
    EXPECT_NEAR(thief.transform().position().z, 1.5f, 1e-3f);  // the along-wall part is kept
    // From z = 1.5 the back wall is met after 30 more frames, at 5 - 0.5 = 4.5. The last 30 press
    // into both walls at once, and neither push-out may shove the body through the other wall.
    walk(thief, Vec3(0.1f, 0, 0.1f), 60);
    EXPECT_NEAR(thief.transform().position().x, 1.5f, kNear);
    EXPECT_NEAR(thief.transform().position().z, 4.5f, kNear);
}

TEST_F(PhysicsBodies, ColliderOnAChildStopsTheWholeBody) {
    wall();
    qv::GameObject& thief = body("Thief", false);
    qv::GameObject& nose = world.create("Nose", &thief.transform());
    nose.transform().set_local_position(Vec3(1, 0, 0));
    // The nose has no Rigidbody of its own, so its collider counts as part of the thief above it.
    // It reaches 1 + 0.25 ahead of the thief's origin, which therefore stops at 2 - 1.25 = 0.75.
    nose.add_component<qv::SphereCollider>().radius = 0.25f;
    walk(thief, Vec3(0.1f, 0, 0), 20);
    EXPECT_NEAR(thief.transform().position().x, 0.75f, kNear);
    EXPECT_NEAR(nose.transform().position().x, 1.75f, kNear);
}

TEST_F(PhysicsBodies, PartsOfOneBodyNeverPushEachOther) {
    qv::GameObject& thief = body("Thief", false);
    thief.add_component<qv::SphereCollider>();
    thief.add_component<qv::BoxCollider>();
    world.step_frames(3);
    // The sphere and the box share a centre and overlap fully, so treating them as separate bodies
    // would throw the thief aside. The comparison is exact because not even a tiny push is
    // allowed.
    EXPECT_EQ(thief.transform().position(), Vec3(0));
}

TEST_F(PhysicsBodies, KinematicMoverPushesASolidBodyAside) {
    qv::GameObject& thief = body("Thief", false);
    thief.add_component<qv::SphereCollider>();
    qv::GameObject& press = body("Press", true);
    press.transform().set_position(Vec3(-3, 0, 0));
    press.add_component<qv::BoxCollider>();
    // The press travels from x = -3 to 0 and first touches the thief at x = -1. After that it
    // drives the thief ahead of it, to 0.5 + 0.5 = 1.0, without being held back itself.
    walk(press, Vec3(0.1f, 0, 0), 30);
    EXPECT_NEAR(press.transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(thief.transform().position().x, 1.0f, kNear);
}

TEST_F(PhysicsBodies, VelocityMovesTheBodyAndLosesThePartIntoTheWall) {
    wall();
    qv::GameObject& thief = body("Thief", false);
    thief.add_component<qv::SphereCollider>();
    auto& rb = *thief.get_component<qv::Rigidbody>();
    rb.velocity = Vec3(6, 0, 3);  // 0.1 and 0.05 per frame
    world.step_frames(10);
    // Ten frames of 0.1 without contact, so the tight tolerance checks the plain velocity step
    // before the wall plays a part.
    EXPECT_NEAR(thief.transform().position().x, 1.0f, 1e-4f);
    world.step_frames(20);
    EXPECT_NEAR(thief.transform().position().x, 1.5f, kNear);
    // Only the part of the velocity that points into the wall is removed. If x stayed at 6 the
    // body would keep driving into the wall, and if z were lost too it would stick instead of
    // sliding.
    EXPECT_NEAR(rb.velocity.x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb.velocity.z, 3.0f, 0.01f);
    // The z velocity is still 3 here, so the body would drift 0.25 in five frames if a zero time
    // scale let physics advance.
    world.time().set_time_scale(0.0f);
    Vec3 held = thief.transform().position();
    world.step_frames(5);
    EXPECT_EQ(thief.transform().position(), held);
}

TEST_F(PhysicsBodies, WallsAreReadAgainWhenTheyMoveSwitchOffOrJoinTheBody) {
    qv::BoxCollider& w = wall();
    qv::GameObject& thief = body("Thief", false);
    thief.add_component<qv::SphereCollider>();

    w.transform().set_position(Vec3(1.5f, 0, 0));  // a wall with no body moved by its transform
    walk(thief, Vec3(0.1f, 0, 0), 15);
    // The wall's near face is now at 1.5 - 0.5 = 1.0, so the sphere stops at 0.5, although 15
    // frames would carry it to 1.5.
    EXPECT_NEAR(thief.transform().position().x, 0.5f, kNear);

    w.set_enabled(false);
    walk(thief, Vec3(0.1f, 0, 0), 5);
    EXPECT_NEAR(thief.transform().position().x, 1.0f, kNear);

    // Carried by the thief, the wall is part of the body and no longer stops it.
    w.set_enabled(true);
    // The parent is set before the local position, so that the offset (0, 0, 2) is measured from
    // the thief. The wall is 40 long in z and still overlaps the sphere there, so it would push if
    // it counted as a separate thing.
    w.transform().set_parent(&thief.transform());
    w.transform().set_local_position(Vec3(0, 0, 2));
    walk(thief, Vec3(0.1f, 0, 0), 10);
    EXPECT_NEAR(thief.transform().position().x, 2.0f, kNear);
    EXPECT_NEAR(w.transform().position().x, 2.0f, kNear);
}

TEST_F(PhysicsBodies, ToggleKinematicAndRemoveTheBodyAtRunTime) {
    wall();
    qv::GameObject& thief = body("Thief", true);
    thief.add_component<qv::SphereCollider>();
    auto& rb = *thief.get_component<qv::Rigidbody>();
    walk(thief, Vec3(0.1f, 0, 0), 18);  // kinematic: into the wall, to x = 1.8
    EXPECT_NEAR(thief.transform().position().x, 1.8f, 1e-4f);
    rb.set_kinematic(false);
    world.step();
    // At x = 1.8 the sphere is 0.3 deep in the wall. One step after becoming solid it is pushed
    // out the short way, back to 1.5.
    EXPECT_NEAR(thief.transform().position().x, 1.5f, kNear);  // solid again: pushed out
    // Only the Rigidbody goes, while the object and its collider stay. The step that follows runs
    // before the walk starts, and rb must not be used from here on.
    world.destroy(rb);
    world.step();
    walk(thief, Vec3(0.1f, 0, 0), 5);  // without a body it is a wall itself, and walls meet nothing
    EXPECT_NEAR(thief.transform().position().x, 2.0f, kNear);
}

TEST_F(PhysicsBodies, PlaneHoldsBodiesAboveIt) {
    qv::GameObject& floor = world.create("Floor");
    floor.add_component<qv::PlaneCollider>();
    qv::GameObject& ball = body("Ball", false);
    ball.transform().set_position(Vec3(3, 2, 1));
    ball.add_component<qv::SphereCollider>();
    // Gravity is asked for per body. The bodies in the other tests leave it off, which is why they
    // can hang at y = 0 with no floor.
    ball.get_component<qv::Rigidbody>()->useGravity = true;
    world.step_frames(120);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, kNear);
    EXPECT_NEAR(ball.transform().position().x, 3.0f, 1e-4f);
}

}  // namespace
