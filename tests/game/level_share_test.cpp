// The share prompt: the message naming the overall level, the saved screenshot it shows (and the
// files it refuses), the typed line the post button keeps, and the pause panel's picture button
// saving into the player's pictures folder. The renderer's side is stood in for here; the real one
// is drawn in tests/render/share_picture_test.cpp.
#include "level_fixture.h"
#include "platform/input/input.h"
#include "platform/render/gl/png_writer.h"
#include "platform/render/picture_file.h"
#include "platform/render/screen_pictures.h"
#include "platform/ui/input_field.h"
#include "platform/ui/sprite.h"

#include <cstdlib>
#include <fstream>

namespace level_test {
namespace {

namespace fs = std::filesystem;

constexpr int kLoadFrames = 90;  // the prompt opens 1.5 s after it is asked for

// Builds a real PNG, so that the header reader has true data to work on. A pixel takes 4 bytes, so
// 32 by 18 gives 2304 bytes before encoding. The cast comes first so that the product is worked
// out in size_t.
std::vector<uint8_t> png_bytes(int width, int height) {
    return qv::encode_png(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 200));
}

// The stream is a temporary that closes at the end of the statement, so the file is complete when
// the function returns. An existing file is replaced.
void write_file(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// The renderer's side, as a drawing run gives it: frames are "drawn" as a small PNG at the start of
// the next frame, and pictures are named in order.
class FakePictures : public qv::ScreenPictures {
  public:
    // Queues the request instead of answering it. The reply comes during a later pump, so the
    // caller has to cope with the wait.
    void save_frame(fs::path file, Saved done) override { pending.emplace_back(std::move(file), std::move(done)); }
    std::string show_picture(const std::vector<uint8_t>& bytes, std::string& error) override {
        qv::PictureHeader h;
        if (!qv::read_picture_header(bytes, h, error)) return {};
        return "shown_" + std::to_string(++shown);
    }
    void pump(qv::World& world) override {
        // Takes the queue over before running it, so that a request made from inside a callback
        // waits for the next pump and does not change the list being walked.
        auto due = std::move(pending);
        pending.clear();
        for (auto& [file, done] : due) {
            pause_panel_in_picture.push_back(world.find("Panel_pausePrompt") != nullptr);
            fs::create_directories(file.parent_path());
            write_file(file, png_bytes(64, 36));
            // Called last, when the file can be read, as the caller may go straight on to load it.
            done(true, "");
        }
    }
    std::vector<std::pair<fs::path, Saved>> pending;
    std::vector<bool> pause_panel_in_picture;
    int shown = 0;
};

// Keyboard text for the next frame, fed after the input service opened it.
class Keyboard : public qv::System {
  public:
    void pump(qv::World& world) override {
        qv::Input& input = world.service<qv::Input>();
        input.type_text(text);
        for (int i = 0; i < backspaces; ++i) input.press_backspace();
        // Emptied after use, so a test's text and backspaces arrive in one frame and are not
        // repeated.
        text.clear();
        backspaces = 0;
    }
    std::string text;
    int backspaces = 0;
};

class Share : public LevelFixture {
  public:
    void SetUp() override {
        LevelFixture::SetUp();
        dir_ = Harness::temp_dir("share_files");
    }
    fs::path file(const char* name) { return dir_ / name; }
    bool prompt() { return shown("FacebookShare_Prompt"); }
    std::string typed() { return text("FacebookShare_Prompt/InputField/Label"); }
    // Starts the controller's loading routine by name on the given path. The prompt does not open
    // here but 90 frames later, so callers have to step.
    void load(const fs::path& picture) {
        controller()->fileName = picture.string();
        ASSERT_TRUE(controller()->start_routine("CaptureScreenshotLoad"));
    }

  private:
    fs::path dir_;
};

// The spacing and punctuation are part of the text being compared, so they have to match the
// game's message exactly.
std::string message_for(int n) {
    return "Hey Friends , To complete this level " + std::to_string(n) + " ! Please help me out!!!";
}

// ---------------------------------------------------------------- the prompt and its message

TEST_F(Share, ThePromptOpensOnTheSavedPictureWithTheOverallLevelInItsMessage) {
    // The overall number runs on through modes of 18 levels, (mode - 1) * 18 + level: 2-4 gives 18
    // + 4 = 22, and 3-18 gives 36 + 18 = 54.
    const struct {
        int mode, level, overall;
    } cases[] = {{2, 4, 22}, {1, 7, 7}, {3, 18, 54}, {3, 1, 37}};
    write_file(file("shot.png"), png_bytes(32, 18));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "-" + std::to_string(c.level));
        start(c.mode, c.level);
        load(file("shot.png"));
        EXPECT_EQ(controller()->ii, c.overall) << "counted before the wait";
        h().step(kLoadFrames - 1);
        EXPECT_FALSE(prompt());
        h().step();
        ASSERT_TRUE(prompt());
        EXPECT_EQ(text("FacebookShare_Prompt/text"), message_for(c.overall));
        EXPECT_EQ(controller()->fileData, png_bytes(32, 18));
        EXPECT_EQ(typed(), "Enter Text");
        ASSERT_TRUE(h().click("FacebookShare_Prompt/cross_btn"));
        EXPECT_FALSE(prompt());
    }
}

