/*
 * Tests a fixed table of conditions against the save and a few live inputs, and turns the position
 * of each one that holds into an id for the games service. earned gives numbers counted from 1 and
 * chk_achievements looks them up in the configured id list, so table order and id order have to
 * agree. publish_listing supplies the display texts beforehand, both in that pass and before a
 * button opens a service screen. Those texts come from a size-limited JSON file; problems with it
 * are logged, and an id stands in where its text is absent.
 */
#include "menus/achievements.h"

#include <nlohmann/json.hpp>

#include "menus/load_levels.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/games_service.h"
#include "platform/services/service_files.h"
#include "platform/store/prefs.h"
#include "state/prefs_codec.h"

namespace achievements {
namespace {

using K = Rule::Kind;

// Limits for the listing: read_small_file is given the byte limit, and read_texts applies the
// other two. An entry count or text size equal to its limit still passes.
constexpr size_t kListingMaxBytes = 64 * 1024;
constexpr size_t kMaxEntries = 64;
constexpr size_t kMaxText = 200;

// A rule is answered either from prefs or from in, so key may be null for the kinds that read in.
// The flag kinds ignore value.
bool holds(const Rule& r, const qv::Prefs& prefs, const Inputs& in) {
    switch (r.kind) {
        case K::StoredAtLeast:
            return prefs.get_int(r.key) >= r.value;
        case K::StoredTrue:
            return PrefsCodec::LoadBool(prefs, r.key);
        case K::StoredExactly:
            // Equality, not a threshold: with a value of 6, a stored 5 and a stored 7 both fail.
            return prefs.get_int(r.key) == r.value;
        case K::Mode2Open:
            return in.mode2_open;
        case K::Mode3Open:
            return in.mode3_open;
        case K::FriendsAtLeast:
            return in.invited_friends >= r.value;
    }
    // Reached only when kind holds a number outside the enumeration; such a rule earns nothing.
    return false;
}

bool read_texts(const nlohmann::json& list, const char* field, std::vector<Texts>& out, std::string& error) {
    if (!list.is_array() || list.size() > kMaxEntries) {
        error = std::string("\"") + field + "\": expected a list of at most " + std::to_string(kMaxEntries) +
                " entries";
        return false;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& e = list[i];
        // find is used because indexing a const JSON object with an absent key is undefined. An
        // entry that is no object gets the end iterator.
        const auto name = e.is_object() ? e.find("name") : e.end();
        const auto description = e.is_object() ? e.find("description") : e.end();
        // The order of the tests matters: get_ref throws when the value is not a string, so
        // is_string has to come before each size check.
        const bool ok = e.is_object() && name != e.end() && name->is_string() && description != e.end() &&
                        description->is_string() && name->get_ref<const std::string&>().size() <= kMaxText &&
                        description->get_ref<const std::string&>().size() <= kMaxText;
        if (!ok) {
            // Entries are counted from 1 in the message, so index 0 is reported as entry 1.
            error = std::string("\"") + field + "\" entry " + std::to_string(i + 1) +
                    ": expected a \"name\" and a \"description\", each a text of at most " +
                    std::to_string(kMaxText) + " characters";
            return false;
        }
        out.push_back({name->get<std::string>(), description->get<std::string>()});
    }
    return true;
}

// The texts of entry `i`, or the id alone when the listing has none for it.
qv::GamesService::Listed listed(const std::string& id, const std::vector<Texts>& texts, size_t i) {
    // With 20 texts, i = 19 takes the last one, while i = 20 falls back to its id as the name and
    // an empty description.
    return i < texts.size() ? qv::GamesService::Listed{id, texts[i].name, texts[i].description}
                            : qv::GamesService::Listed{id, id, ""};
}

}  // namespace

const std::vector<Rule>& rules() {
    // A row's position is its identity: the first row is achievement 1 and is reported under the
    // first id. Inserting or moving a row shifts the ids of the rows after it.
    static const std::vector<Rule> table = {
        {K::StoredAtLeast, "Total_Stars", 10},
        {K::StoredAtLeast, "Total_Stars", 75},
        {K::StoredAtLeast, "Total_Stars", 150},
        {K::StoredAtLeast, "Total_Stars", 162},  // every star of all three modes
        {K::StoredTrue, "isTutorialCompleted", 0},
        {K::StoredAtLeast, "invisible_power_count", 2},
        {K::StoredAtLeast, "freeze_power_count", 2},
        {K::StoredAtLeast, "shield_power_count", 2},
        {K::StoredAtLeast, "glue_power_count", 2},
        {K::StoredAtLeast, "noise_power_count", 2},
        {K::StoredAtLeast, "extra_time_count", 2},
        {K::StoredAtLeast, "invisible_power_count", 11},
        {K::StoredAtLeast, "freeze_power_count", 11},
        {K::StoredAtLeast, "shield_power_count", 11},
        {K::StoredAtLeast, "glue_power_count", 11},
        {K::StoredAtLeast, "noise_power_count", 11},
        {K::StoredAtLeast, "extra_time_count", 11},
        {K::StoredExactly, "allPowerInOnceCount", 6},  // six power-ups in one attempt
        {K::Mode2Open, nullptr, 0},
        {K::Mode3Open, nullptr, 0},
        {K::FriendsAtLeast, nullptr, 5},
    };
    return table;
}

Inputs inputs_now(int32_t invited_friends) {
    // A damaged unlock list reads as empty: its mode counts as closed.
    const auto& m2 = load_levels::isUnlockMode2;
    const auto& m3 = load_levels::isUnlockMode3;
    // Emptiness is tested before [0], since reading the first element of an empty vector is
    // undefined.
    return {!m2.empty() && m2[0], !m3.empty() && m3[0], invited_friends};
}

std::vector<int> earned(const qv::Prefs& prefs, const Inputs& inputs) {
    std::vector<int> out;
    const auto& table = rules();
    // The rule at index 3 comes out as number 4; chk_achievements takes the 1 off again to index
    // the ids.
    for (size_t i = 0; i < table.size(); ++i)
        if (holds(table[i], prefs, inputs)) out.push_back(static_cast<int>(i) + 1);
    return out;
}

void chk_achievements(qv::World& world, const Inputs& inputs) {
    const qv::Prefs* prefs = world.find_service<qv::Prefs>();
    if (!prefs) return;
    const std::vector<std::string> ids = qv::achievement_ids(world);
    // A length mismatch is logged but does not stop the pass: rules that have an id at their
    // position are still reported.
    if (ids.size() != rules().size())
        qv::log::error("achievements: the setting achievements.ids names {} ids for the {} achievements",
                       ids.size(), rules().size());
    publish_listing(world);
    qv::GamesService& service = qv::games_service(world);
    qv::World* w = &world;  // the service answers on a later frame of this same world
    for (int number : earned(*prefs, inputs)) {
        // With 20 ids, number 21 is skipped here; it would otherwise read ids[20], one past the
        // end.
        if (static_cast<size_t>(number) > ids.size()) continue;
        service.report_progress(ids[static_cast<size_t>(number) - 1], 100.0, [w](bool ok) {
            if (ok) popup(*w);
        });
    }
}

void popup(qv::World& world) {
    qv::games_service(world).set_popup_position(qv::PopupPosition::Top);
}

void score_btn(qv::World& world) {
    qv::GamesService& service = qv::games_service(world);
    if (!service.is_authenticated()) {
        service.authenticate([](bool) {});  // the player presses again once signed in
        return;
    }
    publish_listing(world);
    service.show_leaderboards();
}

void achievement_btn(qv::World& world) {
    qv::GamesService& service = qv::games_service(world);
    if (!service.is_authenticated()) {
        service.authenticate([](bool) {});
        return;
    }
    publish_listing(world);
    service.show_achievements();
}

bool parse_listing(const std::string& text, std::vector<Texts>& achievements,
                   std::vector<Texts>& leaderboards, std::string& error) {
    achievements.clear();
    leaderboards.clear();
    // With exceptions off, malformed text gives a discarded value, which the next test turns into
    // an ordinary false.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return false;
    }
    const auto a = j.find("achievements");
    const auto l = j.find("leaderboards");
    if (a == j.end() || l == j.end()) {
        error = "expected the lists \"achievements\" and \"leaderboards\"";
        return false;
    }
    // The second list is read only if the first passes, so error describes the first problem
    // found.
    return read_texts(*a, "achievements", achievements, error) &&
           read_texts(*l, "leaderboards", leaderboards, error);
}

