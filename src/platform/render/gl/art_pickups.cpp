// What the thief is after: cash, coins and the key. Scene pictures are drawn in greys for their
// material's tint; the interface's own versions bring their colours.
#include <cmath>

#include "platform/render/gl/art_sets.h"
#include "platform/render/gl/art_shapes.h"

namespace qv::art {

namespace {

// A glyph with a darker copy behind it on every side, so it stays readable over any tint.
void outlined_glyph(Image& img, const Image& g, Vec2 at, Color face, Color rim, float edge) {
    for (int i = 0; i < 8; ++i) stamp(img, g, around(at, edge, float(i) / 8), rim);
    stamp(img, g, at, face);
}

void banknote(Image& img, Vec2 c, float tilt, const GlyphMaker& glyph, bool top) {
    const float k = std::cos(tilt), s = std::sin(tilt);
    auto turned = [&](Image::Shape shape) {
        return [=](Vec2 p) {
            const Vec2 d = p - c;
            return shape(c + Vec2(d.x * k - d.y * s, d.x * s + d.y * k));
        };
    };
    outlined(img, turned(shape::rounded_box(c, {52, 30}, 5)), kPale, kDeep, 3);
    img.paint(turned(cut(shape::rounded_box(c, {46, 24}, 3), shape::rounded_box(c, {43, 21}, 2))), kShade);
    if (!top) return;
    img.paint(shape::ellipse(c, {17, 17}), kShade);
    img.paint(shape::ellipse(c, {14, 14}), kWhite);
    outlined_glyph(img, glyph("$", 26), c, kDeep, kDeep, 0.6f);
}

}  // namespace

Image money_bundle(const GlyphMaker& glyph) {
    // A fanned stack of notes with the paper band round its middle.
    Image img(128, 128);
    banknote(img, {62, 58}, -0.22f, glyph, false);
    banknote(img, {66, 66}, 0.12f, glyph, false);
    banknote(img, {64, 64}, 0.0f, glyph, true);
    img.paint(cut(shape::rounded_box({64, 64}, {7, 33}, 1), shape::ellipse({64, 64}, {17, 17})), kWhite);
    img.paint(cut(shape::ring({64, 64}, 17.5f, 1.5f), shape::disc({64, 64}, 0)), kDeep);
    return img;
}

Image dollar(const GlyphMaker& glyph) {
    Image img(128, 128);
    const Image g = glyph("$", 104);
    if (g.empty()) {
        img.paint(shape::ring({64, 64}, 38, 14), kWhite);
        return img;
    }
    outlined_glyph(img, g, {64, 62}, kWhite, kShade, 3.5f);
    return img;
}

Image coin(Color face) {
    Image img(64, 64);
    const Color rim = dim(face, 0.68f), relief = dim(face, 0.82f);
    img.paint(shape::disc({32, 31}, 30), dim(face, 0.5f));  // the edge seen below the face
    img.paint(shape::disc({32, 33}, 29), rim);
    img.paint(shape::disc({32, 33}, 24), face);
    img.paint(shape::ring({32, 33}, 17, 3), relief);
    img.paint(shape::disc({32, 33}, 7), relief);
    // A glint at the top left.
    img.paint(cut(shape::ring({32, 33}, 21, 2.5f), shape::disc({48, 17}, 26)), with_alpha(kWhite, 0.8f));
    return img;
}

Image key(Color body, Color edge, bool glow) {
    Image img(128, 128);
    if (glow)
        blend(img, [](Vec2 p) {
            const float d = glm::length(p - Vec2(64, 64)) / 62;
            return with_alpha(kGold, 0.45f * std::max(0.0f, 1 - d) * std::max(0.0f, 1 - d));
        });
    auto draw = [&](float grow, Color c) {
        img.paint(cut(shape::disc({34, 64}, 24 + grow), shape::disc({34, 64}, 10 - grow)), c);  // the bow
        img.paint(shape::capsule({54, 64}, {116, 64}, 7 + grow), c);                            // the shaft
        img.paint(shape::rounded_box({96, 50}, {5 + grow, 10 + grow}, 2), c);                   // the bit
        img.paint(shape::rounded_box({111, 52}, {4 + grow, 8 + grow}, 2), c);
    };
    draw(4, edge);
    draw(0, body);
    // A shine along the top of the bow and the shaft.
    img.paint(cut(shape::ring({34, 64}, 17, 3), shape::disc({34, 40}, 24)), with_alpha(kWhite, 0.7f));
    img.paint(shape::capsule({60, 67}, {108, 67}, 1.6f), with_alpha(kWhite, 0.6f));
    return img;
}

Image key_marker() {
    // A gold target on the floor: dashed ring and four chevrons pointing at the middle.
    Image img(128, 128);
    const Vec2 c(64, 64);
    img.paint(shape::disc(c, 40), with_alpha(kGold, 0.18f));
    img.paint(
        [c](Vec2 p) {
            const Vec2 d = p - c;
            const float a = std::atan2(d.y, d.x) / 6.2831853f * 16;
            const float gap = std::fabs(a - std::round(a)) - 0.3f;  // 16 dashes
            return std::max(std::fabs(glm::length(d) - 44) - 4, gap * 8);
        },
        kGold);
    for (int i = 0; i < 4; ++i) {
        const float t = float(i) / 4;
        const Vec2 tip = around(c, 20, t), l = around(c, 32, t - 0.06f), r = around(c, 32, t + 0.06f);
        img.paint(shape::capsule(l, tip, 3.5f), kGold);
        img.paint(shape::capsule(r, tip, 3.5f), kGold);
    }
    img.paint(shape::disc(c, 6), kWhite);
    return img;
}

}  // namespace qv::art
