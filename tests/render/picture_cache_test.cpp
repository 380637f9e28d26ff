// The generated pictures drawn once: their mipmaps, the cache on disk that keeps them between runs
// (and what it does with files it did not write), and the font read once for all sizes.
#include "platform/render/gl/picture_cache.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "offscreen.h"
#include "platform/render/gl/mipmaps.h"
#include "platform/render/gl/picture_set.h"
#include "platform/render/gl/text_cache.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using quorvik::test::Harness;
using qv::Image;
using qv::PictureCache;

// Checks generated pictures from mipmap chain to disk file to GL texture, and that text is
// rasterised from a font read once. The plain tests need no graphics: they average small images,
// store and load chains under a recipe string, and damage the stored bytes to see them refused.
// The fixture tests need the offscreen GL context, because they read textures back and compare
// them with what the cache holds. Separate cache objects on one folder share nothing but its
// files, so a picture passing between them has been through the disk.
Image filled(int w, int h, uint8_t seed) {
    Image img(w, h);
    // Bytes step by 13 and wrap at 256: seed 7 gives 7, 20, 33, 46. As 13 is odd, no value returns
    // within 256 bytes, so swapped or shifted pixels would show in a comparison.
    for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<uint8_t>(seed + i * 13);
    return img;
}

// Binary mode keeps each byte as stored. A file that cannot be opened reads as an empty string.
std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void write_file(const fs::path& p, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // a following load opens the file.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

TEST(Mipmaps, EachLevelAveragesTheFourBelowItDownToOnePixel) {
    Image base(4, 2);
    // Left half: two white and two black pixels, right half all at 100; alpha the same.
    const uint8_t v[8] = {255, 0, 100, 100, 0, 255, 100, 100};
    // Writes each value to all four channels, so checking one channel of a pixel checks the
    // arithmetic for colour and alpha alike.
    for (int i = 0; i < 8; ++i)
        for (int c = 0; c < 4; ++c) base.rgba[static_cast<size_t>(i) * 4 + c] = v[i];
    const std::vector<Image> chain = qv::mip_chain(base);
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[1].width, 2);
    EXPECT_EQ(chain[1].height, 1);
    EXPECT_EQ(chain[1].rgba[0], 128);  // (255 + 0 + 0 + 255) / 4, rounded
    EXPECT_EQ(chain[1].rgba[4], 100);
    EXPECT_EQ(chain[2].width, 1);
    // The last level averages the two pixels before it, (128 + 100) / 2 = 114, read here from the
    // alpha channel.
    EXPECT_EQ(chain[2].rgba[3], 114);
    // Odd sizes halve downwards and stop at 1: 5 becomes 2 and then 1, while 3 becomes 1 and stays
    // there.
    EXPECT_EQ(qv::mip_chain(Image(5, 3)).size(), 3u) << "5×3, 2×1, 1×1";
    EXPECT_TRUE(qv::mip_chain(Image()).empty());
}

TEST(PictureCacheFiles, KeepEveryLevelUnderItsRecipe) {
    // The test does not create the inner folder itself, so storing has to work without that being
    // done first.
    const PictureCache cache(Harness::temp_dir("pictures") / "cache");
    const std::vector<Image> levels = qv::mip_chain(filled(8, 4, 7));
    EXPECT_TRUE(cache.load("picture a").empty());
    ASSERT_TRUE(cache.store("picture a", levels));
    const std::vector<Image> back = cache.load("picture a");
    // Must stop the test on a mismatch, since the loop indexes both lists by the same number.
    ASSERT_EQ(back.size(), levels.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].width, levels[i].width);
        EXPECT_EQ(back[i].rgba, levels[i].rgba);
    }
    EXPECT_TRUE(cache.load("picture b").empty());
    // An empty path turns the cache off: loading finds nothing and storing reports failure.
    EXPECT_TRUE(PictureCache({}).load("picture a").empty()) << "no folder, no cache";
    EXPECT_FALSE(PictureCache({}).store("picture a", levels));
}

TEST(PictureCacheFiles, FilesItDidNotWriteReadAsNothing) {
    const fs::path dir = Harness::temp_dir("pictures_bad");
    const PictureCache cache(dir);
    ASSERT_TRUE(cache.store("good", qv::mip_chain(filled(4, 4, 1))));
    const std::string good = read_file(cache.file_of("good"));
    // Comes to 20 for this four-letter recipe. The cases count from it: the recipe length sits at
    // 8, the recipe at 12 and the level count at 16, with the level sizes from 20 on. A change to
    // the file layout or to the recipe's name means changing these offsets too.
    const size_t header = 8 + 4 + 4 + 4;  // magic, recipe length, "good", level count
    struct Case {
        const char* what;
        // A std::function rather than a plain function pointer, because some of the cases capture
        // the header size.
        std::function<std::string(std::string)> damage;
    };
    // Each damage aims at one check. The replaced recipe keeps its length of four, so only
    // comparing the text can refuse it. Strings with zero bytes inside are given an explicit
    // length, or they would end at the first zero.
    const Case cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"cut short", [](std::string s) { return s.substr(0, s.size() - 1); }},
        {"a byte too many", [](std::string s) { return s + "x"; }},
        {"another format", [](std::string s) { return s.replace(0, 8, "PNG\r\n\x1a\n\0", 8); }},
        {"another recipe, same length", [](std::string s) { return s.replace(12, 4, "evil"); }},
        {"a recipe longer than the file",
         [](std::string s) { return s.replace(8, 4, "\xff\xff\xff\x7f", 4); }},
        {"no levels", [header](std::string s) { return s.replace(header - 4, 4, std::string(4, '\0')); }},
        {"levels that do not halve",
         [header](std::string s) { return s.replace(header + 8, 4, std::string("\x03\0\0\0", 4)); }},
        {"a picture too large to be one",
         [header](std::string s) { return s.replace(header, 4, std::string("\0\0\x01\0", 4)); }},
    };
    for (const Case& c : cases) {
        // Each case starts from the intact bytes, passed by value, so damage never adds up from
        // one case to the next.
        write_file(cache.file_of("good"), c.damage(good));
        EXPECT_TRUE(cache.load("good").empty()) << c.what;
    }
    // A folder where the file should be, and a file where the folder should be.
    fs::remove(cache.file_of("good"));
    // The file has to be removed first, as a folder cannot be created under a name already taken
    // by a file.
    fs::create_directory(cache.file_of("good"));
    EXPECT_TRUE(cache.load("good").empty());
    write_file(dir / "blocked", "not a folder");
    // The parent of this folder is a regular file, so the folder can never be created and storing
    // must fail without throwing.
    const PictureCache blocked(dir / "blocked" / "pictures");
    EXPECT_FALSE(blocked.store("good", qv::mip_chain(filled(4, 4, 1))));
    EXPECT_TRUE(blocked.load("good").empty());
}

