// Fuzz target: any text as the player's settings file.
#include "app/settings_files.h"
#include "platform/core/log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qv::log::set_console_level("off");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qv::Settings settings;
    settings.set("games.leaderboard_id", "kept when the file is skipped");
    const bool read = quorvik::read_settings_text(std::string_view(reinterpret_cast<const char*>(data), size),
                                                  "quorvik.toml", settings);
    // The entry set above is the only one, so a refused text must leave the count at exactly 1; an
    // accepted text may leave another number.
    if (!read && settings.all().size() != 1) __builtin_trap();  // a skipped file changes nothing
    // Text values are asked for as numbers too; the result is dropped.
    for (const auto& [key, value] : settings.all()) (void)settings.get_number(key, 0);
    return 0;
}
