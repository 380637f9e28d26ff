#include "platform/core/object.h"

#include <vector>

namespace qv {
namespace {

// Handles are process-wide so that a handle kept in static game state across worlds (or tests)
// reads as null instead of pointing into a world that no longer exists.
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used: index 0 means none
    std::vector<uint32_t> free;
};

Table& table() {
    static Table t;
    return t;
}

uint32_t index_of(Handle h) { return static_cast<uint32_t>(h.bits & 0xffffffffu); }
uint32_t generation_of(Handle h) { return static_cast<uint32_t>(h.bits >> 32); }

}  // namespace

Object::Object() {
    auto& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[index];
    s.object = this;
    handle_.bits = (static_cast<uint64_t>(s.generation) << 32) | index;
}

Object::~Object() {
    auto& t = table();
    uint32_t index = index_of(handle_);
    Slot& s = t.slots[index];
    s.object = nullptr;
    if (++s.generation == 0) s.generation = 1;  // generation 0 would make a handle read as none
    t.free.push_back(index);
}

Object* Object::lookup(Handle h) {
    if (!h) return nullptr;
    auto& t = table();
    uint32_t index = index_of(h);
    if (index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[index];
    return s.generation == generation_of(h) ? s.object : nullptr;
}

}  // namespace qv
