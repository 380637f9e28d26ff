/*
 * Turns the remembered games state into JSON text and back, without touching a file itself.
 * Reading checks size, shape, ids and scores before it keeps them, and a failure leaves the result
 * empty instead of half filled.
 */
#include "platform/services/games_record.h"

#include <cstdint>
#include <nlohmann/json.hpp>

namespace qv {
namespace {

bool good_id(const nlohmann::json& j) {
    return j.is_string() && !j.get_ref<const std::string&>().empty() &&
           j.get_ref<const std::string&>().size() <= kGamesRecordMaxIdLength;
}

}  // namespace

// A missing key counts as empty and unknown keys are ignored, so {} gives an empty record. Entries
// go into `out` as they pass, which is why `fail` clears it again.
bool parse_games_record(std::string_view text, GamesRecord& out, std::string& error) {
    out = {};
    const auto fail = [&](const char* why) {
        out = {};
        error = why;
        return false;
    };
    if (text.size() > kGamesRecordMaxBytes) return fail("longer than a record may be");
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    if (const auto it = j.find("unlocked"); it != j.end()) {
        if (!it->is_array() || it->size() > kGamesRecordMaxIds)
            return fail("\"unlocked\": not a list of ids");
        for (const auto& id : *it) {
            if (!good_id(id)) return fail("\"unlocked\": an entry is not an id");
            out.unlocked.insert(id.get<std::string>());
        }
    }
    if (const auto it = j.find("best_scores"); it != j.end()) {
        if (!it->is_object() || it->size() > kGamesRecordMaxIds)
            return fail("\"best_scores\": not an object of scores");
        for (const auto& [id, score] : it->items()) {
            // The parser may hold a whole number as unsigned, and one above INT64_MAX would not
            // survive the conversion below: 9223372036854775807 passes, 9223372036854775808 is
            // refused. So is 12.0, which parses as floating point.
            const bool whole = score.is_number_integer() &&
                               !(score.is_number_unsigned() && score.get<uint64_t>() > uint64_t(INT64_MAX));
            if (id.empty() || id.size() > kGamesRecordMaxIdLength || !whole)
                return fail("\"best_scores\": an entry is not an id with a whole score");
            out.best_scores[id] = score.get<int64_t>();
        }
    }
    return true;
}

std::string games_record_text(const GamesRecord& record) {
    nlohmann::ordered_json j;
    j["unlocked"] = nlohmann::ordered_json::array();
    for (const auto& id : record.unlocked) j["unlocked"].push_back(id);
    j["best_scores"] = nlohmann::ordered_json::object();
    for (const auto& [id, score] : record.best_scores) j["best_scores"][id] = score;
    // An id with invalid UTF-8 would make dump throw; `replace` writes a substitute character for
    // the bad bytes instead.
    return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace qv
