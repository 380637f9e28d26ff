// Each level's time limit and the money placed in it.
#pragma once

#include <cstdint>

/// What the level controller writes at scene entry: the countdown's start and the money target.
struct LevelDetails {
    const char* time = "";  // seconds, as the timer label shows them
    int32_t target = 0;     // money placed in the level; collecting all of it gives three stars
};

/// The details of `level` (1 to 18) in `mode` (1 to 3); false, leaving `out` as it was, outside them.
bool level_details(int mode, int level, LevelDetails& out);
