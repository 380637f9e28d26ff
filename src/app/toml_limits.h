// A settings file checked before the TOML parser sees it. The parser builds one table per step of
// a dotted key, recursively, so a key 50,000 steps deep overflows the stack inside it.
#pragma once

#include <string>
#include <string_view>

namespace quorvik {

/// Empty when no key of `text` is deeper than `max_depth` steps (counting its table header and
/// the arrays and inline tables around it) and no value nests deeper; otherwise "line N: " and
/// the rule. Syntax is left to the parser.
std::string toml_depth_fault(std::string_view text, int max_depth);

}  // namespace quorvik
