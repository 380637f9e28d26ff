// The headless run: the game with no window and no sound, stepped as fast as it goes.
#pragma once

#include "app/options.h"

namespace quorvik {

/// Runs the game headless as `options` ask and prints one summary line; returns the exit code.
int run_headless(const Options& options);

}  // namespace quorvik
