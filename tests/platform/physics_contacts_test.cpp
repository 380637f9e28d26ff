// Contact calls: which pairs report, when enters, stays and exits come, in what order, to whom,
// and that switching colliders off or destroying things mid-call is safe.
#include "platform/core/world.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using qv::Vec3;
using Lines = std::vector<std::string>;

// Writes "<own object> <event> <other object>" for every contact call it hears.
class Recorder : public qv::Component {
public:
    static constexpr const char* type_name = "Recorder";
    // Must be set before the first contact call, because note() writes through it unchecked.
    // Scene::object does this as it adds the component, so all recorders of one scene share a
    // single list and the order between objects can be compared.
    Lines* log = nullptr;
    // Optional reaction to a call. It runs after the line is written, so the record is complete
    // even when the reaction hides or destroys the other object.
    std::function<void(const char*, qv::Collider&)> then;

    void on_trigger_enter(qv::Collider& o) override { note("trigger_enter", o); }
    void on_trigger_exit(qv::Collider& o) override { note("trigger_exit", o); }
    void on_collision_enter(qv::Collider& o) override { note("collision_enter", o); }
    void on_collision_stay(qv::Collider& o) override { note("collision_stay", o); }
    void on_collision_exit(qv::Collider& o) override { note("collision_exit", o); }

private:
    void note(const char* what, qv::Collider& o) {
        log->push_back(game_object().name() + " " + what + " " + o.game_object().name());
        if (then) then(what, o);
    }
};

// None adds no Rigidbody and leaves a static collider, Kinematic adds one that physics does not
// push, and Dynamic adds one that is solid and gets pushed out of walls.
enum class Body { None, Kinematic, Dynamic };

// A bare world with physics, and shorthands for the objects these tests place.
struct Scene {
    Scene() { world.install(std::make_shared<qv::PhysicsWorld>()); }

    qv::GameObject& object(const std::string& name, Vec3 at, Body body = Body::None,
                           qv::Transform* parent = nullptr) {
        qv::GameObject& go = world.create(name, parent);
        // This is a world position even when a parent is given. The hand made at (-5, 0, 0) under
        // a thief at (-5, 0, 0) sits right on it, not 5 further along.
        go.transform().set_position(at);
        if (body != Body::None) go.add_component<qv::Rigidbody>().isKinematic = body == Body::Kinematic;
        // The recorder goes on every object, with or without a collider or a body, so a call that
        // reaches an unexpected object shows up as an extra line.
        go.add_component<Recorder>().log = &log;
        return go;
    }
    qv::BoxCollider& box(const std::string& name, Vec3 at, Vec3 size, bool trigger, Body body = Body::None) {
        auto& c = object(name, at, body).add_component<qv::BoxCollider>();
        c.size = size;
        c.isTrigger = trigger;
        return c;
    }
    qv::SphereCollider& ball(const std::string& name, Vec3 at, bool trigger, Body body) {
        auto& c = object(name, at, body).add_component<qv::SphereCollider>();
        c.isTrigger = trigger;
        return c;
    }
    // The calls heard during the next frame alone.
    Lines step() {
        // Clearing first limits the result to calls made inside world.step(). Lines written
        // between two steps are dropped, and the returned copy is not touched by later frames.
        log.clear();
        world.step();
        return log;
    }

    qv::World world{1};
    Lines log;
};

// Inheriting from Scene lets the tests call box(), ball() and step() directly. Each test gets its
// own world and log.
class PhysicsContacts : public ::testing::Test, protected Scene {};

// Ways a lit laser goes dark (and, where there is one, lights again).
struct SwitchOff {
    const char* name;
    void (*off)(qv::BoxCollider&);
    // Null when there is no way back, as after destroying the object.
    void (*on)(qv::BoxCollider&);
};

// Found by GoogleTest through argument-dependent lookup. Without it a failing case would be
// printed as the raw bytes of its pointers.
void PrintTo(const SwitchOff& s, std::ostream* os) {
    *os << s.name;
}

class PhysicsLaserAroundThief : public ::testing::TestWithParam<SwitchOff>, protected Scene {};

