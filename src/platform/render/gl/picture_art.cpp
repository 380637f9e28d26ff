#include "platform/render/gl/picture_art.h"

#include <cmath>
#include <string>

namespace qv {

namespace {

// The palette: night-time blues for the building, warm accents for what the thief is after.
constexpr Color kInk{0.13f, 0.14f, 0.18f, 1};  // the thief's suit
constexpr Color kInkLight{0.30f, 0.32f, 0.40f, 1};
constexpr Color kRim{0.86f, 0.89f, 0.95f, 1};  // outline that keeps dark shapes readable
constexpr Color kMask{0.91f, 0.36f, 0.29f, 1};
constexpr Color kSack{0.80f, 0.68f, 0.48f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kShade{0.62f, 0.62f, 0.62f, 1};  // darker detail on tinted pictures
constexpr Color kGold{1.0f, 0.80f, 0.20f, 1};
constexpr Color kGreen{0.35f, 0.72f, 0.36f, 1};

// Pastes a white glyph picture centred at `at`, in `color`.
void stamp(Image& img, const Image& glyph, Vec2 at, Color color) {
    if (glyph.empty()) return;
    const int x0 = int(at.x) - glyph.width / 2, y0 = int(at.y) - glyph.height / 2;
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x) {
            const float a = glyph.rgba[(static_cast<size_t>(y) * glyph.width + x) * 4 + 3] / 255.0f;
            if (a <= 0) continue;
            const Vec2 p(float(x0 + x), float(y0 + y));
            Color c = color;
            c.a *= a;
            img.paint([](Vec2) { return -1.0f; }, c, p, p + Vec2(1, 1));
        }
}

// One frame of the walk seen from above, facing up the picture; `phase` swings arms and legs.
void thief_frame(Image& img, Vec2 o, float size, float phase) {
    // The figure fills most of its frame: seen from high above, a small one would be lost.
    const float s = size / 128.0f * 1.5f;
    const Vec2 c = o + Vec2(64, 66) * (size / 128.0f);
    const float swing = std::sin(phase) * 16 * s;
    // Each shape is painted within its own frame only: the sheet is large and the shapes are many.
    auto fill = [&](const Image::Shape& shape, Color colour) { img.paint(shape, colour, o, o + Vec2(size)); };
    auto limb = [&](Vec2 from, Vec2 to, float r) {
        fill(shape::capsule(from, to, r + 2 * s), kRim);
        fill(shape::capsule(from, to, r), kInkLight);
    };
    limb(c + Vec2(-12, -6) * s, c + Vec2(-14 * s, -30 * s - swing), 7 * s);  // legs
    limb(c + Vec2(12, -6) * s, c + Vec2(14 * s, -30 * s + swing), 7 * s);
    limb(c + Vec2(-26, 8) * s, c + Vec2(-32 * s, 8 * s + swing), 6 * s);  // arms
    limb(c + Vec2(26, 8) * s, c + Vec2(32 * s, 8 * s - swing), 6 * s);
    fill(shape::ellipse(c, Vec2(31, 21) * s), kRim);  // shoulders
    fill(shape::ellipse(c, Vec2(28, 18) * s), kInk);
    fill(shape::ellipse(c + Vec2(0, -14) * s, Vec2(15, 10) * s), kSack);  // the loot bag on the back
    fill(shape::disc(c + Vec2(0, 10) * s, 16 * s), kRim);                 // head
    fill(shape::disc(c + Vec2(0, 10) * s, 13.5f * s), kInk);
    fill(shape::rounded_box(c + Vec2(0, 17) * s, Vec2(12, 3.5f) * s, 3 * s), kMask);
}

Image thief_walk() {
    const int frame = 128;
    Image img(frame * kWalkColumns, frame * kWalkRows);
    for (int i = 0; i < kWalkColumns * kWalkRows; ++i) {
        // Frame 0 sits top left: rows count down from the top of the sheet.
        const int col = i % kWalkColumns, row = kWalkRows - 1 - i / kWalkColumns;
        thief_frame(img, Vec2(float(col * frame), float(row * frame)), float(frame),
                    float(i) / (kWalkColumns * kWalkRows) * 6.2831853f);
    }
    return img;
}

Image money_bundle(const GlyphMaker& glyph) {
    Image img(128, 128);
    img.paint(shape::rounded_box({64, 64}, {58, 40}, 8), kShade);
    img.paint(shape::rounded_box({64, 64}, {54, 36}, 6), kWhite);
    img.paint(shape::rounded_box({64, 64}, {10, 38}, 2), kShade);  // the paper band
    img.paint(shape::ring({64, 64}, 22, 4), kShade);
    stamp(img, glyph("$", 40), {64, 64}, Color{0.25f, 0.25f, 0.25f, 1});
    return img;
}

Image dollar(const GlyphMaker& glyph) {
    Image img(128, 128);
    Image g = glyph("$", 110);
    if (g.empty()) img.paint(shape::ring({64, 64}, 40, 14), kWhite);
    stamp(img, g, {64, 64}, kWhite);
    return img;
}

Image coin(Color face) {
    Image img(64, 64);
    img.paint(shape::disc({32, 32}, 30), Color{face.r * 0.7f, face.g * 0.7f, face.b * 0.7f, 1});
    img.paint(shape::disc({32, 32}, 24), face);
    img.paint(shape::ring({32, 32}, 16, 3), Color{face.r * 0.8f, face.g * 0.8f, face.b * 0.8f, 1});
    return img;
}

Image key_shape(Color body, Color edge) {
    Image img(128, 128);
    auto draw = [&](float grow, Color c) {
        img.paint(shape::ring({32, 64}, 20, 14 + grow), c);
        img.paint(shape::capsule({52, 64}, {118, 64}, 8 + grow * 0.5f), c);
        img.paint(shape::capsule({94, 64}, {94, 40}, 7 + grow * 0.5f), c);
        img.paint(shape::capsule({110, 64}, {110, 44}, 7 + grow * 0.5f), c);
    };
    draw(5, edge);
    draw(0, body);
    return img;
}

Image ring_marker() {
    Image img(128, 128);
    img.paint(shape::ring({64, 64}, 52, 8), kWhite);
    img.paint(shape::ring({64, 64}, 34, 4), Color{1, 1, 1, 0.6f});
    return img;
}

Image terminal_screen() {
    Image img(64, 64);
    img.paint(shape::rounded_box({32, 32}, {30, 30}, 4), Color{0.35f, 0.35f, 0.35f, 1});
    for (int i = 0; i < 4; ++i)
        img.paint(shape::rounded_box({26.0f + 4 * (i % 2), 46.0f - 10 * i}, {18.0f - 4 * (i % 2), 2}, 1),
                  kWhite);
    return img;
}

Image timer_icon() {
    Image img(64, 64);
    img.paint(shape::disc({32, 30}, 26), kRim);
    img.paint(shape::disc({32, 30}, 21), Color{0.20f, 0.23f, 0.32f, 1});
    img.paint(shape::capsule({32, 30}, {32, 45}, 2.5f), kRim);
    img.paint(shape::capsule({32, 30}, {42, 30}, 2.5f), kRim);
    img.paint(shape::rounded_box({32, 59}, {7, 3}, 2), kRim);
    return img;
}

Image badge(Color fill, const GlyphMaker& glyph, std::string_view text) {
    Image img(64, 64);
    img.paint(shape::disc({32, 32}, 30), Color{fill.r * 0.6f, fill.g * 0.6f, fill.b * 0.6f, 1});
    img.paint(shape::disc({32, 32}, 26), fill);
    stamp(img, glyph(text, 40), {32, 32}, kWhite);
    return img;
}

Image star(bool full) {
    Image img(128, 128);
    auto points = [](Vec2 p) {
        // A five-pointed star from its polar outline; soft, but readable at icon sizes.
        Vec2 d = p - Vec2(64, 62);
        float a = std::atan2(d.x, d.y), r = glm::length(d);
        float k = std::fmod(std::fabs(a) + 0.6283185f, 1.2566371f) - 0.6283185f;
        float edge = 26 + 30 * (1 - std::fabs(k) / 0.6283185f) * (1 - std::fabs(k) / 0.6283185f);
        return r - edge;
    };
    img.paint(points, full ? kGold : Color{0.28f, 0.30f, 0.38f, 1});
    return img;
}

Image heart() {
    Image img(128, 128);
    const Color red{0.90f, 0.27f, 0.33f, 1};
    img.paint(shape::disc({44, 74}, 28), red);
    img.paint(shape::disc({84, 74}, 28), red);
    img.paint(
        [](Vec2 p) {
            // The point of the heart: a triangle under the two lobes.
            if (p.y > 80) return 1.0f;
            return std::fabs(p.x - 64) - (p.y - 18) * 0.82f;
        },
        red);
    return img;
}

}  // namespace

Image make_picture(std::string_view name, const GlyphMaker& glyph) {
    if (name == "thief_walk") return thief_walk();
    if (name == "money_bundle") return money_bundle(glyph);
    if (name == "dollar") return dollar(glyph);
    if (name == "coin") return coin(kWhite);
    if (name == "key") return key_shape(kWhite, kShade);
    if (name == "tut_key_marker" || name == "joystick_pad") return ring_marker();
    if (name == "joystick_knob") return coin(kWhite);
    if (name == "terminal_screen") return terminal_screen();
    if (name == "timer_icon") return timer_icon();
    if (name == "coin_icon") return coin(kGold);
    if (name == "dollar_icon") return badge(kGreen, glyph, "$");
    if (name == "key_empty") return key_shape(Color{0.30f, 0.32f, 0.40f, 1}, kRim);
    if (name == "key_full" || name == "key_collected") return key_shape(kGold, kRim);
    if (name == "star_full") return star(true);
    if (name == "star_empty") return star(false);
    if (name == "heart") return heart();
    return {};
}

}  // namespace qv