void publish_listing(qv::World& world) {
    qv::GamesService& service = qv::games_service(world);
    // The service's own list is the marker, so whichever of the pass and the two buttons comes
    // first does the work.
    if (!service.listed_achievements().empty()) return;  // once a run
    std::vector<Texts> achievement_texts, board_texts;
    const auto file = world.templates().asset_root() / "games" / "listing.json";
    std::string error;
    const auto text = qv::read_small_file(file, kListingMaxBytes, error);
    if (!text && error.empty()) error = "missing";
    // When the file could not be read, parse_listing is skipped and both text lists stay empty,
    // which makes listed fall back to the ids.
    if (!text || !parse_listing(*text, achievement_texts, board_texts, error))
        qv::log::error("achievements: {}: {}; the games service shows the ids alone", file.string(), error);
    std::vector<qv::GamesService::Listed> listed_achievements, listed_boards;
    const auto ids = qv::achievement_ids(world);
    for (size_t i = 0; i < ids.size(); ++i)
        listed_achievements.push_back(listed(ids[i], achievement_texts, i));
    // An empty leaderboard id means no board is listed. Otherwise the single board takes the first
    // leaderboard text.
    if (const std::string board = qv::leaderboard_id(world); !board.empty())
        listed_boards.push_back(listed(board, board_texts, 0));
    service.set_listing(std::move(listed_achievements), std::move(listed_boards));
}

}  // namespace achievements
