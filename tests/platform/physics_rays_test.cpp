// PhysicsRays: exact hits on every shape, nearest first, layers, triggers, switched-off colliders, and
// changes made this frame seen at once.
#include "platform/core/world.h"
#include "platform/physics/bullet_scene.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

namespace {

using qv::Vec3;

// The tolerance applies to each component, so a failure names the axis that is off.
void expect_near(const Vec3& got, const Vec3& want, float tol = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Rays read collider state directly, so most of these tests call no world.step(). Where one is
// called, the change before it is of a kind that counts only from the next step, or the test needs
// a settled scene to start from.
class PhysicsRays : public ::testing::Test {
protected:
    PhysicsRays() { physics = &world.install(std::make_shared<qv::PhysicsWorld>()); }

    template <typename C>
    C& place(const std::string& name, Vec3 at) {
        // Objects placed here carry no Rigidbody, since rays need only a collider.
        qv::GameObject& go = world.create(name);
        go.transform().set_position(at);
        return go.add_component<C>();
    }
    // Name of what a ray along +z from (x, 0, 0) meets first, or "" for nothing.
    std::string along_z(float x = 0.0f, float max = 100.0f) {
        // The hit is read only after raycast has returned true, and a miss becomes an empty name.
        qv::RaycastHit hit;
        if (!qv::raycast(world, Vec3(x, 0, 0), Vec3(0, 0, 1), max, hit)) return "";
        return hit.object->name();
    }

    qv::World world{1};
    qv::PhysicsWorld* physics = nullptr;
};

TEST_F(PhysicsRays, EveryShapeIsHitExactly) {
    struct Case {
        const char* name;
        std::function<void(qv::GameObject&)> make;
        Vec3 origin, dir;
        // A negative distance marks a ray that must miss. Its point and normal are then not
        // compared.
        float distance;
        Vec3 normal;
    };
    const float s = std::sqrt(0.5f);
    // The distances follow from the default sizes. The upright capsule of radius 0.5, hit 0.3 off
    // centre, has its surface at z = -sqrt(0.25 - 0.09) = -0.4, so a ray from z = -5 travels 4.6
    // and the normal is (0.3, 0, -0.4) / 0.5. The cylinder row works the same way with 0.45.
    const Case cases[] = {
        {"box", [](qv::GameObject& g) { g.add_component<qv::BoxCollider>().size = Vec3(2, 2, 2); },
         Vec3(0, 0, -5), Vec3(0, 0, 1), 4.0f, Vec3(0, 0, -1)},
        {"box turned 45 degrees, centre offset",
         [](qv::GameObject& g) {
             // Turned by 45 degrees, the unit box has an edge at z = -0.707. At x = 0.2 the face
             // lies 0.2 further back, at -0.507, so the ray from z = -5 travels about 4.493, which
             // is 5.2 - 0.5 / s.
             g.transform().set_euler_angles(Vec3(0, 45, 0));
             g.add_component<qv::BoxCollider>().center = Vec3(0, 3, 0);
         },
         Vec3(0.2f, 3, -5), Vec3(0, 0, 1), 5.2f - 0.5f / s, Vec3(s, 0, -s)},
        {"sphere takes the largest scale",
         [](qv::GameObject& g) {
             // A sphere stays round under uneven scale. The largest factor, 4, applies on every
             // axis, so the radius is 2 even along x and the distance is 5 - 2 = 3.
             g.transform().set_local_scale(Vec3(1, 4, 1));
             g.add_component<qv::SphereCollider>();
         },
         Vec3(-5, 0, 0), Vec3(1, 0, 0), 3.0f, Vec3(-1, 0, 0)},
        {"capsule along x, cap",
         [](qv::GameObject& g) { g.add_component<qv::CapsuleCollider>().direction = 0; }, Vec3(-5, 0, 0),
         Vec3(1, 0, 0), 4.0f, Vec3(-1, 0, 0)},
        {"capsule along y, side off centre",
         [](qv::GameObject& g) { g.add_component<qv::CapsuleCollider>(); }, Vec3(0.3f, 0.4f, -5),
         Vec3(0, 0, 1), 4.6f, Vec3(0.6f, 0, -0.8f)},
        {"cylinder side near its rim", [](qv::GameObject& g) { g.add_component<qv::CylinderCollider>(); },
         Vec3(0.45f, 0.9f, -5), Vec3(0, 0, 1), 5.0f - std::sqrt(0.25f - 0.2025f),
         Vec3(0.9f, 0, -std::sqrt(0.19f))},
        {"cylinder cap", [](qv::GameObject& g) { g.add_component<qv::CylinderCollider>(); }, Vec3(0.2f, 5, 0),
         Vec3(0, -1, 0), 4.0f, Vec3(0, 1, 0)},
        {"plane from above, tilted ray", [](qv::GameObject& g) { g.add_component<qv::PlaneCollider>(); },
         Vec3(0, 2, 0), Vec3(1, -1, 0), 2.0f / s, Vec3(0, 1, 0)},
        {"plane from below is not hit", [](qv::GameObject& g) { g.add_component<qv::PlaneCollider>(); },
         Vec3(0, -2, 0), Vec3(0, 1, 0), -1.0f, Vec3(0)},
        {"mesh plane from above, scaled",
         [](qv::GameObject& g) {
             // The unscaled mesh reaches 5 from its centre, so half scale puts its edge at 2.5.
             // This row hits just inside at x = 2.4, and the row beyond the edge misses at 2.6.
             g.transform().set_local_scale(Vec3(0.5f, 1, 0.5f));
             g.add_component<qv::MeshCollider>();
         },
         Vec3(2.4f, 3, 0), Vec3(0, -1, 0), 3.0f, Vec3(0, 1, 0)},
        {"mesh plane from below", [](qv::GameObject& g) { g.add_component<qv::MeshCollider>(); },
         Vec3(4, -1, 4), Vec3(0, 1, 0), 1.0f, Vec3(0, -1, 0)},
        {"mesh plane beyond its edge",
         [](qv::GameObject& g) {
             g.transform().set_local_scale(Vec3(0.5f, 1, 0.5f));
             g.add_component<qv::MeshCollider>();
         },
         Vec3(2.6f, 3, 0), Vec3(0, -1, 0), -1.0f, Vec3(0)},
        {"child of a scaled, turned parent",
         [](qv::GameObject& g) {
             qv::GameObject& child = g.world().create("Child", &g.transform());
             g.transform().set_local_scale(Vec3(2, 2, 2));
             // The parent's scale doubles both the child's offset and its box, and the turn
             // carries the offset from +z to +x. The box then reaches 1 from its centre, and a ray
             // from z = -5 travels 4.
             g.transform().set_euler_angles(Vec3(0, 90, 0));
             child.transform().set_local_position(Vec3(0, 0, 1));  // world (2, 0, 0)
             child.add_component<qv::BoxCollider>();
         },
         Vec3(2, 0, -5), Vec3(0, 0, 1), 4.0f, Vec3(0, 0, -1)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        qv::World w{1};
        w.install(std::make_shared<qv::PhysicsWorld>());
        k.make(w.create("Shape"));
        qv::RaycastHit hit;
        bool got = qv::raycast(w, k.origin, k.dir, 100.0f, hit);
        // An ASSERT, because after a wrong answer the fields of hit would mean nothing.
        ASSERT_EQ(got, k.distance >= 0.0f);
        if (!got) continue;
        EXPECT_NEAR(hit.distance, k.distance, 1e-4f);
        // Some directions in the table are not unit length while distances are in world units, so
        // the direction is normalized before the expected point is computed.
        expect_near(hit.point, k.origin + glm::normalize(k.dir) * k.distance);
        expect_near(hit.normal, k.normal);
    }
}

TEST_F(PhysicsRays, StopAtTheFirstHitAndReportIt) {
    place<qv::BoxCollider>("Far", Vec3(0, 0, 8));
    qv::BoxCollider& near = place<qv::BoxCollider>("Near", Vec3(0, 0, 4));
    place<qv::BoxCollider>("Behind", Vec3(0, 0, -4));
    qv::RaycastHit hit;
    // The direction has length 3, yet the reported distance must be 3.5 in world units and not a
    // third of that. Far was created before Near, so creation order cannot decide the winner, and
    // Behind shows that the ray does not run backwards.
    ASSERT_TRUE(physics->raycast(Vec3(0, 0, 0), Vec3(0, 0, 3), 100.0f, hit));  // direction not unit
    EXPECT_EQ(hit.object.get(), &near.game_object());
    EXPECT_EQ(hit.collider.get(), &near);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-5f);
    expect_near(hit.point, Vec3(0, 0, 3.5f));
    EXPECT_EQ(along_z(0, 3.4f), "");  // beyond reach
    // A zero direction cannot be normalized. It has to give a plain miss, not a hit made of NaN
    // values.
    EXPECT_FALSE(physics->raycast(Vec3(0), Vec3(0), 100.0f, hit));
}

TEST_F(PhysicsRays, ARayStartingInsideAColliderSeesPastIt) {
    place<qv::SphereCollider>("Muzzle", Vec3(0)).radius = 1.0f;
    place<qv::BoxCollider>("Target", Vec3(0, 0, 5));
    // The ray starts at the centre of the muzzle's sphere. Its far side at z = 1 is not reported
    // either, so a shot is not stopped by the collider it starts in.
    EXPECT_EQ(along_z(), "Target");
}

TEST_F(PhysicsRays, SkipIgnoreRaycastAndOptionallyTriggers) {
    qv::BoxCollider& glass = place<qv::BoxCollider>("Glass", Vec3(0, 0, 2));
    qv::BoxCollider& zone = place<qv::BoxCollider>("Zone", Vec3(0, 0, 4));
    place<qv::BoxCollider>("Wall", Vec3(0, 0, 6));
    zone.set_trigger(true);
    glass.game_object().set_layer(qv::kIgnoreRaycastLayer);
    // Glass is nearer but sits on the skipped layer. Zone is a trigger, and triggers are hit until
    // set_queries_hit_triggers(false).
    EXPECT_EQ(along_z(), "Zone");
    physics->set_queries_hit_triggers(false);
    EXPECT_EQ(along_z(), "Wall");
    physics->set_queries_hit_triggers(true);
    glass.game_object().set_layer(qv::kDefaultLayer);  // a layer change counts at once
    EXPECT_EQ(along_z(), "Glass");
}

TEST_F(PhysicsRays, SwitchedOffCollidersAndInactiveObjectsAreNotHit) {
    struct Case {
        const char* name;
        void (*off)(qv::BoxCollider&);
        void (*on)(qv::BoxCollider&);
    };
    const Case cases[] = {
        {"collider disabled", [](qv::BoxCollider& c) { c.set_enabled(false); },
         [](qv::BoxCollider& c) { c.set_enabled(true); }},
        {"object inactive", [](qv::BoxCollider& c) { c.game_object().set_active(false); },
         [](qv::BoxCollider& c) { c.game_object().set_active(true); }},
        {"parent inactive",
         [](qv::BoxCollider& c) { c.transform().parent()->game_object().set_active(false); },
         [](qv::BoxCollider& c) { c.transform().parent()->game_object().set_active(true); }},
    };
    // The holder exists for the last case: the door's own collider and object stay on while
    // something above them goes inactive.
    qv::GameObject& holder = world.create("Holder");
    qv::GameObject& door = world.create("Door", &holder.transform());
    door.transform().set_position(Vec3(0, 0, 3));
    auto& c = door.add_component<qv::BoxCollider>();
    place<qv::BoxCollider>("Wall", Vec3(0, 0, 6));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // All cases share one door, so each must restore it fully before the next one starts.
        k.off(c);
        EXPECT_EQ(along_z(), "Wall");
        k.on(c);
        EXPECT_EQ(along_z(), "Door");  // no physics step between: switching on counts at once
    }
}

TEST_F(PhysicsRays, SeeThisFramesChangesBeforeTheNextStep) {
    qv::BoxCollider& crate = place<qv::BoxCollider>("Crate", Vec3(0, 0, 5));
    EXPECT_EQ(along_z(), "Crate");
    crate.transform().set_position(Vec3(3, 0, 5));
    EXPECT_EQ(along_z(), "");
    EXPECT_EQ(along_z(3), "Crate");
    // Scaled by 8 about x = 3, the crate spans -1 to 7 and covers x = 0 again. A new scale counts
    // at once because it belongs to the transform and not to the collider's shape fields.
    crate.transform().set_local_scale(Vec3(8, 1, 1));  // wide enough to reach x = 0 again
    EXPECT_EQ(along_z(), "Crate");
    // With the scale of 8 still in force the crate becomes 0.8 wide, from 2.6 to 3.4, so the ray
    // at x = 0 misses it once the step has run.
    crate.size = Vec3(0.1f, 1, 1);  // shape fields count from the next physics step
    world.step();
    EXPECT_EQ(along_z(), "");
    place<qv::SphereCollider>("Fresh", Vec3(0, 0, 9));  // made this frame
    EXPECT_EQ(along_z(), "Fresh");
    world.destroy(*world.find("Fresh"));
    world.step();
    EXPECT_EQ(along_z(), "");
}

TEST_F(PhysicsRays, SeeMovesOfEveryTransformAboveAColliderAtOnce) {
    // Rays take in only what moved; a move anywhere above a collider moves it too.
    qv::GameObject& base = world.create("Base");
    qv::GameObject& arm = world.create("Arm", &base.transform());
    qv::GameObject& crate = world.create("Crate", &arm.transform());
    crate.transform().set_local_position(Vec3(0, 0, 5));
    crate.add_component<qv::BoxCollider>();
    qv::GameObject& other = world.create("Other");  // nothing below it takes part
    world.step();
    EXPECT_EQ(along_z(), "Crate");
    base.transform().set_position(Vec3(4, 0, 0));  // the grandparent
    other.transform().set_position(Vec3(-9, 0, 0));
    EXPECT_EQ(along_z(), "");
    EXPECT_EQ(along_z(4), "Crate");
    // The crate swings from (4, 0, 5) to (9, 0, 0). The ray at x = 9 then starts inside it and so
    // reports nothing, which is why a ray along +x checks the new place, meeting the near face at
    // 8.5.
    arm.transform().set_local_euler_angles(Vec3(0, 90, 0));  // the parent swings it to +x
    EXPECT_EQ(along_z(4), "");
    EXPECT_EQ(along_z(9), "");
    qv::RaycastHit hit;
    ASSERT_TRUE(qv::raycast(world, Vec3(0, 0, 0), Vec3(1, 0, 0), 20, hit));
    EXPECT_EQ(hit.object->name(), "Crate");
    expect_near(hit.point, Vec3(8.5f, 0, 0));

    // Moved to another parent: the old one's moves no longer count, the new one's do.
    crate.transform().set_parent(&other.transform(), false);
    // The new parent stands at x = -9, so a local x of 9 puts the crate at world x = 0. From here
    // its world x is that of "Other" plus 9: -6 gives 3 and -7 gives 2.
    crate.transform().set_local_position(Vec3(9, 0, 5));
    EXPECT_EQ(along_z(0), "Crate");
    base.transform().set_position(Vec3(0, 0, 0));
    EXPECT_EQ(along_z(0), "Crate");
    other.transform().set_position(Vec3(-6, 0, 0));
    EXPECT_EQ(along_z(3), "Crate");
    // Switched off and on under its new parent, then moved with it.
    crate.get_component<qv::BoxCollider>()->set_enabled(false);
    // Moved while switched off, when rays do not see it. Switching on again must bring the
    // position up to date and also let later moves of the parent through.
    other.transform().set_position(Vec3(-9, 0, 0));
    EXPECT_EQ(along_z(0), "");
    crate.get_component<qv::BoxCollider>()->set_enabled(true);
    other.transform().set_position(Vec3(-7, 0, 0));
    EXPECT_EQ(along_z(2), "Crate");
    // Moved, then destroyed before any ray took the move in.
    other.transform().set_position(Vec3(-9, 0, 0));
    // The move just before has been noted but not taken in by any ray. Destroying the object must
    // drop that note too, or the next update would touch a transform that no longer exists.
    world.destroy(other);
    world.step();
    EXPECT_EQ(along_z(0), "");
    // An empty answer to the ray could also mean the crate is elsewhere, so the count checks that
    // its collider has really left the scene.
    EXPECT_EQ(physics->active_collider_count(), 0);
}

TEST(PhysicsRaysTwoWorlds, EachSeesItsOwnMoves) {
    // Tests and tools may run several worlds in one process: moves must reach their own world only.
    qv::World a{1}, b{2};
    a.install(std::make_shared<qv::PhysicsWorld>());
    b.install(std::make_shared<qv::PhysicsWorld>());
    qv::GameObject& in_a = a.create("A");
    in_a.add_component<qv::BoxCollider>();
    qv::GameObject& in_b = b.create("B");
    in_b.add_component<qv::BoxCollider>();
    a.step();
    b.step();
    in_a.transform().set_position(Vec3(0, 0, 5));
    in_b.transform().set_position(Vec3(0, 0, 7));
    qv::RaycastHit hit;
    // A's box has its near face at 4.5, which is 9.5 from the start, and B's at 6.5, which is
    // 11.5. A move delivered to the wrong world would leave a box at the origin, hit at 4.5.
    ASSERT_TRUE(qv::raycast(a, Vec3(0, 0, -5), Vec3(0, 0, 1), 20, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    ASSERT_TRUE(qv::raycast(b, Vec3(0, 0, -5), Vec3(0, 0, 1), 20, hit));
    EXPECT_NEAR(hit.distance, 11.5f, 1e-4f);
}

TEST(PhysicsRaysGrid, FindsWhatLookingAtEveryColliderFinds) {
    // Rays look only in the cells they cross; the answer must be the one a look at every collider
    // gives, for colliders small and large, turned, moved across cells, and rays of any bearing.
    qv::World world{1};
    // The scene is used without a PhysicsWorld around it, so the test itself has to add the
    // colliders, report the moves and bring the scene up to date before casting.
    qv::detail::BulletScene scene;
    std::mt19937 rng(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    std::vector<qv::GameObject*> objects;
    for (int i = 0; i < 300; ++i) {
        // Appended, not "c" + std::to_string(i): GCC 12 at -O2 misreads that as an overlapping copy.
        std::string name = "c";
        name += std::to_string(i);
        qv::GameObject& go = world.create(name);
        go.transform().set_position(Vec3(uniform(-50, 50), uniform(-2, 2), uniform(-50, 50)));
        go.transform().set_euler_angles(Vec3(uniform(0, 360), uniform(0, 360), 0));
        // One in 25 is 20 to 80 in size, so that a collider lying in many cells is found from
        // whichever cell the ray crosses.
        const float size = i % 25 == 0 ? uniform(20, 80) : uniform(0.2f, 4);  // some span many cells
        qv::Collider* c = nullptr;
        switch (i % 3) {
            case 0: c = &go.add_component<qv::BoxCollider>(), static_cast<qv::BoxCollider*>(c)->size = Vec3(size, 1, size * 0.5f); break;
            case 1: c = &go.add_component<qv::SphereCollider>(), static_cast<qv::SphereCollider*>(c)->radius = size * 0.5f; break;
            default: c = &go.add_component<qv::CapsuleCollider>(), static_cast<qv::CapsuleCollider*>(c)->radius = size * 0.3f; break;
        }
        scene.add(*c);
        objects.push_back(&go);
    }
    scene.sync();
    for (int i = 0; i < 300; i += 4) {  // a quarter move, most into other cells
        objects[static_cast<size_t>(i)]->transform().set_position(Vec3(uniform(-50, 50), 0, uniform(-50, 50)));
        // The moves are reported by hand here. Without this call the grid would keep the collider
        // in its old cells.
        scene.moved(objects[static_cast<size_t>(i)]->transform());
    }
    // Must come before the rays. The plain search below reads origin and rotation straight from
    // the entries, so both searches have to work from the same updated state.
    scene.catch_up();
    const auto everything = [](const qv::detail::ColliderEntry&) { return true; };
    int hits = 0;
    for (int r = 0; r < 1500; ++r) {
        const Vec3 o(uniform(-60, 60), uniform(-3, 3), uniform(-60, 60));
        Vec3 d(uniform(-1, 1), uniform(-0.3f, 0.3f), uniform(-1, 1));
        // Every tenth ray is vertical and the next is parallel to x. Their zero components are the
        // awkward case for a walk from cell to cell, and random directions would practically never
        // produce them.
        if (r % 10 == 0) d = Vec3(0, r % 20 ? 1 : -1, 0);     // straight up or down
        if (r % 10 == 1) d = Vec3(r % 20 ? 1 : -1, 0, 0);     // along a cell edge's axis
        d = glm::normalize(d);
        const float reach = r % 3 ? uniform(0.5f, 8) : uniform(8, 120);
        std::optional<qv::detail::RayResult> want;
        for (const auto& e : scene.entries()) {
            // The entry list can contain empty slots.
            if (!e) continue;
            // The ray is turned into the collider's own space, where its shape is not rotated. The
            // conjugate of a unit quaternion is its inverse, and a rotation keeps lengths, so h->t
            // is already the distance in the world.
            const qv::Quat inv = glm::conjugate(e->rotation);
            auto h = qv::detail::intersect(e->scaled, inv * (o - e->origin), inv * d, reach);
            // On equal distance the entry with the lower order wins. Without this tie rule the two
            // searches could name different colliders for the same point and the comparison would
            // fail by chance.
            if (h && (!want || h->t < want->distance || (h->t == want->distance && e->order < want->entry->order)))
                want = qv::detail::RayResult{e.get(), h->t, {}, {}};
        }
        const auto got = scene.raycast(o, d, reach, everything);
        ASSERT_EQ(got.has_value(), want.has_value()) << "ray " << r;
        if (!got) continue;
        ++hits;
        // Compares entry addresses, so the same collider must be found, not just one at the same
        // distance.
        EXPECT_EQ(got->entry, want->entry) << "ray " << r;
        EXPECT_FLOAT_EQ(got->distance, want->distance) << "ray " << r;
    }
    // Two searches that both find nothing agree as well. More than 150 hits in 1500 rays shows
    // that the comparison has really been put to work.
    EXPECT_GT(hits, 150) << "the rays should often meet something";
}

TEST(PhysicsRaysUninstalled, AnswerNothing) {
    qv::World world{1};
    world.create("Crate").add_component<qv::BoxCollider>();
    qv::RaycastHit hit;
    // With no PhysicsWorld installed the free function reports a miss, even though the crate is
    // right in the ray's path.
    EXPECT_FALSE(qv::raycast(world, Vec3(0, 0, -5), Vec3(0, 0, 1), 10.0f, hit));
    // Installed late, the physics world still finds what was made before it.
    world.install(std::make_shared<qv::PhysicsWorld>());
    world.step();
    EXPECT_TRUE(qv::raycast(world, Vec3(0, 0, -5), Vec3(0, 0, 1), 10.0f, hit));
}

}  // namespace
