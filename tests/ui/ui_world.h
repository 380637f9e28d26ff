// A bare world with the input service and the widget input, an interface root, and a receiver
// that records the messages buttons and sliders send it.
#pragma once

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/colliders.h"
#include "platform/ui/btn_name.h"
#include "platform/ui/button_message.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_input.h"
#include "platform/ui/ui_root.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui_test {

// Pointer events the test asked for, applied at the next frame's input step, as a backend feeds them.
class Feed : public qv::System {
public:
    explicit Feed(qv::Input& input) : input_(input) {}
    void push(std::function<void(qv::Input&)> event) { pending_.push_back(std::move(event)); }
    void pump(qv::World&) override {
        for (auto& event : pending_) event(input_);
        pending_.clear();
    }

private:
    qv::Input& input_;
    std::deque<std::function<void(qv::Input&)>> pending_;
};

// Each handler notes its name and the last pressed button's name as the handler saw it.
class Recorder : public qv::Component {
public:
    static constexpr const char* type_name = "Recorder";
    static void describe(qv::TypeBuilder<Recorder>& t) {
        t.op("Hit", &Recorder::Hit).op("Moved", &Recorder::Moved);
    }
    void Hit() { calls.push_back("Hit:" + qv::ui::BtnName); }
    void Moved() {
        calls.push_back("Moved");
        if (on_moved) on_moved();
    }
    std::vector<std::string> calls;
    std::function<void()> on_moved;
};

class UiWorld : public ::testing::Test {
protected:
    // `feed_first`: the pointer feeder runs before the widget input, as the app installs them;
    // otherwise after it, as a harness added later does.
    explicit UiWorld(bool feed_first = true) {
        qv::ui::BtnName.clear();
        input = &world.install(std::make_shared<qv::Input>());
        auto feeder = std::make_shared<Feed>(*input);
        if (feed_first) world.install(feeder);
        world.install(std::make_shared<qv::UiInput>());
        if (!feed_first) world.install(feeder);
        feed = feeder.get();
        root.add_component<qv::UiRoot>();
    }

    // An empty interface object at canvas point `at`.
    qv::GameObject& widget_object(const std::string& name, qv::Vec2 at, qv::GameObject* parent = nullptr) {
        qv::GameObject& go = world.create(name, &(parent ? *parent : root).transform());
        go.set_layer(qv::kUiLayer);
        go.transform().set_local_position(qv::Vec3(at, 0));
        return go;
    }

    // A button: a sprite of that depth and size with a box collider, sending "Hit" to the receiver.
    qv::GameObject& button(const std::string& name, qv::Vec2 at, qv::Vec2 size = {100, 40}, int depth = 0,
                           qv::GameObject* parent = nullptr) {
        qv::GameObject& go = widget_object(name, at, parent);
        auto& sprite = go.add_component<qv::Sprite>();
        sprite.depth = depth;
        sprite.size = size;
        go.add_component<qv::BoxCollider>().size = qv::Vec3(size, 1);
        auto& message = go.add_component<qv::ButtonMessage>();
        message.target = &receiver;
        message.functionName = "Hit";
        return go;
    }

    qv::Vec2 screen(qv::Vec2 canvas) const { return qv::Canvas::of(world).canvas_to_screen(canvas); }
    // Each pointer step takes one frame.
    void press(qv::Vec2 canvas) {
        apply([p = screen(canvas)](qv::Input& in) { in.pointer_down(p); });
    }
    void move(qv::Vec2 canvas) {
        apply([p = screen(canvas)](qv::Input& in) { in.pointer_move(p); });
    }
    void release(qv::Vec2 canvas) {
        apply([p = screen(canvas)](qv::Input& in) { in.pointer_up(p); });
    }
    void click(qv::Vec2 canvas) {
        press(canvas);
        release(canvas);
    }
    void apply(std::function<void(qv::Input&)> event) {
        feed->push(std::move(event));
        world.step();
    }

    qv::World world{1};
    qv::Input* input = nullptr;
    Feed* feed = nullptr;
    qv::GameObject& root = world.create("UI Root");
    qv::GameObject& receiver = world.create("receiver");
    Recorder& recorder = receiver.add_component<Recorder>();
};

}  // namespace ui_test
