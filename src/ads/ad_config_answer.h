// Reading the configuration server's answers: "#"-separated network codes, and for the
// interstitial a mode after "~". The server is not ours, so every byte of an answer is untrusted.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

/// One optionally signed 32-bit decimal integer with white space around it allowed; nothing for
/// anything else (an empty piece, other characters, a number out of range).
std::optional<int32_t> read_code(std::string_view text);

/// Appends the codes of `body` ("4#3") to `list`, stopping at the first piece that is not one;
/// the codes before it stay.
void read_codes(std::string_view body, std::vector<int32_t>& list);

/// The interstitial answer ("3#4~1"): the mode after the last "~" goes to `fulladType` when it is
/// a number; then, when the body has a "~", the codes before the first one go to `list`.
void read_interstitial_answer(std::string_view body, std::vector<int32_t>& list, int32_t& fulladType);

/// Removes, in place and keeping the order, every code not in `supported`.
void keep_supported(std::vector<int32_t>& list, const std::vector<int32_t>& supported);
