/*
 * Checks message wiring without sending anything: for each ButtonMessage and Slider it resolves
 * the receiver as EventDelegate::send does, then looks the name up in the types of the receiver's
 * components. Both searches go through check_object and append to one list in visiting order. The
 * subtree search recurses over transforms, while the world search runs over a flat object list and
 * so must not recurse, or children would be reported twice.
 */
#include "platform/ui/button_check.h"

#include "platform/core/game_object.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "platform/ui/button_message.h"
#include "platform/ui/slider.h"

namespace qv {
namespace {

std::string path_of(const GameObject& go) {
    std::string path = go.name();
    // Each ancestor's name goes in front, so a Label under Panel under Root gives
    // "Root/Panel/Label".
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->game_object().name() + "/" + path;
    return path;
}

// True when some component of `receiver` has `operation` as a parameterless handler, which is
// what a button message calls.
bool handles(const GameObject& receiver, const std::string& operation) {
    for (const auto& c : receiver.components()) {
        const Operation* op = c->type().find_operation(operation);
        if (op && op->kind == Operation::Kind::Handler) return true;
    }
    return false;
}

void check(const GameObject& sender, const Ref<GameObject>& target, const std::string& operation,
           std::vector<DeadMessage>& out) {
    // An empty name sends nothing, so it is not a dead message.
    if (operation.empty()) return;
    const GameObject* receiver = target.get();
    // A null target that still has a handle was set once and its object is gone; one without a
    // handle was never set and falls back to the sender below.
    if (!receiver && target.handle()) {
        out.push_back({path_of(sender), operation, "?", "the receiver is gone"});
        return;
    }
    if (!receiver) receiver = &sender;
    if (!handles(*receiver, operation)) out.push_back({path_of(sender), operation, path_of(*receiver), "no such operation"});
}

void check_object(const GameObject& go, std::vector<DeadMessage>& out) {
    for (const ButtonMessage* msg : go.get_components<ButtonMessage>()) check(go, msg->target, msg->functionName, out);
    for (const Slider* slider : go.get_components<Slider>())
        check(go, slider->onChange.target, slider->onChange.functionName, out);
}

void walk(const GameObject& go, std::vector<DeadMessage>& out) {
    check_object(go, out);
    for (const Transform* child : go.transform().children()) walk(child->game_object(), out);
}

}  // namespace

std::vector<DeadMessage> find_dead_messages(const GameObject& root) {
    std::vector<DeadMessage> out;
    walk(root, out);
    return out;
}

std::vector<DeadMessage> find_dead_messages(const World& world) {
    std::vector<DeadMessage> out;
    for (const auto& go : world.objects())
        if (go && !go->is_destroying()) check_object(*go, out);
    return out;
}

std::string describe(const DeadMessage& dead) {
    return dead.sender + ": \"" + dead.operation + "\" on " + dead.receiver + ": " + dead.why;
}

}  // namespace qv
