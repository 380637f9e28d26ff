// Generational handles shared by scene objects and components.
#pragma once

#include <cstdint>

namespace qv {

/// An index and a generation packed into 64 bits; zero means none.
struct Handle {
    uint64_t bits = 0;
    explicit operator bool() const { return bits != 0; }
    friend bool operator==(Handle, Handle) = default;
};

/// Base of everything a `Ref` can point at. Registers itself in the process-wide handle table
/// on construction and leaves it on destruction, so stale handles read as null.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// This object's handle; valid until the object is destroyed.
    Handle handle() const { return handle_; }

    /// The live object behind `h`, or null once it is gone. Valid within the current call only.
    static Object* lookup(Handle h);

private:
    Handle handle_;
};

}  // namespace qv
