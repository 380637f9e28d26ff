// Per-type tables of component types: their name, how to make one, their settable fields and
// their named operations (button handlers, routines, delayed calls).
#pragma once

#include "platform/core/routine.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

class Component;
class FieldReader;

/// A named operation of a component type: a parameterless handler, a routine, or a message that
/// carries one text (what the phone's own layer sends by name).
struct Operation {
    enum class Kind { Handler, Routine, Message };
    Kind kind = Kind::Handler;
    std::function<void(Component&)> call;      // Kind::Handler
    std::function<Routine(Component&)> start;  // Kind::Routine
    std::function<void(Component&, std::string_view)> receive;  // Kind::Message
};

/// A field that object templates may set. `read` returns false (with `FieldReader::fail`) on bad data.
/// A required field must be given, and a reference field must then find its object.
struct Field {
    std::function<bool(Component&, const nlohmann::json&, FieldReader&)> read;
    bool required = false;
};

/// Everything the runtime knows about one component type.
class TypeInfo {
public:
    explicit TypeInfo(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    /// The named operation, or null if the type has none of that name.
    const Operation* find_operation(std::string_view name) const;
    /// The settable field, or null.
    const Field* find_field(std::string_view name) const;
    /// A fresh, unattached instance; null for types that cannot be made from data.
    std::unique_ptr<Component> create() const;
    /// True when `create` can make one (the type has a default constructor).
    bool can_create() const { return static_cast<bool>(factory_); }

    void add_operation(std::string name, Operation op) { operations_[std::move(name)] = std::move(op); }
    void add_field(std::string name, Field f) { fields_[std::move(name)] = std::move(f); }
    void mark_required(const std::string& name) { fields_[name].required = true; }
    /// Every field, by name (used to check required ones).
    const std::map<std::string, Field, std::less<>>& fields() const { return fields_; }
    void set_factory(std::function<std::unique_ptr<Component>()> f) { factory_ = std::move(f); }

private:
    std::string name_;
    std::map<std::string, Operation, std::less<>> operations_;
    std::map<std::string, Field, std::less<>> fields_;
    std::function<std::unique_ptr<Component>()> factory_;
};

/// Fills a TypeInfo from a component type's `describe` function.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A parameterless handler callable by name (buttons, `invoke`, messages).
    TypeBuilder& op(std::string name, void (T::*fn)()) {
        info_.add_operation(std::move(name),
                            {Operation::Kind::Handler, [fn](Component& c) { (static_cast<T&>(c).*fn)(); }, {}});
        return *this;
    }
    /// A routine startable by name with `start_routine`.
    TypeBuilder& op(std::string name, Routine (T::*fn)()) {
        info_.add_operation(std::move(name), {Operation::Kind::Routine,
                                              {},
                                              [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    /// A message receiver callable by name with one text; the text is valid during the call only.
    TypeBuilder& op(std::string name, void (T::*fn)(std::string_view)) {
        Operation o{Operation::Kind::Message, {}, {}, {}};
        o.receive = [fn](Component& c, std::string_view text) { (static_cast<T&>(c).*fn)(text); };
        info_.add_operation(std::move(name), std::move(o));
        return *this;
    }
    /// A field that templates may set under `name`. Values are read by the `read_value` overload
    /// for the member's type (platform/core/fields.h has the common ones).
    /// The member may belong to a base of T.
    template <typename V, typename B>
        requires std::is_base_of_v<B, T>
    TypeBuilder& field(std::string name, V B::*member) {
        info_.add_field(std::move(name), {[member](Component& c, const nlohmann::json& j, FieldReader& r) {
                                              return read_value(j, static_cast<T&>(c).*member, r);
                                          },
                                          false});
        return *this;
    }
    /// A field reached through an accessor (`get(obj)` returns a reference), for settings that live
    /// inside a member, such as a renderer's material colour.
    template <typename Get>
    TypeBuilder& field_at(std::string name, Get get) {
        info_.add_field(std::move(name), {[get](Component& c, const nlohmann::json& j, FieldReader& r) {
                                              return read_value(j, get(static_cast<T&>(c)), r);
                                          },
                                          false});
        return *this;
    }
    /// Like `field`, but a template that leaves it out (or whose reference finds nothing) is refused.
    template <typename V, typename B>
        requires std::is_base_of_v<B, T>
    TypeBuilder& required(std::string name, V B::*member) {
        field(name, member);
        info_.mark_required(name);
        return *this;
    }

private:
    TypeInfo& info_;
};

template <typename T>
concept Describable = requires(TypeBuilder<T>& b) { T::describe(b); };

/// The table of `T`, built once. `T` names itself with `static constexpr const char* type_name`.
template <typename T>
const TypeInfo& type_of() {
    static const TypeInfo info = [] {
        TypeInfo i(T::type_name);
        if constexpr (Describable<T>) {
            TypeBuilder<T> b(i);
            T::describe(b);
        }
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            i.set_factory([] { return std::unique_ptr<Component>(new T()); });
        return i;
    }();
    return info;
}

/// Component types that object templates may name. Process-wide, filled at start-up.
class TypeRegistry {
public:
    /// Makes `T` available to templates by its type name (calling it again is harmless).
    template <typename T>
    static void add() {
        add(type_of<T>());
    }
    static void add(const TypeInfo& info);
    /// The type of that name, or null.
    static const TypeInfo* find(std::string_view name);
};

}  // namespace qv
