/*
 * Keeps named bools, a state name and that state's clock. Setting a bool never changes the state
 * here: play() switches it and rewinds the clock, which update() advances.
 */
#include "platform/ui/animator.h"

#include "platform/core/fields.h"
#include "platform/core/time.h"

#include <nlohmann/json.hpp>

namespace qv {

/// Bool parameters in template data are an object of names and values: {"exit": false}.
bool read_value(const nlohmann::json& j, std::map<std::string, bool, std::less<>>& out, FieldReader& r) {
    if (!j.is_object()) {
        r.fail("expected an object of bool parameters, found " + j.dump());
        return false;
    }
    // out[name] creates the entry before its value is read, so a failure leaves it and earlier
    // ones in the map.
    for (const auto& [name, value] : j.items())
        if (!read_value(value, out[name], r)) return false;
    return true;
}

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller)
        .field("state", &Animator::state_)
        .field("bools", &Animator::bools_);
}

void Animator::set_bool(std::string_view name, bool value) {
    // The map compares string_view directly; only a new name builds a std::string.
    auto it = bools_.find(name);
    if (it == bools_.end())
        bools_.emplace(std::string(name), value);
    else
        it->second = value;
}

bool Animator::get_bool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::play(std::string state) {
    state_ = std::move(state);
    // Replaying the current state rewinds it too.
    state_time_ = 0;
}

void Animator::update() {
    state_time_ += time().delta_time();
}

}  // namespace qv
