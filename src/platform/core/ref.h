// Ref<T>: the only way a component keeps hold of another object across frames.
#pragma once

#include "platform/core/object.h"

#include <type_traits>

namespace qv {

/// A generational handle to a GameObject or Component; reads as null once its target is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// Refers to `target` (null gives a null Ref).
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    template <typename U, typename = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    /// The target, or null once it is destroyed. Valid within the current call only.
    T* get() const { return static_cast<T*>(Object::lookup(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    /// True when this Ref was never set or its target is gone ("missing").
    bool missing() const { return get() == nullptr; }

    Handle handle() const { return handle_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }

private:
    Handle handle_;
};

}  // namespace qv
