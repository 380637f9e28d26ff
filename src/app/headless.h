// The headless run: the game with no window and no sound, stepped as fast as it goes.
#pragma once

#include "app/game.h"
#include "app/options.h"

#include <memory>

namespace quorvik {

/// Makes the game `options` ask for and opens its first scene or level; null (with `exit_code`
/// set and the reason printed) when it cannot. `input_feed` is installed right after input;
/// `audio` is the speaker backend (null: silent).
std::unique_ptr<Game> boot_game(const Options& options, std::shared_ptr<qv::System> input_feed,
                                int& exit_code, std::unique_ptr<qv::AudioBackend> audio = nullptr);

/// Runs the game headless as `options` ask and prints one summary line; returns the exit code.
int run_headless(const Options& options);

}  // namespace quorvik
