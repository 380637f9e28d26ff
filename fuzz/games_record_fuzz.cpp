// Fuzz target: any file the local games service may find beside the save, read as its record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/games_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qv::GamesRecord record;
    std::string error;
    if (!qv::parse_games_record(text, record, error)) return 0;
    if (record.unlocked.size() > qv::kGamesRecordMaxIds) __builtin_trap();  // the bound did not hold
    // What it wrote it reads back the same.
    qv::GamesRecord again;
    if (!qv::parse_games_record(qv::games_record_text(record), again, error)) __builtin_trap();
    if (again.unlocked != record.unlocked || again.best_scores != record.best_scores) __builtin_trap();
    return 0;
}
