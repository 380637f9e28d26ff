#include "app/on_demand/on_demand.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace quorvik::on_demand {

void* library(const char* soname) {
    static std::mutex lock;
    static std::map<std::string, void*> loaded;
    const std::lock_guard<std::mutex> hold(lock);
    auto [it, fresh] = loaded.try_emplace(soname, nullptr);
    if (fresh) {
        // Local: the library's own names stay its own, never mixed with these stand-ins.
        it->second = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!it->second) std::fprintf(stderr, "quorvik: %s cannot be loaded (%s)\n", soname, dlerror());
    }
    return it->second;
}

}  // namespace quorvik::on_demand
