/*
 * Records the calls the game makes towards the phone layer and passes messages from that side on
 * to components in the World. Outgoing calls end in a list that callers can count or inspect.
 * Incoming messages go by name: first the object, then a message operation on each of its
 * components. The bridge is created the first time phone_bridge is asked for it, and later calls
 * share that one and its record.
 */
#include "platform/services/phone_bridge.h"

#include <algorithm>
#include <memory>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace qv {

bool PhoneBridge::call_static_object(std::string_view class_name, std::string_view field,
                                     std::string_view method) {
    calls_.push_back({std::string(class_name), std::string(field), std::string(method)});
    log::debug("phone layer: {}.{}.{}()", class_name, field, method);
    return true;
}

// Compares the method name alone, so calls on different classes or fields are added together.
int PhoneBridge::calls_of(std::string_view method) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; }));
}

bool PhoneBridge::deliver(World& world, std::string_view object, std::string_view operation,
                          std::string_view text) {
    GameObject* target = world.find(object);
    if (!target) {
        log::error("Phone message \"{}\" not delivered: no active object \"{}\"", operation, object);
        return false;
    }
    bool delivered = false;
    // By index and re-checked: a receiver may add components or destroy its object.
    for (size_t i = 0; i < target->components().size() && !target->is_destroying(); ++i) {
        Component& c = *target->components()[i];
        const Operation* op = c.type().find_operation(operation);
        // An operation of the right name but another kind is passed over, so it does not count as
        // delivered.
        if (!op || op->kind != Operation::Kind::Message) continue;
        op->receive(c, text);
        // No break here: further components of the object that take the message receive it too.
        delivered = true;
    }
    if (!delivered)
        log::error("Phone message \"{}\" not delivered: \"{}\" does not take it", operation, object);
    return delivered;
}

PhoneBridge& phone_bridge(World& world) {
    if (auto* existing = world.find_service<PhoneBridge>()) return *existing;
    return world.install<PhoneBridge>(std::make_shared<PhoneBridge>());
}

}  // namespace qv
