// Finds interface wiring that can never work: a button or slider whose message names an operation
// that no component of its receiver has.
#pragma once

#include <string>
#include <vector>

namespace qv {

class GameObject;
class World;

/// One message that would only log an error when sent.
struct DeadMessage {
    std::string sender;     // path of the button or slider from its root object
    std::string operation;  // the name it sends
    std::string receiver;   // path of the object that would receive it
    std::string why;        // "no such operation", "the receiver is gone"
};

/// Every button message and slider change message under `root` (its whole subtree, active or not)
/// that names a handler its receiver lacks.
std::vector<DeadMessage> find_dead_messages(const GameObject& root);
/// The same over every live object of the world.
std::vector<DeadMessage> find_dead_messages(const World& world);
/// One line for a report: "sender: \"operation\" on receiver: why".
std::string describe(const DeadMessage& dead);

}  // namespace qv
