// Libraries the executable loads when they are first needed rather than at start. The game calls
// curl (web requests) as usual; the executable links small stand-ins instead, which pass every
// call on to the real library, loaded at the first call. A headless run that makes no request
// never loads curl, nor the thirty libraries it brings with it; a window run loads it on a worker
// thread while its first frames are drawn. Tests and benchmarks link the real library directly.
#pragma once

#include <dlfcn.h>

namespace quorvik::on_demand {

/// The library `soname`, loaded now if it is not yet (waiting for a load under way); null when it
/// cannot be had (its functions then answer as failing calls would).
void* library(const char* soname);
/// Starts loading `soname` on a thread of its own; returns at once.
void load_in_background(const char* soname);
/// `soname` has been loaded (or found missing): `library` returns at once. Never waits.
bool loaded(const char* soname);

/// The function `name` of the library `soname`, or null.
template <typename F>
F function(const char* soname, const char* name) {
    void* lib = library(soname);
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

}  // namespace quorvik::on_demand
