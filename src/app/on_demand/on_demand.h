// Libraries the executable loads at their first call rather than at start. The game calls curl
// (web requests) as usual; the executable links small stand-ins instead, which load the real
// library the first time one of its functions is called and pass every call on. A headless run
// that makes no request never loads curl, nor the thirty libraries it brings with it. Tests and
// benchmarks link the real library directly.
#pragma once

#include <dlfcn.h>

namespace quorvik::on_demand {

/// The library `soname`, loaded at the first call; null when it cannot be had (its functions then
/// answer as failing calls would).
void* library(const char* soname);

/// The function `name` of the library `soname`, or null.
template <typename F>
F function(const char* soname, const char* name) {
    void* lib = library(soname);
    return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
}

}  // namespace quorvik::on_demand
