// The PNG writer: its checksums match the published check values, and its files read back to
// the very pixels written, across deflate's 64 KiB block limit.
#include <gtest/gtest.h>

#include <cstring>

#include "png_reader.h"
#include "support/harness.h"

namespace {

TEST(PngWriter, ChecksumsMatchTheirCheckValues) {
    const char* text = "123456789";
    EXPECT_EQ(qv::png_crc32(reinterpret_cast<const uint8_t*>(text), 9), 0xCBF43926u);
    EXPECT_EQ(qv::adler32(reinterpret_cast<const uint8_t*>(text), 9), 0x091E01DEu);
    // CRC-32 continues across calls, as a chunk's type and data are summed together.
    const uint32_t part = qv::png_crc32(reinterpret_cast<const uint8_t*>(text), 4);
    EXPECT_EQ(qv::png_crc32(reinterpret_cast<const uint8_t*>(text) + 4, 5, part), 0xCBF43926u);
}

struct Size {
    int width, height;
};

class PngRoundTrip : public ::testing::TestWithParam<Size> {};

TEST_P(PngRoundTrip, ReadsBackTheSamePixels) {
    const auto [w, h] = GetParam();
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = uint8_t(i * 7 + i / 4093);
    const auto file = quorvik::test::Harness::temp_dir("png_writer") / "round_trip.png";
    std::string error;
    ASSERT_TRUE(qv::write_png(file, w, h, rgba, error)) << error;
    const render_test::DecodedPng back = render_test::read_png(file.string());
    ASSERT_EQ(back.error, "");
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_TRUE(back.rgba == rgba);
}

// One pixel; a picture that just fills one stored block; one spanning many (a screenshot).
INSTANTIATE_TEST_SUITE_P(Render, PngRoundTrip,
                         ::testing::Values(Size{1, 1}, Size{16383, 1}, Size{1280, 720}));

TEST(PngWriter, RefusesPixelsThatDoNotMatchTheSize) {
    std::string error;
    EXPECT_FALSE(qv::write_png(quorvik::test::Harness::temp_dir("png_bad") / "x.png", 4, 4,
                               std::vector<uint8_t>(10), error));
    EXPECT_NE(error, "");
}

}  // namespace