TEST_P(PhysicsLaserAroundThief, EntersWhenLitAndNeverExitsWhenSwitchedOff) {
    ball("Thief", Vec3(0), false, Body::Kinematic);
    qv::BoxCollider& laser = box("Laser", Vec3(0), Vec3(4, 1, 1), true);
    // Dark before the first step, so the overlap exists from the start but no pair is formed until
    // the laser is lit.
    laser.set_enabled(false);
    EXPECT_EQ(step(), Lines{});
    laser.set_enabled(true);
    // Both sides are told, the thief first because it was created first.
    EXPECT_EQ(step(), (Lines{"Thief trigger_enter Laser", "Laser trigger_enter Thief"}));
    EXPECT_EQ(step(), Lines{});  // triggers have no stay

    GetParam().off(laser);
    // Three steps rather than one, so that an exit coming late is caught as well as one in the
    // very next step.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step(), Lines{});
    // Besides skipping the missing switch, this keeps the laser reference from being used after
    // the object has been destroyed.
    if (GetParam().on) {
        GetParam().on(laser);
        EXPECT_EQ(step(), (Lines{"Thief trigger_enter Laser", "Laser trigger_enter Thief"}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, PhysicsLaserAroundThief,
    ::testing::Values(
        SwitchOff{"DisableCollider", [](qv::BoxCollider& c) { c.set_enabled(false); },
                  [](qv::BoxCollider& c) { c.set_enabled(true); }},
        SwitchOff{"DeactivateObject", [](qv::BoxCollider& c) { c.game_object().set_active(false); },
                  [](qv::BoxCollider& c) { c.game_object().set_active(true); }},
        SwitchOff{"DestroyObject", [](qv::BoxCollider& c) { c.world().destroy(c.game_object()); }, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsContacts, SwitchingOffAndOnBetweenStepsEntersAgainWithoutAnExit) {
    ball("Thief", Vec3(0), false, Body::Kinematic);
    qv::BoxCollider& laser = box("Laser", Vec3(0), Vec3(1), true);
    step();
    laser.set_enabled(false);
    // At both steps the laser is on and overlapping, so comparing overlaps alone would show no
    // change. Switching off has to drop the pair itself for the second step to report a new enter.
    laser.set_enabled(true);
    EXPECT_EQ(step(), (Lines{"Thief trigger_enter Laser", "Laser trigger_enter Thief"}));
}

TEST_F(PhysicsContacts, WalkingOutOfATriggerExitsOnce) {
    qv::GameObject& thief = ball("Thief", Vec3(0), false, Body::Kinematic).game_object();
    box("Zone", Vec3(0), Vec3(2), true);
    EXPECT_EQ(step(), (Lines{"Thief trigger_enter Zone", "Zone trigger_enter Thief"}));
    // The zone reaches 1 from its centre and the ball has radius 0.5, so they overlap until the
    // thief is 1.5 away. At 0.9 nothing changes, at 3 the pair has ended.
    thief.transform().set_position(Vec3(0.9f, 0, 0));  // still overlapping
    EXPECT_EQ(step(), Lines{});
    thief.transform().set_position(Vec3(3, 0, 0));
    EXPECT_EQ(step(), (Lines{"Thief trigger_exit Zone", "Zone trigger_exit Thief"}));
    EXPECT_EQ(step(), Lines{});
}

TEST_F(PhysicsContacts, WhichPairsReport) {
    struct Case {
        const char* name;
        bool a_trigger;
        Body a_body;
        bool b_trigger;
        Body b_body;
        const char* expect;  // "trigger", "collision" or ""
    };
    // Two rules cover the table. A pair with a trigger in it reports when at least one side has a
    // Rigidbody of either kind. A pair of solids reports only when at least one side is Dynamic,
    // so two kinematic bodies pass through each other in silence.
    const Case cases[] = {
        {"wall vs static trigger", false, Body::None, true, Body::None, ""},
        {"static trigger vs static trigger", true, Body::None, true, Body::None, ""},
        {"kinematic vs static trigger", false, Body::Kinematic, true, Body::None, "trigger"},
        {"solid body vs static trigger", false, Body::Dynamic, true, Body::None, "trigger"},
        {"kinematic trigger vs wall", true, Body::Kinematic, false, Body::None, "trigger"},
        {"kinematic trigger vs kinematic trigger", true, Body::Kinematic, true, Body::Kinematic, "trigger"},
        {"kinematic vs wall", false, Body::Kinematic, false, Body::None, ""},
        {"kinematic vs kinematic", false, Body::Kinematic, false, Body::Kinematic, ""},
        {"solid body vs wall", false, Body::Dynamic, false, Body::None, "collision"},
        {"solid body vs kinematic", false, Body::Dynamic, false, Body::Kinematic, "collision"},
        {"solid body vs solid body", false, Body::Dynamic, false, Body::Dynamic, "collision"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A local scene hides the fixture's own, so every row starts with an empty world and no
        // pairs left from the row before.
        Scene s;
        s.ball("A", Vec3(0), k.a_trigger, k.a_body);
        // The balls have radius 0.5 each and centres 0.6 apart, so they overlap by 0.4 and the row
        // depends only on the kinds of the two sides.
        s.ball("B", Vec3(0.6f, 0, 0), k.b_trigger, k.b_body);
        std::string kind = k.expect;
        Lines expect;
        if (!kind.empty()) expect = {"A " + kind + "_enter B", "B " + kind + "_enter A"};
        EXPECT_EQ(s.step(), expect);
    }
}

TEST_F(PhysicsContacts, CollisionStaysOncePerStepAndNothingHappensWhileTimeStands) {
    qv::GameObject& thief = ball("Thief", Vec3(0), false, Body::Dynamic).game_object();
    box("Wall", Vec3(1, 0, 0), Vec3(1, 2, 2), false);  // face at x = 0.5, just touching the ball
    EXPECT_EQ(step(), (Lines{"Thief collision_enter Wall", "Wall collision_enter Thief"}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(step(), (Lines{"Thief collision_stay Wall", "Wall collision_stay Thief"}));

    world.time().set_time_scale(0.0f);
    // With time standing still the move is not looked at, so there is neither a stay nor an exit.
    // The pair is remembered, and its exit comes in the first step after time runs again.
    thief.transform().set_position(Vec3(-5, 0, 0));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step(), Lines{});
    world.time().set_time_scale(1.0f);
    EXPECT_EQ(step(), (Lines{"Thief collision_exit Wall", "Wall collision_exit Thief"}));
}

TEST_F(PhysicsContacts, OneStepReportsEntersThenStaysThenExitsInCreationOrder) {
    auto run = [](Scene& s) {
        qv::GameObject& thief = s.ball("Thief", Vec3(0), false, Body::Dynamic).game_object();
        s.box("Wall", Vec3(1, 0, 0), Vec3(1, 2, 2), false);
        s.box("Old", Vec3(0), Vec3(1), true);
        qv::BoxCollider& first = s.box("First", Vec3(0, 0, 9), Vec3(1), true);
        qv::BoxCollider& second = s.box("Second", Vec3(0, 0, -9), Vec3(1), true);
        // Two steps settle the scene: the first brings the enters for the wall and "Old", the
        // second turns the wall's contact into a stay. The third step can then show all three
        // kinds together.
        s.step();
        s.step();
        // One step later: the body leaves "Old" and two static triggers are moved onto it.
        thief.transform().set_position(Vec3(0, 0, 0.01f));
        s.world.find("Old")->transform().set_position(Vec3(-5, 0, 0));
        // Second is moved before First on purpose. The expected list still has First ahead, so the
        // order cannot come from the order of the moves.
        second.transform().set_position(Vec3(0, 0, 0.2f));
        first.transform().set_position(Vec3(0, 0, -0.2f));
        return s.step();
    };
    const Lines expect = {
        "Thief trigger_enter First",  "First trigger_enter Thief", "Thief trigger_enter Second",
        "Second trigger_enter Thief", "Thief collision_stay Wall", "Wall collision_stay Thief",
        "Thief trigger_exit Old",     "Old trigger_exit Thief",
    };
    EXPECT_EQ(run(*this), expect);
    // The same scene built again in a fresh world replays the same calls.
    Scene again;
    EXPECT_EQ(run(again), expect);
}

TEST_F(PhysicsContacts, CallsReachDisabledComponentsAndTheObjectCarryingTheBody) {
    // The thief has the body but no collider, and the feet have the collider but no body. A
    // contact of the feet is told to the feet, then to the object carrying their body, and the key
    // is handed the feet as the other side.
    qv::GameObject& thief = object("Thief", Vec3(0), Body::Kinematic);
    thief.get_component<Recorder>()->set_enabled(false);
    qv::GameObject& feet = object("Feet", Vec3(0), Body::None, &thief.transform());
    feet.add_component<qv::SphereCollider>();
    box("Key", Vec3(0), Vec3(1), true);
    EXPECT_EQ(step(), (Lines{"Feet trigger_enter Key", "Thief trigger_enter Key", "Key trigger_enter Feet"}));
}

TEST_F(PhysicsContacts, HandlersMayHideOrDestroyTheOtherSideMidCall) {
    qv::GameObject& thief = ball("Thief", Vec3(0), false, Body::Kinematic).game_object();
    box("KeyA", Vec3(0), Vec3(1), true);
    box("KeyB", Vec3(0), Vec3(1), true);
    box("Guard", Vec3(0), Vec3(1), true);
    // Taking key A destroys both keys; the guard is hidden. Sides and pairs still to be told in
    // the same step then hear nothing, and nothing exits afterwards.
    thief.get_component<Recorder>()->then = [this](const char*, qv::Collider& other) {
        qv::GameObject& go = other.game_object();
        if (go.name() == "Guard") {
            go.set_active(false);
        } else {
            // When the thief hears of key A, the key's own call and both calls for key B are still
            // due. Each must be checked against what is alive just before it is made, or it would
            // reach a destroyed object.
            other.set_enabled(false);
            world.destroy(go);
            world.destroy(*world.find("KeyB"));
        }
    };
    // Only the first half of each surviving pair is heard. KeyA is gone and Guard is inactive
    // before their own turn comes, and KeyB is destroyed before its pair is reached.
    EXPECT_EQ(step(), (Lines{"Thief trigger_enter KeyA", "Thief trigger_enter Guard"}));
    EXPECT_EQ(world.find("KeyA"), nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(step(), Lines{});
    // The thief leaves the place where all three overlapped it. Pairs dropped by hiding or
    // destroying must not turn into exits now.
    thief.transform().set_position(Vec3(9, 0, 0));
    EXPECT_EQ(step(), Lines{});
}

TEST_F(PhysicsContacts, ColliderOnAChildMovesWithItsParentBody) {
    qv::GameObject& thief = object("Thief", Vec3(-5, 0, 0), Body::Kinematic);
    object("Hand", Vec3(-5, 0, 0), Body::None, &thief.transform()).add_component<qv::SphereCollider>();
    box("Alarm", Vec3(0), Vec3(1), true);
    EXPECT_EQ(step(), Lines{});
    // Only the parent moves. The hand's collider has to follow it to the origin for the alarm to
    // be met, and the thief hears the call too because it carries the body.
    thief.transform().set_position(Vec3(0));
    EXPECT_EQ(step(),
              (Lines{"Hand trigger_enter Alarm", "Thief trigger_enter Alarm", "Alarm trigger_enter Hand"}));
}

}  // namespace

namespace {

// Interface buttons are colliders on the UI layer, laid out in canvas units around the origin:
// the level must never meet them.
TEST_F(PhysicsContacts, UiLayerCollidersTakeNoPartInTheLevel) {
    qv::BoxCollider& button = box("button", {0, 0, 0}, {200, 60, 1}, false);
    // The button is 200 by 60 around the origin, so on an ordinary layer it would enclose the
    // thief, report a collision and push it out.
    button.game_object().set_layer(qv::kUiLayer);
    qv::SphereCollider& thief = ball("thief", {0, 0.5f, 0}, false, Body::Dynamic);
    EXPECT_TRUE(step().empty());
    EXPECT_EQ(thief.transform().position(), Vec3(0, 0.5f, 0)) << "the button pushed the thief";
    qv::RaycastHit hit;
    // At y = 0.5 the ray runs through the thief's centre and would hit it at 4.5, so the thief is
    // switched off to leave the button alone in the level.
    thief.set_enabled(false);
    EXPECT_FALSE(qv::raycast(world, {-5, 0.5f, 0}, {1, 0, 0}, 10, hit));
}

}  // namespace
