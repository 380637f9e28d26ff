// The last attempt's result, kept process-wide for the run summary of headless runs and tools.
#pragma once

#include <cstdint>

/// What the outcome of the last attempt was, as the level controller saw it when it ended.
struct AttemptRecord {
    enum class Outcome { None, Completed, Failed };
    Outcome outcome = Outcome::None;
    int32_t mode = 0, level = 0;
    int32_t seconds_left = 0;  // the countdown when the attempt ended
    int32_t money = 0;         // money collected
    int32_t extra_time_uses = 0;
    int32_t score = 0;  // completed attempts only
    int32_t stars = 0;  // completed attempts only

    /// "completed", "failed" or "none".
    static const char* outcome_name(Outcome o) {
        return o == Outcome::Completed ? "completed" : o == Outcome::Failed ? "failed" : "none";
    }
};

/// The last attempt of this process.
inline AttemptRecord last_attempt;
