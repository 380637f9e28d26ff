// Object templates from data: nested templates and references by path are built whole before
// anything wakes, and any fault in the data is one clear error that builds nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "core_fixture.h"
#include "platform/core/fields.h"
#include "platform/core/log.h"

namespace {

namespace fs = std::filesystem;

// Carries a field of each kind a template sets, and notes what it saw when it woke.
struct Holder : qv::Component {
    static constexpr const char* type_name = "Holder";
    static void describe(qv::TypeBuilder<Holder>& t) {
        // These names are the keys a template may use on a Holder; any other key, such as
        // "colour", is refused. Both references are written as paths to objects, and peer then
        // takes the Holder found on that object, so an object without one is an error.
        t.field("value", &Holder::value).field("label", &Holder::label);
        t.field("target", &Holder::target).field("peer", &Holder::peer);
    }
    int32_t value = 0;
    std::string label;
    qv::Ref<qv::GameObject> target;
    qv::Ref<Holder> peer;
    bool wired_at_awake = false;

    void awake() override {
        // Sampled once, at wake time. A target wired any later would leave this false even though
        // the reference itself ends up set.
        wired_at_awake = static_cast<bool>(target);
        ++wakes;
    }
    void on_destroy() override { ++destroys; }
    // Shared by all holders in the process, so the fixture sets both back to zero before each
    // test.
    inline static int wakes = 0, destroys = 0;
};

// A door must be named for it.
struct Needy : qv::Component {
    static constexpr const char* type_name = "Needy";
    // Unlike a plain field, a required one makes the whole template fail, both when the key is
    // left out and when its path finds nothing.
    static void describe(qv::TypeBuilder<Needy>& t) { t.required("door", &Needy::door); }
    qv::Ref<qv::GameObject> door;
};

// Made only in code: it needs a value no template gives.
struct CodeOnly : qv::Component {
    static constexpr const char* type_name = "CodeOnly";
    // With no default constructor, the type can be registered but not made from data, which is the
    // refusal one of the cases below expects.
    explicit CodeOnly(int v) : v_(v) {}
    int v_;
};

// Both paths start at the template's root, not at the object that holds them: "Hinge" is the
// root's child, and the "." on the hinge means the door.
const char* kDoor = R"({
  "name": "Door", "tag": "exitdoor", "layer": "Ignore Raycast",
  "components": [{"type": "Holder", "value": 3, "target": "Hinge"}],
  "children": [{"name": "Hinge", "position": [0, 1, 0], "components": [{"type": "Holder", "target": "."}]}]
})";

// Door2 changes only the value of the Holder it gets from the template: it ends with one Holder,
// value 9, whose target is still its own hinge. "Door2/Hinge" reaches into a nested template, and
// "peer" names an object but receives its Holder. The "comment" key is accepted, while other
// unknown keys are errors.
const char* kLevel = R"({
  "name": "Level",
  "children": [
    {"template": "door", "name": "Door1", "position": [1, 0, 0]},
    {"template": "door", "name": "Door2", "position": [-1, 0, 0], "components": [{"type": "Holder", "value": 9}]},
    {"name": "Switch", "comment": "opens the second door",
     "components": [{"type": "Holder", "label": "sw", "target": "Door2/Hinge", "peer": "Door1"}]}
  ]
})";

// A folder of the test's own under the test temp dir; kept when the test fails, for a look.
fs::path fresh_folder() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The process id keeps test processes running side by side out of each other's folders.
    std::string name = std::string("core_templates.") + info->test_suite_name() + "." + info->name() + "." +
                       std::to_string(getpid());
    // Parameterized tests have slashes in their names, which would otherwise nest folders:
    // "Faults/CoreRefusedTemplate" becomes "Faults_CoreRefusedTemplate".
    for (char& c : name)
        if (c == '/') c = '_';
    const char* base = std::getenv("QV_TEST_TMP");
    // An empty variable counts as unset. The "quorvik-tests" level belongs only to the fallback; a
    // folder given by the variable is used directly.
    fs::path dir = (base && *base ? fs::path(base) : fs::temp_directory_path() / "quorvik-tests") / name;
    // A failed run leaves its folder behind and process ids come round again, so old files are
    // cleared before they can be picked up as templates.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

class CoreTemplates : public ::testing::Test {
protected:
    CoreTemplates() {
        qv::TypeRegistry::add<Holder>();
        qv::TypeRegistry::add<Needy>();
        qv::TypeRegistry::add<CodeOnly>();
        Holder::wakes = Holder::destroys = 0;
        root = fresh_folder();
        // The root is set while the folder is still empty; files written afterwards, here or in a
        // test body, must still be found.
        world.templates().set_asset_root(root);
        write("templates/door.json", kDoor);
        // The name given to instantiate is the path without its top folder and extension:
        // "Mode1/level1" finds this file under levels, and "door" finds the one under templates.
        write("levels/Mode1/level1.json", kLevel);
    }
    ~CoreTemplates() override {
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!HasFailure()) fs::remove_all(root, ec);
    }

    void write(const std::string& relative, const std::string& text) {
        fs::path p = root / relative;
        fs::create_directories(p.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(p) << text;
    }

    fs::path root;
    qv::World world;
};

