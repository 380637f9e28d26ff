// The recorded routes in tests/levels/routes: which levels have one, their text, and the seed each
// was recorded with.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace quorvik::test {

/// A level that has a recorded route.
struct Route {
    int mode, level;
};

/// The route file of `r`'s level.
inline std::string route_file(const Route& r) {
    return std::string(QV_ROUTE_DIR) + "/mode" + std::to_string(r.mode) + "_lvl" + std::to_string(r.level) +
           ".txt";
}

/// Every route named exactly like a level ("mode2_lvl7.txt": no sign, no leading zero, not a
/// lesson's), in campaign order, so a designer adds a level's route by adding its file.
inline std::vector<Route> recorded_routes() {
    std::vector<Route> routes;
    for (const auto& entry : std::filesystem::directory_iterator(QV_ROUTE_DIR)) {
        const std::string file = entry.path().filename().string();
        int mode = 0, level = 0;
        if (std::sscanf(file.c_str(), "mode%d_lvl%d", &mode, &level) != 2) continue;
        if (file != "mode" + std::to_string(mode) + "_lvl" + std::to_string(level) + ".txt") continue;
        if (mode >= 1 && mode <= 3 && level >= 1 && level <= 99) routes.push_back({mode, level});
    }
    std::sort(routes.begin(), routes.end(), [](const Route& a, const Route& b) {
        return std::pair(a.mode, a.level) < std::pair(b.mode, b.level);
    });
    return routes;
}

/// The whole text of `file` ("" when it cannot be read).
inline std::string read_text(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The seed a route was recorded with, from the command its header gives ("--seed 7"); 1 for a
/// route written without one.
inline uint64_t seed_of(const std::string& route_text) {
    // Read by hand: std::regex under the sanitizers' -O2 trips GCC 12's maybe-uninitialized warning
    // inside the library.
    const size_t at = route_text.find("--seed ");
    if (at == std::string::npos) return 1;
    uint64_t seed = 0;
    const char* from = route_text.data() + at + 7;
    const auto [end, ec] = std::from_chars(from, route_text.data() + route_text.size(), seed);
    return ec == std::errc() && end != from ? seed : 1;
}

}  // namespace quorvik::test
