// Fuzz target: any text as an input script, read as a headless run reads its --script file.
#include "platform/input/script.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qv::Script script;
    std::string error;
    if (!qv::parse_script(text, script, error)) {
        if (error.empty() || !script.events.empty()) __builtin_trap();  // a refusal says why and keeps nothing
        return 0;
    }
    double last = 0;
    for (const qv::ScriptEvent& e : script.events) {
        // Every time the runner waits for is finite, in order, and within a run's reach.
        if (!std::isfinite(e.at) || e.at < last || e.at > 2 * qv::ScriptLimits::kMaxSeconds) __builtin_trap();
        if (!std::isfinite(e.point.x) || !std::isfinite(e.point.y)) __builtin_trap();
        last = e.at;
    }
    return 0;
}
