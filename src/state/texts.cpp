/*
 * Holds the English wording in one constant array and hands it out by position: a Text value, cast
 * to an index, picks its string. The order of the array must therefore follow the enum exactly.
 * Lookups return views into string literals, so they allocate nothing and stay valid for the whole
 * run. Only the level caption is built at run time, from a pattern fetched through the same
 * lookup.
 */
#include "state/texts.h"

#include <iterator>

namespace texts {
namespace {

// In the order of Text. Short: labels sit under icons and must not wrap into their neighbours.
constexpr std::string_view kEnglish[] = {
    "LEVEL COMPLETE",
    "SCORE",
    "LEVEL FAILED",
    "PAUSED",
    "STORE",
    "SETTINGS",
    "MUSIC",
    "SOUND",
    "CONTROLS",
    "CHOOSE YOUR CONTROLS",
    "JOYSTICK",
    "TOUCH",
    "Don't ask again",
    "ASK YOUR FRIENDS",
    "Enter Text",

    "Caught by a camera",
    "Caught by a laser",
    "Caught by the police",
    "Shot by a machine gun",
    "Crushed by a press",
    "Heard by a noise detector",
    "Caught",
    "Time's up",

    "LEVEL {}",
    "LOOT",
    "TIME LEFT",
    "KEY",
    "ELAPSED",
    "COINS",
    "FREE COINS",
    "POWERS",

    "INVISIBLE",
    "+10 SEC",
    "FREEZE",
    "SHIELD",
    "GLUE",
    "SILENCE",

    "Welcome, thief! Grab the money and the key, then make for the exit.",
    "Beat the clock at the top: when it runs out, the job is off.",
    "Touch anywhere to walk there.",
    "Cameras sweep the room. Keep out of their light!",
    "Walk over the money to pick it up.",
    "Now take the key: the exit opens only for a thief with a key.",
    "Here is an invisibility power: tap it in the tray on the left to slip past the camera.",
    "The bar shows how long you stay invisible.",
    "A shield lets you walk through a laser. Try it!",
    "The shield lasts while its bar lasts.",
    "Noise detectors hear you walk. Tap the noise power on the left to quiet them.",
    "While it lasts, the detectors stay deaf.",
    "Glue stops the police in their tracks. Tap the glue power on the left!",
    "Glued officers cannot catch you for a while.",
    "Freeze stops every laser and machine at once. Tap the freeze power on the left.",
    "Here is extra time too, for when the clock runs low.",
    "Extra time adds ten seconds to the clock.",
    "Stand by a terminal to hack it and switch its lasers off.",

    "HOW TO PLAY",
    "Steer the thief to the money and the key, then to the exit before the clock runs out. Keep out "
    "of the lasers, the cameras' light and the police officers' torches.\n\n"
    "Mouse or touch: press where the thief should go and hold.\n"
    "Keys: arrows or WASD steer. In a panel the arrows (or Tab) move the highlight and Space or "
    "Enter presses it. Esc: back, or pause in a level. F11: full screen.\n"
    "Gamepad: left stick or pad steers and moves the highlight, A presses it, B or Start: back and "
    "pause.",
};
// Catches a missing or extra entry, including a lost comma that would join two neighbouring
// literals into one. It cannot see two entries swapped, so add a string at the same position as
// its enum value.
static_assert(std::size(kEnglish) == static_cast<size_t>(Text::Count), "one text for every Text");

}  // namespace

std::string_view text(Text id) {
    const auto i = static_cast<size_t>(id);
    // Text::Count, or a value outside the enum, gives an empty view; a negative one becomes a huge
    // index and fails the same test.
    return i < std::size(kEnglish) ? kEnglish[i] : std::string_view{};
}

std::string level_name(int mode, int level) {
    const std::string_view pattern = text(Text::LevelName);
    const size_t at = pattern.find("{}");
    // For "LEVEL {}" the marker is at 6, so this keeps "LEVEL ". Without a marker the whole
    // pattern is kept and the numbers follow it.
    std::string out(pattern.substr(0, at));
    out.append(std::to_string(mode)).append("-").append(std::to_string(level));
    // The test is needed because npos + 2 wraps round to 1, which would append the pattern again
    // from its second character.
    if (at != std::string_view::npos) out.append(pattern.substr(at + 2));
    return out;
}

}  // namespace texts