TEST_F(Share, AMissingOrBrokenPictureKeepsThePromptClosedAndSaysWhy) {
    const std::vector<uint8_t> png = png_bytes(8, 8);
    // In a PNG the 8-byte signature, the chunk length and the chunk type come first, so the width
    // starts at byte 16, high byte first. With 0x7F there, a width of 8 becomes 0x7F000008.
    std::vector<uint8_t> huge = png;
    huge[16] = 0x7F;  // the header claims a width of about two billion pixels
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;  // empty: no file at all
        const char* said;
    } cases[] = {
        {"missing.png", {}, "no screenshot to share"},
        {"notes.png", {'h', 'e', 'l', 'l', 'o'}, "is not a picture"},
        {"cut.png", std::vector<uint8_t>(png.begin(), png.begin() + 12), "is not a picture"},
        {"huge.png", huge, "is not a picture"},
    };
    start(1, 4);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.bytes.empty()) write_file(file(c.name), c.bytes);
        // Three of the cases give the same message, so the log is compared with its count just
        // before the load.
        const int said_before = h().log().count(c.said);
        load(file(c.name));
        h().step(kLoadFrames + 2);
        EXPECT_FALSE(prompt());
        EXPECT_EQ(h().log().count(c.said), said_before + 1);
    }
}

TEST_F(Share, ThePostButtonFillsInTheMessageButKeepsWhatThePlayerTyped) {
    write_file(file("shot.png"), png_bytes(16, 9));
    start(2, 4);
    load(file("shot.png"));
    h().step(kLoadFrames);
    ASSERT_TRUE(prompt());
    // Both the default text and an empty label count as nothing typed, and the message is filled
    // in for them.
    const std::pair<std::string, std::string> cases[] = {
        {"Enter Text", message_for(22)}, {"", message_for(22)}, {"Stuck at the lasers", "Stuck at the lasers"}};
    for (auto [before, after] : cases) {
        SCOPED_TRACE(before);
        set_text("FacebookShare_Prompt/InputField/Label", before);
        ASSERT_TRUE(h().click("FacebookShare_Prompt/post_btn"));
        EXPECT_EQ(typed(), after);
    }
    ASSERT_TRUE(h().click("FacebookShare_Prompt/share_btn"));  // offers nothing more
    EXPECT_TRUE(prompt());
}

TEST_F(Share, TheFieldTakesTypingOnceClickedAndThePostKeepsIt) {
    auto& keys = world().install(std::make_shared<Keyboard>());
    write_file(file("shot.png"), png_bytes(16, 9));
    start(1, 3);
    load(file("shot.png"));
    h().step(kLoadFrames);
    ASSERT_TRUE(prompt());
    keys.text = "ignored";  // no focus yet
    h().step();
    EXPECT_EQ(typed(), "Enter Text");
    ASSERT_TRUE(h().click("FacebookShare_Prompt/InputField"));
    // The é takes two bytes in UTF-8 and must come through whole, while the line break is dropped.
    keys.text = "Hé, help!\n";
    h().step();
    EXPECT_EQ(typed(), "Hé, help!") << "control characters stay out";
    keys.backspaces = 2;
    h().step();
    EXPECT_EQ(typed(), "Hé, hel");
    // More than the 7 characters left, so the extra ones fall on an empty field and must change
    // nothing.
    keys.backspaces = 20;
    h().step();
    EXPECT_EQ(typed(), "Enter Text") << "emptied, it shows its default again";
    keys.text = std::string(200, 'x');
    h().step();
    EXPECT_EQ(typed().size(), 120u) << "up to its limit";
    keys.text = "Meet me at the vault";
    // Text and backspaces arrive in the same frame, and the field is full. The 120 backspaces have
    // to count first, or the limit would leave no room for the new line.
    keys.backspaces = 120;
    h().step();
    ASSERT_TRUE(h().click("FacebookShare_Prompt/post_btn"));
    EXPECT_EQ(typed(), "Meet me at the vault");
}

// ---------------------------------------------------------------- the pause panel's picture button

class ShareFromPause : public Share {
  public:
    void SetUp() override {
        Share::SetUp();
        pictures_dir_ = Harness::temp_dir("share_pictures");
        setenv("XDG_PICTURES_DIR", pictures_dir_.c_str(), 1);
    }
    void TearDown() override {
        // The environment belongs to the whole process, so the variable is removed to keep it from
        // reaching later tests.
        unsetenv("XDG_PICTURES_DIR");
        Share::TearDown();
    }
    fs::path pictures_dir_;
};

