// The one palette every generated picture is drawn from: night-time blues for the building and the
// interface, warm golds for what the thief is after, hot reds for what catches it.
#pragma once

#include "platform/core/math.h"

namespace qv::art {

// Neutrals. Pictures that their material tints are drawn in these, so the tint shows true.
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kPale{0.90f, 0.90f, 0.90f, 1};   // main face of a tinted picture
inline constexpr Color kShade{0.66f, 0.66f, 0.66f, 1};  // darker detail on tinted pictures
inline constexpr Color kDeep{0.38f, 0.38f, 0.38f, 1};   // deepest detail on tinted pictures
inline constexpr Color kClear{0, 0, 0, 0};

// The building and the interface.
inline constexpr Color kNight{0.07f, 0.08f, 0.12f, 1};       // deepest background
inline constexpr Color kSlate{0.16f, 0.19f, 0.27f, 1};       // panels
inline constexpr Color kSlateLight{0.26f, 0.31f, 0.44f, 1};  // keys, raised parts
inline constexpr Color kFrost{0.86f, 0.89f, 0.95f, 1};       // outlines and light ink on dark
inline constexpr Color kSteel{0.55f, 0.60f, 0.70f, 1};       // borders

// The thief.
inline constexpr Color kSuit{0.13f, 0.14f, 0.18f, 1};
inline constexpr Color kSuitLight{0.30f, 0.32f, 0.40f, 1};
inline constexpr Color kMask{0.91f, 0.36f, 0.29f, 1};
inline constexpr Color kSkin{0.93f, 0.74f, 0.60f, 1};
inline constexpr Color kSack{0.80f, 0.68f, 0.48f, 1};
inline constexpr Color kSackDark{0.58f, 0.47f, 0.31f, 1};

// Loot and rewards.
inline constexpr Color kGold{1.0f, 0.80f, 0.20f, 1};
inline constexpr Color kGoldDark{0.78f, 0.55f, 0.10f, 1};
inline constexpr Color kCash{0.35f, 0.72f, 0.36f, 1};
inline constexpr Color kCashDark{0.20f, 0.48f, 0.24f, 1};

// Danger and signals. Danger is warm and bright and drawn with a pattern (dashes, stripes, a
// ring): it reads by its lightness against the dark floor and by its warmth, which the common
// colour-vision deficiencies keep (red and green are never the only difference). What the thief
// wants is marked cool (a pale blue glow) and sparkles.
inline constexpr Color kDanger{1.0f, 0.34f, 0.12f, 1};      // beams, rings, the alarm flash
inline constexpr Color kDangerWarm{1.0f, 0.62f, 0.10f, 1};  // view cones, stripes: amber
inline constexpr Color kSafeGlow{0.62f, 0.88f, 1.0f, 1};    // under pick-ups
inline constexpr Color kAlarm{0.92f, 0.20f, 0.22f, 1};
inline constexpr Color kAlarmDark{0.55f, 0.08f, 0.10f, 1};
inline constexpr Color kHeart{0.90f, 0.27f, 0.33f, 1};
inline constexpr Color kAccent{0.95f, 0.62f, 0.22f, 1};  // buttons
inline constexpr Color kSignal{0.36f, 0.80f, 1.0f, 1};   // hacking, screens

/// `c` with its colour scaled by `k` (alpha kept).
constexpr Color dim(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}
/// `c` with alpha `a`.
constexpr Color with_alpha(Color c, float a) {
    return {c.r, c.g, c.b, a};
}

}  // namespace qv::art