TEST_F(CoreTemplates, NestedTemplatesAndPathReferencesAreWiredBeforeAnythingWakes) {
    qv::log::Capture log;
    qv::GameObject* level = world.instantiate("Mode1/level1");
    ASSERT_NE(level, nullptr) << (log.lines().empty() ? "" : log.lines()[0]);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(level->name(), "Level");

    qv::GameObject* door1 = level->find_child("Door1");
    qv::GameObject* door2 = level->find_child("Door2");
    qv::GameObject* hinge2 = level->find_child("Door2/Hinge");
    ASSERT_TRUE(door1 && door2 && hinge2);
    EXPECT_EQ(door1->tag(), "exitdoor");
    EXPECT_EQ(door1->layer(), qv::kIgnoreRaycastLayer);
    EXPECT_FLOAT_EQ(door2->transform().position().x, -1.0f);
    // The hinge sits 1 above its door and Door2 adds no height, so y is 1.
    EXPECT_FLOAT_EQ(hinge2->transform().position().y, 1.0f);

    auto* h1 = door1->get_component<Holder>();
    auto* h2 = door2->get_component<Holder>();
    EXPECT_EQ(h1->value, 3);
    EXPECT_EQ(h2->value, 9) << "an instance's settings override its template's";
    EXPECT_EQ(door2->get_components<Holder>().size(), 1u);
    EXPECT_EQ(h1->target.get(), door1->find_child("Hinge")) << "paths inside a template start at its root";
    EXPECT_EQ(hinge2->get_component<Holder>()->target.get(), door2);

    auto* sw = level->find_child("Switch")->get_component<Holder>();
    EXPECT_EQ(sw->label, "sw");
    EXPECT_EQ(sw->target.get(), hinge2);
    EXPECT_EQ(sw->peer.get(), h1);

    // Two doors with a Holder on the door and one on the hinge make four; the switch is the fifth.
    EXPECT_EQ(Holder::wakes, 5);
    for (auto& o : world.objects())
        for (Holder* h : o->get_components<Holder>()) EXPECT_TRUE(h->wired_at_awake) << o->name();
}

TEST_F(CoreTemplates, AnInstanceCanBePlacedInTheWorld) {
    qv::GameObject& parent = world.create("Parent");
    // The parent stands away from the origin so that a position taken as relative to it would give
    // x = 11 instead of the 1 asked for.
    parent.transform().set_position({10, 0, 0});
    qv::GameObject* door = world.instantiate("door", {1, 2, 3}, qv::euler({0, 90, 0}), &parent.transform());
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->transform().parent(), &parent.transform());
    glm::vec3 p = door->transform().position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    EXPECT_NEAR(door->transform().euler_angles().y, 90, 1e-3);
}

TEST_F(CoreTemplates, TheAssetFolderCanComeFromTheEnvironment) {
    ::setenv("QUORVIK_ASSETS", root.c_str(), 1);
    // The variable is read while the world is constructed. It is unset straight after, so later
    // tests do not inherit it and the checks below rely on what the world kept.
    qv::World other;
    ::unsetenv("QUORVIK_ASSETS");
    EXPECT_EQ(other.templates().asset_root(), root);
    EXPECT_TRUE(other.templates().exists("door"));
    EXPECT_NE(other.instantiate("door"), nullptr);
}

