// The text field: a click gives it the keyboard, typing replaces the placeholder, the erase key
// takes whole characters back, the limit holds, and only one field types at a time.
#include "platform/ui/text_field.h"

#include "platform/input/script.h"
#include "platform/ui/label.h"
#include "ui_world.h"

namespace {

class TextFields : public ui_test::UiWorld {
  protected:
    // Builds a field as a box with a sprite, a collider of the same size to catch clicks, and a
    // child label that shows the text. The label starts out with the same string as the
    // placeholder, which is what the tests expect of an untouched field.
    qv::TextField& field(const std::string& name, qv::Vec2 at) {
        qv::GameObject& box = widget_object(name, at);
        box.add_component<qv::Sprite>().size = {300, 60};
        box.add_component<qv::BoxCollider>().size = qv::Vec3(300, 60, 1);
        auto& f = box.add_component<qv::TextField>();
        qv::GameObject& text = widget_object("Label", {0, 0}, &box);
        auto& label = text.add_component<qv::Label>();
        label.text = "Press here to Write";
        f.label = &label;
        f.placeholder = "Press here to Write";
        return f;
    }
    // Copies the text into the event, which runs later, inside the frame that `apply` steps.
    void type(const std::string& text) {
        apply([text](qv::Input& in) { in.type_text(text); });
    }
    // All the presses land in a single frame, so this also covers several erases within one input
    // step.
    void erase(int times) {
        apply([times](qv::Input& in) {
            for (int i = 0; i < times; ++i) in.press_erase();
        });
    }
    static std::string text(qv::TextField& f) { return f.label->text; }
};

TEST_F(TextFields, TypingGoesOnlyToTheFieldThatWasClicked) {
    qv::TextField& a = field("a", {0, 100});
    qv::TextField& b = field("b", {0, -100});
    type("lost");
    EXPECT_EQ(text(a), "Press here to Write") << "no field has the keyboard before a click";

    // Field a covers y 70 to 130 and field b −130 to −70, so each click can hit only one of them.
    click({0, 100});
    EXPECT_TRUE(a.has_keyboard());
    EXPECT_EQ(text(a), "Press here to Write") << "the placeholder stays until something is typed";
    // The trailing space has to survive until the next frame's text is appended.
    type("Great ");
    type("game");
    EXPECT_EQ(text(a), "Great game");

    click({0, -100});
    type("x");
    EXPECT_EQ(text(a), "Great game");
    EXPECT_EQ(text(b), "x");
    EXPECT_FALSE(a.has_keyboard());
}

TEST_F(TextFields, EraseTakesWholeCharactersBackAndControlCharactersNeverLand) {
    qv::TextField& f = field("f", {0, 0});
    click({0, 0});
    // "é" takes two bytes and "€" three. The first erase must therefore remove three bytes, and
    // the next two a space and then two bytes.
    type("Caf\xC3\xA9 \xE2\x82\xAC");  // "Café €"
    erase(1);
    EXPECT_EQ(text(f), "Caf\xC3\xA9 ");
    erase(2);
    EXPECT_EQ(text(f), "Caf");
    // Of these seven characters only "e" and "!" are kept, and they join the "Caf" already there.
    type("e\r\n\t\x1b!\x7f");
    EXPECT_EQ(text(f), "Cafe!");
    // Five characters are left, so the other five presses must do nothing. The field then shows
    // empty text, not the placeholder.
    erase(10);
    EXPECT_EQ(text(f), "");
}

TEST_F(TextFields, TheLimitCountsCharactersNotBytes) {
    qv::TextField& f = field("f", {0, 0});
    f.characterLimit = 4;
    click({0, 0});
    // Ten bytes come in and eight stay. A limit of four bytes would have stopped after two
    // characters.
    type("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // five "é"
    EXPECT_EQ(text(f), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(qv::character_count(text(f)), 4);
}

TEST_F(TextFields, AHiddenFieldLetsTheKeyboardGo) {
    qv::TextField& f = field("f", {0, 0});
    click({0, 0});
    // Hiding the field drops the keyboard, and showing it again does not give it back, so "late"
    // goes nowhere without a new click.
    f.game_object().set_active(false);
    EXPECT_FALSE(f.has_keyboard());
    f.game_object().set_active(true);
    type("late");
    EXPECT_EQ(text(f), "Press here to Write");
}

TEST(InputScriptTyping, TypeLinesCarryTheirText) {
    qv::Script script;
    std::string error;
    // The quotes are stripped while the spaces and the comma stay. The typed text travels in the
    // event's `target`.
    ASSERT_TRUE(qv::parse_script("1 type \"It keeps crashing, please fix\"\n", script, error)) << error;
    ASSERT_EQ(script.events.size(), 1u);
    EXPECT_EQ(script.events[0].kind, qv::ScriptEvent::Kind::Type);
    EXPECT_EQ(script.events[0].target, "It keeps crashing, please fix");
    // A type line without a text is refused, and the error has to name the command.
    EXPECT_FALSE(qv::parse_script("1 type\n", script, error));
    EXPECT_NE(error.find("type"), std::string::npos);
}

}  // namespace
