// Widgets as data and as the game writes them: fill amounts held within [0, 1], label text cut on
// character boundaries, and every type set up from an object template.
#include "platform/core/log.h"
#include "platform/physics/physics_types.h"
#include "platform/ui/animator.h"
#include "platform/ui/label.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/typewriter_effect.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_types.h"
#include "ui/ui_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

namespace {

using qv::Vec2;

TEST(UiSprite, FillAmountIsClampedOnEveryWrite) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // NaN needs its own care: it compares false with everything, so a clamp made of comparisons
    // alone would let it through. Here it must read back as 0, while the infinities go to the
    // nearer end.
    const std::pair<float, float> cases[] = {{-0.5f, 0}, {0, 0},   {0.3f, 0.3f}, {1, 1},
                                             {1.2f, 1},  {NAN, 0}, {inf, 1},     {-inf, 0}};
    qv::World world;
    auto& sprite = world.create("bar").add_component<qv::Sprite>();
    EXPECT_EQ(sprite.fill_amount(), 1);  // a new sprite shows whole
    for (auto [written, read] : cases) {
        sprite.set_fill_amount(written);
        EXPECT_EQ(sprite.fill_amount(), read) << "wrote " << written;
    }
}

TEST(UiLabel, ShowsWholeCharactersOfItsText) {
    qv::World world;
    auto& label = world.create("lbl").add_component<qv::Label>();
    label.text = "Zé−1";  // one, two, three and one bytes
    EXPECT_EQ(label.character_count(), 4);
    // A count past the end shows the whole text, and so does −1. A count of 2 must cut after three
    // bytes: one for "Z" and two for "é".
    const std::pair<int, const char*> cases[] = {{0, ""},     {2, "Zé"},   {3, "Zé−"},
                                                 {4, "Zé−1"}, {9, "Zé−1"}, {-1, "Zé−1"}};
    for (auto [count, shown] : cases) {
        label.set_visible_characters(count);
        EXPECT_EQ(label.visible_text(), shown) << count;
    }
}

// Writes one template file under a fresh asset root.
class UiTemplates : public ui_test::UiWorld {
protected:
    // Types have to be registered before a template can name them, and that includes the test's
    // own Recorder. The constructor runs for each test, so the registration is repeated each time.
    UiTemplates() {
        qv::register_ui_types();
        qv::register_physics_types();
        qv::TypeRegistry::add<ui_test::Recorder>();
        const char* base = std::getenv("QV_TEST_TMP");
        // An unset variable gives a null pointer, so it is tested before its first character is
        // read. Unset and empty both fall back to /tmp.
        dir = std::filesystem::path(base && *base ? base : "/tmp") / "ui_templates";
        std::filesystem::create_directories(dir / "templates");
        world.templates().set_asset_root(dir);
    }
    // Writes the JSON as a template, then instantiates it under the interface root. Returns null
    // when the template is refused.
    qv::GameObject* build(const std::string& name, const std::string& json) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before instantiate reads it.
        std::ofstream(dir / "templates" / (name + ".json")) << json;
        // Without this, a name built earlier could be served from the cache with its old JSON.
        world.templates().clear_cache();
        return world.instantiate(name, &root.transform());
    }
    std::filesystem::path dir;
};

// Names inside the data are resolved from the template's top object: "." on a child means the
// panel, and "music_slider/fill" starts below it. Some values are out of range on purpose, to show
// that loading clamps them as setters do.
TEST_F(UiTemplates, EveryWidgetTypeIsSetFromData) {
    qv::GameObject* panel = build("settings", R"({
      "name": "settingPrompt", "layer": "UI",
      "components": [
        {"type": "Recorder"},
        {"type": "UiPanel", "clipRegion": [0, 0, 400, 200], "clipOffset": [753, 0]},
        {"type": "ScrollView", "vertical": true, "offsetMin": [0, 0], "offsetMax": [1470, 0]},
        {"type": "Animator", "controller": "prompt", "bools": {"exit": true}}
      ],
      "children": [
        {"name": "music_slider", "layer": "UI", "components": [
          {"type": "BoxCollider", "size": [300, 30, 1]},
          {"type": "Slider", "value": 2, "size": [300, 30], "foreground": "music_slider/fill",
           "target": ".", "functionName": "Moved"}],
         "children": [{"name": "fill", "layer": "UI", "components": [
          {"type": "Sprite", "spriteName": "bar", "fillAmount": -1, "fillDirection": "radial", "invertFill": true}]}]},
        {"name": "title", "layer": "UI", "components": [
          {"type": "Label", "text": "Settings", "fontSize": 32, "alignment": "right", "color": "#ff000080", "depth": 4},
          {"type": "TypewriterEffect", "charsPerSecond": 5}]},
        {"name": "sound_btn", "layer": "UI", "components": [
          {"type": "BoxCollider"}, {"type": "ButtonMessage", "target": ".", "functionName": "Hit", "trigger": "press"}]}
      ]})");
    ASSERT_NE(panel, nullptr);
    auto* clip = panel->get_component<qv::UiPanel>();
    EXPECT_EQ(clip->clipOffset, Vec2(753, 0));
    EXPECT_TRUE(clip->clips());
    EXPECT_TRUE(panel->get_component<qv::ScrollView>()->vertical);
    EXPECT_TRUE(panel->get_component<qv::Animator>()->get_bool("exit"));

    auto* slider = panel->find_child("music_slider")->get_component<qv::Slider>();
    EXPECT_EQ(slider->value(), 1);  // 2 in the data, held to 1
    auto* fill = panel->find_child("music_slider/fill")->get_component<qv::Sprite>();
    // The sprite's own −1 would be held to 0, so a full bar can only come from the slider passing
    // on its value.
    EXPECT_EQ(fill->fill_amount(), 1) << "the bar shows its value once wired";
    EXPECT_EQ(fill->fillDirection, qv::FillDirection::Radial);
    slider->set_value(0.5f);
    auto* recorder = panel->get_component<ui_test::Recorder>();
    // Exactly one message: loading the value 2 sent none, and the change from 1 to 0.5 sent this
    // one.
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"Moved"});

    auto* title = panel->find_child("title")->get_component<qv::Label>();
    EXPECT_EQ(title->alignment, qv::TextAlignment::Right);
    EXPECT_EQ(title->depth, 4);
    // The last two hex digits of the colour are its alpha, and 80 in hex is 128.
    EXPECT_FLOAT_EQ(title->color.a, 128 / 255.0f);
    EXPECT_EQ(panel->find_child("title")->get_component<qv::TypewriterEffect>()->charsPerSecond, 5);

    auto* button = panel->find_child("sound_btn")->get_component<qv::ButtonMessage>();
    EXPECT_EQ(button->trigger, qv::ButtonTrigger::OnPress);
    // The message goes to the panel, where the Recorder sits, and not to the button that holds the
    // "." target.
    EXPECT_EQ(button->target.get(), panel);
}

TEST_F(UiTemplates, AnUnknownNameIsRefusedNamingTheField) {
    // Has to exist before the build, so that it catches what the refusal logs.
    qv::log::Capture log;
    // One bad value refuses the whole object; the label is not built with a default alignment
    // instead.
    EXPECT_EQ(build("bad", R"({"name": "lbl", "components": [{"type": "Label", "alignment": "middle"}]})"),
              nullptr);
    EXPECT_TRUE(log.contains("alignment")) << log.lines().front();
    // The message lists the accepted names, quoted and in this order, so renaming or reordering
    // them means changing this line too.
    EXPECT_TRUE(log.contains("\"left\", \"center\", \"right\""));
}

}  // namespace
