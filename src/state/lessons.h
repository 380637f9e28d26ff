// The stored flags of the lessons: each is true while its lesson is still to come (a fresh save has
// none, which the game reads as every lesson to come).
#pragma once

#include <array>

#include "platform/store/prefs.h"
#include "state/prefs_codec.h"

namespace quorvik {

/// The flag of each lesson: level 1-1's, 1-2's, 1-3's and mode 3's first terminal.
inline constexpr std::array<const char*, 4> kLessonKeys{"isTutorial", "isTutorial_level2",
                                                        "isTutorial_level3", "isTutorial_mode3"};

/// Stores every lesson as done, as for a player past them all (`--skip-tutorials`, and the tests
/// that play levels rather than lessons).
inline void mark_lessons_done(qv::Prefs& prefs) {
    for (const char* key : kLessonKeys) PrefsCodec::StoreBool(prefs, key, false);
}

}  // namespace quorvik
