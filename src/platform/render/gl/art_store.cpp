// The store's pictures: one large emblem per power-up and the stack of coins beside the balance.
// Each emblem is a coloured medallion with a light symbol, so the six read apart at a glance and
// match the head-up display's bars of the same power.
#include <cmath>

#include "platform/render/gl/art_sets.h"
#include "platform/render/gl/art_shapes.h"

namespace qv::art {

namespace {

constexpr Vec2 kC{64, 64};

// The medallion: a dark rim, the power's colour, and a soft light from the top left.
void medallion(Image& img, Color face) {
    img.paint(shape::disc(kC + Vec2(0, -2), 61), dim(face, 0.45f));
    outlined(img, shape::disc(kC, 58), face, dim(face, 0.7f), 5);
    img.paint(cut(shape::disc(kC, 50), shape::disc(kC + Vec2(10, -12), 52)), with_alpha(kWhite, 0.22f));
}

void glue_drop(Image& img) {
    // A bottle tipped over a drop that has just fallen from it.
    outlined(img, shape::rounded_box({52, 76}, {20, 22}, 7), kFrost, kDeep, 3);
    img.paint(shape::rounded_box({52, 104}, {8, 8}, 3), kDeep);
    img.paint(shape::rounded_box({52, 76}, {13, 8}, 2), kCashDark);
    const auto drop = [](Vec2 p) {
        const float round = glm::length(p - Vec2(84, 40)) - 14;
        const float tip = polygon({{71, 44}, {97, 44}, {84, 70}})(p);
        return std::min(round, tip);
    };
    outlined(img, drop, kWhite, kDeep, 3);
}

void snowflake(Image& img) {
    for (int i = 0; i < 6; ++i) {
        const Vec2 tip = around(kC, 40, i / 6.0f);
        img.paint(shape::capsule(kC, tip, 4.5f), kWhite);
        for (float side : {-1.0f, 1.0f}) {
            const Vec2 at = around(kC, 24, i / 6.0f);
            img.paint(shape::capsule(at, around(at, 13, i / 6.0f + side / 10.0f), 3.5f), kWhite);
        }
    }
    img.paint(shape::disc(kC, 8), kWhite);
}

void ghost(Image& img) {
    // A figure in dashes: there, but not to be seen.
    const auto body = [](Vec2 p) {
        const float head = glm::length(p - Vec2(64, 74)) - 26;
        const float skirt = shape::rounded_box({64, 52}, {26, 22}, 4)(p);
        return std::min(head, skirt);
    };
    img.paint(cut(grown(body, 3), body), with_alpha(kWhite, 0.95f));
    img.paint(body, with_alpha(kFrost, 0.35f));
    img.paint(shape::ellipse({54, 78}, {5, 7}), kSlate);
    img.paint(shape::ellipse({74, 78}, {5, 7}), kSlate);
    for (int i = 0; i < 3; ++i)  // the ragged hem
        img.paint(shape::disc({46.0f + 18.0f * float(i), 30}, 8), kSlateLight);
}

void clock_plus(Image& img, const GlyphMaker& glyph) {
    outlined(img, shape::disc({60, 62}, 34), kWhite, kDeep, 4);
    for (int i = 0; i < 12; ++i) img.paint(shape::disc(around({60, 62}, 27, i / 12.0f), 2.2f), kDeep);
    img.paint(shape::capsule({60, 62}, {60, 84}, 3.5f), kDeep);
    img.paint(shape::capsule({60, 62}, {76, 62}, 3.5f), kDeep);
    img.paint(shape::disc({96, 30}, 20), kAlarm);
    const Image plus = glyph("+10", 18);
    if (plus.empty())
        img.paint(cut(shape::rounded_box({96, 30}, {11, 3}, 1), shape::disc({0, 0}, 0)), kWhite);
    else
        stamp(img, plus, {96, 30}, kWhite);
}

void shield(Image& img) {
    const auto crest =
        polygon({{64, 104}, {96, 92}, {94, 58}, {82, 36}, {64, 22}, {46, 36}, {34, 58}, {32, 92}});
    outlined(img, crest, kWhite, kDeep, 4);
    img.paint(polygon({{64, 96}, {88, 87}, {86, 60}, {76, 42}, {64, 31}}), with_alpha(kAccent, 0.55f));
    // A beam breaking on it.
    img.paint(shape::capsule({8, 112}, {36, 86}, 4), kAlarm);
    img.paint(shape::disc({38, 84}, 6), with_alpha(kWhite, 0.9f));
}

void hush(Image& img) {
    // A speaker with its sound waves struck through.
    img.paint(polygon({{30, 54}, {46, 54}, {66, 34}, {66, 94}, {46, 74}, {30, 74}}), kWhite);
    for (float r : {16.0f, 28.0f})
        img.paint(cut(shape::ring({70, 64}, r, 4), shape::rounded_box({52, 64}, {18, 60}, 0)), kWhite);
    img.paint(shape::capsule({30, 30}, {100, 100}, 5), kAlarmDark);
    img.paint(shape::capsule({30, 30}, {100, 100}, 3), kWhite);
}

}  // namespace

Image power_emblem(PowerEmblem power, const GlyphMaker& glyph) {
    Image img(128, 128);
    switch (power) {
        case PowerEmblem::Glue:
            medallion(img, kCash);
            glue_drop(img);
            break;
        case PowerEmblem::Freeze:
            medallion(img, kSignal);
            snowflake(img);
            break;
        case PowerEmblem::Invisible:
            medallion(img, kSlateLight);
            ghost(img);
            break;
        case PowerEmblem::ExtraTime:
            medallion(img, kGold);
            clock_plus(img, glyph);
            break;
        case PowerEmblem::Shield:
            medallion(img, kAccent);
            shield(img);
            break;
        case PowerEmblem::Noise:
            medallion(img, kHeart);
            hush(img);
            break;
    }
    return img;
}

Image coin_stack() {
    Image img(128, 128);
    // Coins seen from the side below, one face up on top.
    for (int i = 0; i < 4; ++i) {
        const float y = 30 + 12 * float(i);
        img.paint(shape::ellipse({64, y - 4}, {44, 14}), kGoldDark);
        img.paint(shape::ellipse({64, y}, {44, 14}), kGold);
        img.paint(shape::ellipse({64, y}, {36, 10}), dim(kGold, 0.9f));
    }
    img.paint(shape::ellipse({64, 80}, {44, 14}), kGold);
    img.paint(cut(shape::ellipse({64, 80}, {30, 8}), shape::ellipse({64, 80}, {24, 5})), kGoldDark);
    img.paint(cut(shape::ellipse({52, 86}, {16, 3}), shape::ellipse({52, 84}, {16, 3})),
              with_alpha(kWhite, 0.7f));
    return img;
}

}  // namespace qv::art
