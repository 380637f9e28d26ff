// The game's 21 achievements: the table of what earns each, the pass that reports them to the
// games service from the stored progress, and the home panel's two games-service buttons. The
// level page runs the pass each time it starts; nothing is reported at the moment it is earned.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qv {
class Prefs;
class World;
}  // namespace qv

namespace achievements {

/// What one achievement asks for.
struct Rule {
    enum class Kind {
        StoredAtLeast,   // the stored integer under `key` is at least `value`
        StoredTrue,      // the stored flag under `key` is true
        StoredExactly,   // the stored integer under `key` is exactly `value`
        Mode2Open,       // level 1 of mode 2 is unlocked (the level page's list in memory)
        Mode3Open,       // level 1 of mode 3 is unlocked
        FriendsAtLeast,  // the player invited at least `value` friends
    };
    Kind kind;
    const char* key;
    int32_t value;
};

/// The 21 rules in the order of the achievement ids.
const std::vector<Rule>& rules();

/// What the pass reads besides the save.
struct Inputs {
    bool mode2_open = false;
    bool mode3_open = false;
    int32_t invited_friends = 0;
};

/// The inputs as the level page holds them now, with the friends count the app's own layer reported.
Inputs inputs_now(int32_t invited_friends);

/// The numbers (1 to 21) of the achievements whose condition holds, in table order.
std::vector<int> earned(const qv::Prefs& prefs, const Inputs& inputs);

/// The achievement pass: reports progress 100 for every achievement whose condition holds, each
/// time (the service keeps what is unlocked); a report that succeeds moves the pop-ups to the top.
void chk_achievements(qv::World& world, const Inputs& inputs);

/// Moves the games service's pop-ups to the top of the screen.
void popup(qv::World& world);

/// The leaderboard button: opens the service's leaderboards when signed in, else signs in only.
void score_btn(qv::World& world);
/// The achievements button: the same with the achievements screen.
void achievement_btn(qv::World& world);

/// Gives the games service the names and descriptions it shows, from the ids in the settings and
/// the texts in the asset "games/listing.json" (missing texts show the ids; logged).
void publish_listing(qv::World& world);

/// One achievement's or leaderboard's texts.
struct Texts {
    std::string name;
    std::string description;
};
/// Reads the listing file's text; false, with `error` naming the place and the rule, when it is not one.
bool parse_listing(const std::string& text, std::vector<Texts>& achievements,
                   std::vector<Texts>& leaderboards, std::string& error);

}  // namespace achievements