TEST_F(CoreTemplates, BuildersInCodeWinOverFilesAndWakeWhenWhole) {
    // The fixture has also written a door.json, whose root is named "Door"; getting "CodeDoor"
    // shows the builder was chosen. The builder must hang its root on the parent it is given and
    // return that root.
    world.templates().add_builder("door", [](qv::World& w, qv::Transform* parent) {
        qv::GameObject& root = w.create("CodeDoor", parent);
        Holder& h = root.add_component<Holder>();
        h.target = &w.create("CodeHinge", &root.transform());  // set after the add: awake comes later
        return &root;
    });
    qv::GameObject* door = world.instantiate("door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->name(), "CodeDoor");
    EXPECT_TRUE(door->get_component<Holder>()->wired_at_awake);
    EXPECT_TRUE(world.templates().exists("door"));
    // Empty although door.json exists, because the builder now answers for this name.
    EXPECT_TRUE(world.templates().file_for("door").empty());

    qv::log::Capture log;
    world.templates().add_builder("broken_fx",
                                  [](qv::World&, qv::Transform*) -> qv::GameObject* { return nullptr; });
    // A builder that returns null counts as a failed instantiation: the caller gets null and a
    // single logged line names the template.
    EXPECT_EQ(world.instantiate("broken_fx"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("\"broken_fx\""));
}

struct Refusal {
    const char* name;
    // Keys are paths below the asset root, values the file text. The fixture's door and level
    // files are there as well, so a case can nest "door" without listing it.
    std::map<std::string, std::string> files;
    const char* path;                   // what is instantiated
    std::vector<std::string> mentions;  // what the one error line must say
};

// The fixture already derives from Test, so the parameter comes through the interface class;
// TestWithParam would bring in a second Test base.
class CoreRefusedTemplate : public CoreTemplates, public ::testing::WithParamInterface<Refusal> {};

TEST_P(CoreRefusedTemplate, IsOneClearErrorAndBuildsNothing) {
    const Refusal& c = GetParam();
    for (auto& [file, text] : c.files) write(file, text);
    qv::log::Capture log;

    EXPECT_EQ(world.instantiate(c.path), nullptr);
    ASSERT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.lines());
    const std::string line = log.lines()[0];
    // The line names the template the caller asked for, even when the fault lies deeper: with
    // "hall" nesting a broken file, it says "hall" here and broken.json among the mentions.
    EXPECT_NE(line.find(std::string("Template \"") + c.path + "\""), std::string::npos) << line;
    for (const std::string& m : c.mentions)
        EXPECT_NE(line.find(m), std::string::npos) << m << " in: " << line;
    EXPECT_EQ(line.find("object \"\""), std::string::npos) << "no empty place in: " << line;
    EXPECT_EQ(line.find(": :"), std::string::npos) << line;

    // Destruction takes effect at the end of a frame, so the step lets half-built objects go
    // before the world is checked for leftovers.
    world.step();
    EXPECT_TRUE(world.objects().empty());
    EXPECT_EQ(Holder::wakes, 0);
    EXPECT_EQ(Holder::destroys, 0) << "what never woke is not told it is destroyed";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, CoreRefusedTemplate,
    ::testing::Values(
        Refusal{"required_field_missing",
                {{"templates/gate.json",
                  R"({"name": "Gate", "components": [{"type": "Holder"}, {"type": "Needy"}]})"}},
                "gate",
                {"gate.json", "\"Gate\"", "Needy.door", "must be set"}},
        Refusal{"required_reference_finds_nothing",
                {{"templates/gate.json",
                  R"({"name": "Gate", "components": [{"type": "Needy", "door": "Nope"}]})"}},
                "gate",
                {"gate.json", "\"Gate\"", "Needy.door", "\"Nope\""}},
        Refusal{
            "reference_to_an_object_without_the_component",
            {{"templates/box.json",
              R"({"name": "Box", "children": [{"name": "Plain"}], "components": [{"type": "Holder", "peer": "Plain"}]})"}},
            "box",
            {"box.json", "Holder.peer", "\"Plain\" has no Holder"}},
        Refusal{"unknown_component_type",
                {{"templates/box.json",
                  R"({"name": "Box", "components": [{"type": "Holder"}, {"type": "Hovercraft"}]})"}},
                "box",
                {"box.json", "\"Box\"", "unknown component type \"Hovercraft\""}},
        Refusal{"component_type_made_only_in_code",
                {{"templates/box.json", R"({"name": "Box", "components": [{"type": "CodeOnly"}]})"}},
                "box",
                {"box.json", "\"Box\"", "CodeOnly", "cannot be made from data"}},
        Refusal{"unknown_field",
                {{"templates/box.json",
                  R"({"name": "Box", "components": [{"type": "Holder", "colour": "red"}]})"}},
                "box",
                {"box.json", "\"Box\"", "Holder.colour", "no such field"}},
        Refusal{"field_of_the_wrong_kind",
                {{"templates/box.json",
                  R"({"name": "Box", "components": [{"type": "Holder", "value": "three"}]})"}},
                "box",
                {"box.json", "Holder.value", "expected a whole number"}},
        Refusal{"unknown_object_key",
                {{"templates/box.json", R"({"name": "Box", "children": [{"name": "Lid", "colour": 1}]})"}},
                "box",
                {"box.json", "\"Lid\"", "colour", "unknown key"}},
        Refusal{"invalid_json",
                {{"templates/broken.json", "{\"name\": \"Box\",\n  \"components\": [ }\n"}},
                "broken",
                {"broken.json", "not valid JSON", "line 2"}},
        Refusal{"invalid_json_in_a_nested_template",
                {{"templates/broken.json", "{\"name\": \"Box\",\n  \"components\": [ }\n"},
                 {"templates/hall.json",
                  R"({"name": "Hall", "children": [{"template": "door"}, {"template": "broken"}]})"}},
                "hall",
                {"broken.json", "not valid JSON", "line 2"}},
        Refusal{"nested_template_missing",
                {{"templates/hall.json",
                  R"({"name": "Hall", "children": [{"template": "door"}, {"template": "ghost"}]})"}},
                "hall",
                {"hall.json", "\"Hall\"", "no template \"ghost\""}},
        Refusal{"template_that_includes_itself",
                {{"templates/loop.json", R"({"name": "Loop", "children": [{"template": "loop"}]})"}},
                "loop",
                {"loop.json", "nest deeper"}},
        Refusal{"unknown_template", {}, "Mode9/nowhere", {"no template \"Mode9/nowhere\""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
