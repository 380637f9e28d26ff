#include "app/on_demand/on_demand.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace quorvik::on_demand {

namespace {

struct Library {
    std::once_flag once;
    void* handle = nullptr;
    std::atomic<bool> done{false};
};

// Never destroyed: a load running on a worker may outlast the static destructors at exit.
Library& entry(const char* soname) {
    static auto* lock = new std::mutex;
    static auto* all = new std::map<std::string, Library*>;
    const std::lock_guard<std::mutex> hold(*lock);
    Library*& lib = (*all)[soname];
    if (!lib) lib = new Library;
    return *lib;
}

}  // namespace

void* library(const char* soname) {
    Library& lib = entry(soname);
    std::call_once(lib.once, [&] {
        // Local: the library's own names stay its own, never mixed with these stand-ins.
        lib.handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
        if (!lib.handle) std::fprintf(stderr, "quorvik: %s cannot be loaded (%s)\n", soname, dlerror());
        lib.done = true;
    });
    return lib.handle;
}

void load_in_background(const char* soname) {
    std::thread([soname] { library(soname); }).detach();
}

bool loaded(const char* soname) {
    return entry(soname).done;
}

}  // namespace quorvik::on_demand
