// Hazards and level furniture. All of these are tinted by their materials, so they are drawn in
// greys and in alpha; their colour comes from the level.
#include <algorithm>
#include <cmath>

#include "platform/render/gl/art_sets.h"
#include "platform/render/gl/art_shapes.h"

namespace qv::art {

namespace {

constexpr float kTurn = 6.2831853f;

float smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A radial burst of `rays` tapered spikes around `c`, `inner` to `outer` pixels long.
Image::Shape burst(Vec2 c, int rays, float inner, float outer, float twist = 0) {
    std::vector<Vec2> pts;
    for (int i = 0; i < rays * 2; ++i) {
        const float t = (float(i) + twist) / float(rays * 2);
        pts.push_back(around(c, i % 2 ? inner : outer * (i % 4 ? 0.78f : 1.0f), t));
    }
    return polygon(std::move(pts));
}

}  // namespace

Image laser_beam() {
    // Across the beam (v): a white-hot core, then a glow that fades out; along it (u): a faint
    // ripple, so a lit beam looks alive rather than painted on.
    Image img(128, 32);
    blend(img, [](Vec2 p) {
        const float v = std::fabs(p.y / 32 - 0.5f) * 2;  // 0 at the core, 1 at the edge
        const float ripple = 0.85f + 0.15f * std::sin(p.x / 128 * kTurn * 4);
        // A wide core: beams are only a few pixels across from the camera's height.
        const float core = 1 - smooth(0.35f, 0.55f, v);
        const float glow = (1 - smooth(0.4f, 1.0f, v)) * 0.7f * ripple;
        const float a = std::max(core, glow);
        const float white = 0.75f + 0.25f * core;
        return Color{white, white, white, a};
    });
    return img;
}

Image laser_marker() {
    // The emitter a moving beam runs between: a bolted housing with its lens.
    Image img(64, 64);
    const Vec2 c(32, 32);
    outlined(img, shape::disc(c, 24), kPale, kWhite, 3);
    img.paint(shape::ring(c, 18, 2), kShade);
    for (int i = 0; i < 4; ++i) img.paint(shape::disc(around(c, 21, 0.125f + i * 0.25f), 2.2f), kDeep);
    img.paint(shape::disc(c, 11), kDeep);
    img.paint(shape::disc(c, 7), kWhite);
    return img;
}

Image laser_spark() {
    // The glare where a beam leaves its post: a soft halo with a bright four-point star.
    Image img(64, 64);
    const Vec2 c(32, 32);
    blend(img, [c](Vec2 p) {
        const float d = glm::length(p - c) / 30;
        return with_alpha(kWhite, 0.55f * std::pow(std::max(0.0f, 1 - d), 2.0f));
    });
    img.paint(burst(c, 4, 4, 28), with_alpha(kWhite, 0.9f));
    img.paint(burst(c, 4, 3, 16, 1), with_alpha(kWhite, 0.7f));
    img.paint(shape::disc(c, 6), kWhite);
    return img;
}

Image sparks() {
    // Streaks flying out from a point, each fading towards its tip.
    Image img(64, 64);
    const Vec2 c(32, 32);
    const float lengths[] = {26, 18, 24, 15, 28, 20, 17, 23};
    for (int i = 0; i < 8; ++i) {
        const float t = (float(i) + 0.3f * float(i % 3)) / 8;
        const Vec2 a = around(c, 6, t), b = around(c, lengths[i], t);
        img.paint(shape::capsule(a, b, 2.2f), with_alpha(kWhite, 0.9f));
        img.paint(shape::disc(b, 2.6f), kWhite);
    }
    img.paint(shape::disc(c, 5), kWhite);
    return img;
}

Image cam_lens() {
    // A glass eye: dark rim, lit iris, glint.
    Image img(64, 64);
    const Vec2 c(32, 32);
    img.paint(shape::disc(c, 30), kDeep);
    img.paint(shape::disc(c, 24), kPale);
    img.paint(shape::ring(c, 16, 2.5f), kShade);
    img.paint(shape::disc(c, 9), kWhite);
    img.paint(shape::disc(c + Vec2(-8, 8), 4), kWhite);
    return img;
}

Image noise_ring() {
    // How far the detector hears: a faint filled zone, a firm edge and ripples moving out.
    Image img(256, 256);
    const Vec2 c(128, 128);
    img.paint(shape::disc(c, 120), with_alpha(kWhite, 0.22f));
    img.paint(shape::ring(c, 118, 8), kWhite);
    for (float r : {88.0f, 62.0f, 38.0f})
        img.paint(cut(shape::ring(c, r, 4), shape::disc(c, r * 0.2f)), with_alpha(kWhite, 0.35f + r / 300));
    img.paint(shape::disc(c, 14), kWhite);
    return img;
}

Image muzzle_flash() {
    // A flame that opens forward (up the picture) from the barrel.
    Image img(64, 64);
    const Vec2 c(32, 22);
    blend(img, [c](Vec2 p) {
        const float d = glm::length((p - c) / Vec2(1, 1.5f)) / 26;
        return with_alpha(kWhite, 0.5f * std::max(0.0f, 1 - d));
    });
    img.paint(
        polygon({c + Vec2(0, 40), c + Vec2(7, 14), c + Vec2(20, 20), c + Vec2(10, 4), c + Vec2(16, -8),
                 c + Vec2(0, -2), c + Vec2(-16, -8), c + Vec2(-10, 4), c + Vec2(-20, 20), c + Vec2(-7, 14)}),
        with_alpha(kPale, 0.95f));
    img.paint(shape::ellipse(c + Vec2(0, 8), {6, 11}), kWhite);
    return img;
}

Image gate_hub() {
    Image img(64, 64);
    const Vec2 c(32, 32);
    outlined(img, shape::disc(c, 26), kPale, kDeep, 3);
    img.paint(shape::ring(c, 17, 3), kShade);
    for (int i = 0; i < 6; ++i) img.paint(shape::disc(around(c, 21.5f, i / 6.0f), 2.5f), kDeep);
    img.paint(shape::disc(c, 8), kWhite);
    img.paint(shape::disc(c, 3.5f), kDeep);
    return img;
}

Image roller() {
    // A spiked crushing wheel seen from above: toothed rim, spokes, hub.
    Image img(128, 128);
    const Vec2 c(64, 64);
    img.paint(burst(c, 12, 46, 62), kDeep);
    img.paint(shape::disc(c, 50), kPale);
    img.paint(shape::ring(c, 42, 4), kShade);
    for (int i = 0; i < 5; ++i) img.paint(shape::capsule(c, around(c, 40, i / 5.0f), 5), kShade);
    img.paint(shape::disc(c, 14), kWhite);
    img.paint(shape::disc(c, 6), kDeep);
    return img;
}

Image fan_blades() {
    // Four swept blades round a hub: the sweep shows which way it turns.
    Image img(128, 128);
    const Vec2 c(64, 64);
    img.paint(shape::ring(c, 60, 3), with_alpha(kShade, 0.8f));
    for (int i = 0; i < 4; ++i) {
        const float t = i / 4.0f;
        const auto blade =
            polygon({around(c, 12, t - 0.06f), around(c, 40, t - 0.02f), around(c, 56, t + 0.04f),
                     around(c, 50, t + 0.1f), around(c, 12, t + 0.07f)});
        outlined(img, blade, kPale, kDeep, 2);
    }
    outlined(img, shape::disc(c, 14), kWhite, kDeep, 2);
    img.paint(shape::disc(c, 5), kShade);
    return img;
}

Image light_pool() {
    // The circle a lamp throws on the floor: bright middle, long soft edge.
    Image img(128, 128);
    blend(img, [](Vec2 p) {
        const float d = glm::length(p - Vec2(64, 64)) / 63;
        return with_alpha(kWhite, 1 - smooth(0.15f, 1.0f, d));
    });
    return img;
}

Image terminal_screen() {
    // A monitor showing code: bezel, glass, lines of text and a cursor.
    Image img(128, 80);
    img.paint(shape::rounded_box({64, 40}, {62, 38}, 6), kDeep);
    img.paint(shape::rounded_box({64, 40}, {55, 31}, 4), with_alpha(kShade, 0.9f));
    const float widths[] = {70, 48, 84, 36, 60};
    for (int i = 0; i < 5; ++i) {
        const float w = widths[i], x = 16 + (i % 2 ? 10.0f : 0.0f);
        img.paint(shape::rounded_box({x + w * 0.5f, 62.0f - 10 * i}, {w * 0.5f, 2.4f}, 1.2f), kWhite);
    }
    img.paint(shape::rounded_box({102, 22}, {5, 3.5f}, 1), kWhite);
    return img;
}

Image exit_arrow() {
    // A chunky arrow pointing up the picture, towards the way out.
    Image img(64, 96);
    const auto arrow = polygon({{32, 92}, {60, 58}, {42, 58}, {42, 6}, {22, 6}, {22, 58}, {4, 58}});
    outlined(img, arrow, kWhite, kShade, 3);
    img.paint(polygon({{32, 80}, {48, 62}, {16, 62}}), kPale);
    return img;
}

Image beam_glow() {
    // Light falling either side of a beam: strongest along the middle, gone at the edges; the same
    // all along, so it stretches over any length.
    Image img(8, 64);
    blend(img, [](Vec2 p) {
        const float v = std::fabs(p.y / 64 - 0.5f) * 2;
        return with_alpha(kWhite, 1 - smooth(0.2f, 1.0f, v));
    });
    return img;
}

Image dash_line() {
    // One dash and one gap along the picture, tiled along a dark beam's length: where it lies while
    // it is off. White in a dark edge, so it shows on any floor in any tint.
    Image img(64, 16);
    img.paint(shape::capsule({9, 8}, {37, 8}, 6), with_alpha(kDeep, 0.9f));
    img.paint(shape::capsule({9, 8}, {37, 8}, 4), kWhite);
    return img;
}

Image hazard_stripes() {
    // Diagonal warning stripes, to tile where a machine crushes: light bands in dark ones.
    Image img(64, 64);
    blend(img, [](Vec2 p) {
        const float band = std::fmod(p.x + p.y, 32.0f) / 32;
        return band < 0.5f ? with_alpha(kWhite, 0.95f) : with_alpha(kDeep, 0.55f);
    });
    return img;
}

Image reach_ring() {
    // How far a gun sees: a dashed circle with a faint fill.
    Image img(256, 256);
    const Vec2 c(128, 128);
    img.paint(shape::disc(c, 124), with_alpha(kWhite, 0.10f));
    img.paint(
        [c](Vec2 p) {
            const Vec2 d = p - c;
            const float a = std::atan2(d.y, d.x) / kTurn * 36;
            const float gap = std::fabs(a - std::round(a)) - 0.28f;  // 36 dashes
            return std::max(std::fabs(glm::length(d) - 122) - 3, gap * 10);
        },
        kWhite);
    return img;
}

Image danger_disc() {
    // What may not be touched: a warm disc under it with a firm, dashed rim.
    Image img(128, 128);
    const Vec2 c(64, 64);
    img.paint(shape::disc(c, 60), with_alpha(kWhite, 0.30f));
    img.paint(
        [c](Vec2 p) {
            const Vec2 d = p - c;
            const float a = std::atan2(d.y, d.x) / kTurn * 12;
            const float gap = std::fabs(a - std::round(a)) - 0.32f;
            return std::max(std::fabs(glm::length(d) - 58) - 4, gap * 12);
        },
        kWhite);
    return img;
}

Image capture_ring() {
    // Drawn in its own colours, bright on anything: a hot ring in a dark edge, notched four times
    // so it reads by its shape too, and a pale inner ring.
    Image img(128, 128);
    const Vec2 c(64, 64);
    img.paint(shape::ring(c, 54, 10), with_alpha(kNight, 0.8f));
    img.paint(shape::ring(c, 54, 6), kDanger);
    for (int i = 0; i < 4; ++i) {
        const float t = 0.125f + float(i) / 4;
        img.paint(shape::capsule(around(c, 36, t), around(c, 62, t), 5), with_alpha(kNight, 0.8f));
        img.paint(shape::capsule(around(c, 38, t), around(c, 60, t), 3), kDangerWarm);
    }
    img.paint(shape::ring(c, 42, 2), with_alpha(kWhite, 0.85f));
    return img;
}

}  // namespace qv::art