TEST_F(ShareFromPause, SavesTheLevelAsPlayedAndOpensThePromptOnIt) {
    // Installed under the interface's type, by which it can be looked up, and cast back so that
    // the test can read what was recorded.
    auto& pictures = static_cast<FakePictures&>(world().install<qv::ScreenPictures>(std::make_shared<FakePictures>()));
    start(1, 5);
    h().step(150);
    ASSERT_TRUE(h().click("pause_btn"));
    h().step(60);
    ASSERT_EQ(world().time().time_scale(), 0.0f);
    // The names carry the mode, the level and a running number. The second round finds 001 taken
    // and has to move on to 002 instead of writing over it.
    for (const char* expected : {"quorvik-1-5-001.png", "quorvik-1-5-002.png"}) {
        SCOPED_TRACE(expected);
        ASSERT_TRUE(h().click("Panel_pausePrompt/screenshot_btn"));
        h().step();
        // Fatal, because back() on an empty vector in the next check is undefined.
        ASSERT_FALSE(pictures.pause_panel_in_picture.empty());
        EXPECT_FALSE(pictures.pause_panel_in_picture.back()) << "the picture shows the level, not the panel";
        EXPECT_TRUE(shown("Panel_pausePrompt")) << "back once the picture is taken";
        const fs::path saved = pictures_dir_ / "Quorvik" / expected;
        EXPECT_TRUE(fs::is_regular_file(saved));
        EXPECT_EQ(controller()->fileName, saved.string());
        EXPECT_TRUE(hold());
        h().step(kLoadFrames);
        ASSERT_TRUE(prompt());
        EXPECT_EQ(level_ui::picture(obj("FacebookShare_Prompt/Share_Image")), "shown_" + std::to_string(pictures.shown));
        // The whole picture, kept in its shape inside the frame.
        const qv::Vec2 size = obj("FacebookShare_Prompt/Share_Image")->get_component<qv::Sprite>()->size;
        // The drawn picture is 64 by 36, so the ratio is about 1.78 whatever size the frame gives
        // it.
        EXPECT_NEAR(size.x / size.y, 64.0f / 36.0f, 1e-3f);
        ASSERT_TRUE(h().click("FacebookShare_Prompt/cross_btn"));
    }
    // Still paused behind it: resume plays on.
    ASSERT_TRUE(h().click("Panel_pausePrompt/resume_btn"));
    h().step(30);
    EXPECT_FALSE(hold());
    EXPECT_EQ(world().time().time_scale(), 1.0f);
}

TEST_F(ShareFromPause, ARunThatDrawsNothingSavesNothingAndStaysPaused) {
    // No picture service is installed in this test, which is how a run without drawing looks to
    // the controller.
    start(1, 5);
    h().step(150);
    ASSERT_TRUE(h().click("pause_btn"));
    h().step(60);
    ASSERT_TRUE(h().click("Panel_pausePrompt/screenshot_btn"));
    h().step(kLoadFrames + 1);
    EXPECT_FALSE(prompt());
    EXPECT_TRUE(shown("Panel_pausePrompt"));
    EXPECT_EQ(world().time().time_scale(), 0.0f);
    EXPECT_EQ(h().log().count("no screenshot can be saved"), 1);
    EXPECT_FALSE(fs::exists(pictures_dir_ / "Quorvik"));
}

TEST(PicturesFolder, FollowsXdgThenHome) {
    const char* home = std::getenv("HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer that getenv
    // returned. An unset HOME is kept as an empty string.
    const std::string saved_home = home ? home : "";
    const struct {
        const char* xdg;  // null: unset
        const char* home;
        const char* folder;
    } cases[] = {
        {"/data/pics", "/home/ann", "/data/pics/Quorvik"},
        {"pics", "/home/ann", "/home/ann/Pictures/Quorvik"},  // a relative setting is not trusted
        {nullptr, "/home/ann", "/home/ann/Pictures/Quorvik"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        c.xdg ? setenv("XDG_PICTURES_DIR", c.xdg, 1) : unsetenv("XDG_PICTURES_DIR");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(qv::user_pictures_folder(), fs::path(c.folder));
    }
    unsetenv("XDG_PICTURES_DIR");
    saved_home.empty() ? unsetenv("HOME") : setenv("HOME", saved_home.c_str(), 1);
}

TEST(PictureHeader, ReadsPngAndJpegSizesAndRefusesTheRest) {
    // After the start marker comes a segment of length 4, counting its own two length bytes, which
    // the reader has to jump over. The size segment gives the height first, 0x02D0 = 720, and then
    // the width, 0x0500 = 1280. Cut after 12 bytes, the data ends before either number.
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x4A, 0x46,  // APP0, skipped
                                 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x02, 0xD0, 0x05, 0x00};  // 1280 x 720
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
        int width, height;
    } cases[] = {
        {"png", png_bytes(40, 30), true, 40, 30},
        {"jpeg", jpeg, true, 1280, 720},
        {"jpeg cut", std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 12), false, 0, 0},
        {"text", {'P', 'N', 'G'}, false, 0, 0},
        {"empty", {}, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qv::PictureHeader h;
        std::string error;
        EXPECT_EQ(qv::read_picture_header(c.bytes, h, error), c.ok) << error;
        // A refused picture has no size to compare, but it has to come with a reason.
        if (c.ok) {
            EXPECT_EQ(h.width, c.width);
            EXPECT_EQ(h.height, c.height);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
}  // namespace level_test
