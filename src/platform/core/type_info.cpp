/*
 * Looks up a component type's operations and fields by name, and keeps the process-wide table from
 * type names to their TypeInfo.
 */
#include "platform/core/type_info.h"

#include "platform/core/component.h"
#include "platform/core/log.h"

namespace qv {

const Operation* TypeInfo::find_operation(std::string_view name) const {
    auto it = operations_.find(name);
    return it == operations_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> TypeInfo::create() const { return factory_ ? factory_() : nullptr; }

const Field* TypeInfo::find_field(std::string_view name) const {
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
    static std::map<std::string, const TypeInfo*, std::less<>> r;
    return r;
}
}  // namespace

// Only the address is kept, so `info` must live as long as lookups are made, as the static in
// `type_of` does. A second type of the same name replaces the first.
void TypeRegistry::add(const TypeInfo& info) { registry()[info.name()] = &info; }

const TypeInfo* TypeRegistry::find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

}  // namespace qv