TEST(PictureCacheFiles, LiveUnderTheUsersCacheFolder) {
    // Put back as found: the other tests of this program share the environment.
    const auto kept = [](const char* name) {
        const char* v = std::getenv(name);
        // The flag tells an unset variable from an empty one, so each can be restored exactly. The
        // value is copied because setenv may invalidate the pointer from getenv.
        return std::make_pair(v != nullptr, std::string(v ? v : ""));
    };
    const auto xdg = kept("XDG_CACHE_HOME"), home = kept("HOME");
    setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
    EXPECT_EQ(PictureCache::default_dir(), fs::path("/tmp/xdg-cache/quorvik/pictures"));
    // An empty value counts as unset, so the path falls back to .cache under HOME.
    setenv("XDG_CACHE_HOME", "", 1);
    setenv("HOME", "/home/thief", 1);
    EXPECT_EQ(PictureCache::default_dir(), fs::path("/home/thief/.cache/quorvik/pictures"));
    for (const auto& [name, was] : {std::make_pair("XDG_CACHE_HOME", xdg), std::make_pair("HOME", home)})
        was.first ? setenv(name, was.second.c_str(), 1) : unsetenv(name);
}

class PictureSetCache : public render_test::Offscreen {
  protected:
    // The base level of `texture` as GL holds it.
    static std::vector<uint8_t> base_level(unsigned texture, int w, int h) {
        // GL writes the whole level, so w and h must be its real size or the buffer is overrun.
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Packs rows without padding, to match the buffer; a leftover alignment of 8 would pad
        // rows of odd width.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
};

TEST_F(PictureSetCache, APictureIsDrawnOnceThenReadFromTheCache) {
    const fs::path dir = Harness::temp_dir("picture_set");
    const auto no_glyphs = [](std::string_view, int) { return Image(); };
    qv::PictureSet first(no_glyphs, PictureCache(dir), "none");
    ASSERT_NE(first.texture("cam_lens"), 0u);
    const PictureCache cache(dir);
    std::vector<Image> kept = cache.load(first.recipe("cam_lens"));
    ASSERT_FALSE(kept.empty()) << "the drawn picture was kept";
    const int w = kept[0].width, h = kept[0].height;
    EXPECT_EQ(base_level(first.texture("cam_lens"), w, h), kept[0].rgba);

    // What the next run shows comes from the file: change it, and the change shows.
    for (size_t i = 0; i < kept[0].rgba.size(); i += 4) kept[0].rgba[i] = 17;
    // Only the base level's red bytes changed; sizes and level count are as before, so the file
    // still loads as a valid chain.
    ASSERT_TRUE(cache.store(first.recipe("cam_lens"), kept));
    // A new set holds no textures yet, so it has to go to the file instead of reusing what the
    // first one made.
    qv::PictureSet second(no_glyphs, PictureCache(dir), "none");
    EXPECT_EQ(base_level(second.texture("cam_lens"), w, h), kept[0].rgba);

    // A damaged file is drawn again and replaced; another font is another recipe.
    write_file(cache.file_of(first.recipe("cam_lens")), "damaged");
    qv::PictureSet third(no_glyphs, PictureCache(dir), "none");
    // The comparison is with the altered pixels, so a difference means the picture was drawn
    // afresh.
    EXPECT_NE(base_level(third.texture("cam_lens"), w, h), kept[0].rgba);
    EXPECT_FALSE(cache.load(first.recipe("cam_lens")).empty());
    EXPECT_NE(first.recipe("cam_lens"),
              qv::PictureSet(no_glyphs, PictureCache(dir), "other").recipe("cam_lens"));
}

TEST_F(PictureSetCache, TheFontIsReadOnceForEverySize) {
    const fs::path dir = Harness::temp_dir("font_once");
    const fs::path font = dir / "font.ttf";
    // Works on a copy, because the test deletes the font further down.
    fs::copy_file(qv::kDefaultFontPath, font);
    std::string error;
    auto text = qv::TextCache::open(font.string(), error);
    ASSERT_TRUE(text) << error;
    EXPECT_NE(text->source().find(std::to_string(fs::file_size(font))), std::string::npos);
    fs::remove(font);  // every later size comes from what was read
    for (int px : {12, 20, 33, 64}) EXPECT_FALSE(text->raster("Quorvik", px).empty()) << px;
    // A size not used above, and through the call that needs the GL context, again with the font
    // file already gone.
    EXPECT_NE(text->get("Heist", 27, 0, 0), nullptr);
}

}  // namespace
