// The game the checker builds levels in: headless, an in-memory save, no network.
#pragma once

#include "level_check.h"
#include "app/game.h"

#include <memory>

namespace quorvik::level_check {

/// A fresh game reading levels and templates from `options.asset_root`.
std::unique_ptr<Game> checker_game(const CheckOptions& options);

}  // namespace quorvik::level_check
