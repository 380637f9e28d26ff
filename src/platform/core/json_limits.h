// JSON from files the game did not write, read within limits: how deep it nests and how large its
// numbers are, each fault named by line and column. The game's own code walks the parsed tree
// recursively, so the depth limit is what keeps a hostile file from overflowing the stack.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

namespace qv {

/// The limits a JSON text is read within.
struct JsonLimits {
    int max_depth = 64;            // arrays and objects inside each other
    double max_magnitude = 1e9;    // the largest number, either sign
};

/// Empty when `text` keeps within `limits`; otherwise "line L, column C: " and the rule broken.
/// Syntax is not judged here.
std::string check_json_limits(std::string_view text, const JsonLimits& limits = {});

/// `value` as JSON text for a message, cut short after a few dozen characters.
std::string json_excerpt(const nlohmann::json& value);

/// Parses `text` within `limits`. False, with `error` naming the line, the column and the fault
/// (a limit or the syntax), when it cannot be read; never throws.
bool parse_json(std::string_view text, nlohmann::json& out, std::string& error, const JsonLimits& limits = {});

}  // namespace qv
