// --record: a run played with the pointer (screen pixels, a drag, buttons pressed, the back key) is
// written as a script in world coordinates and by button paths, and that script replays the run:
// the same outcome, score and stars, the thief where it ended, and a recording of the replay that
// says the same thing again.
#include "app/route_recorder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/script_runner.h"
#include "level/attempt_record.h"
#include "platform/render/camera.h"
#include "state/lessons.h"
#include "state/prefs_codec.h"
#include "support/harness.h"

namespace {

using quorvik::RouteRecorder;
using quorvik::test::Harness;

struct RecordedRun {
    AttemptRecord attempt;
    qv::Vec3 thief{0, 0, 0};
    uint64_t frames = 0;
    std::string recorded;  // the script the recorder wrote, header left out
};

Harness::Options past_the_lessons(const std::string& script_text) {
    Harness::Options options;
    options.seed = 5;
    options.prefs = qv::Prefs::in_memory();
    quorvik::mark_lessons_done(*options.prefs);
    qv::Script script;
    std::string error;
    EXPECT_TRUE(qv::parse_script(script_text, script, error)) << error;
    options.script = std::move(script);
    return options;
}

// Plays `script_text` on level 1-1 while a recorder writes `file`.
RecordedRun play_and_record(const std::string& script_text, const std::filesystem::path& file) {
    Harness h(past_the_lessons(script_text));
    auto recorder = std::make_shared<RouteRecorder>(file, std::vector<std::string>{"a test run"}, h.game().script());
    h.world().install<RouteRecorder>(recorder);
    EXPECT_TRUE(h.game().start_level(1, 1));
    EXPECT_TRUE(h.run_until([&] { return h.game().script()->ended(); }, 60 * 60));
    RecordedRun run;
    run.attempt = last_attempt;
    run.frames = h.world().time().frame_count();
    if (qv::GameObject* thief = h.world().find_with_tag("Player")) run.thief = thief->transform().position();
    EXPECT_TRUE(recorder->finish(h.world()));
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (!line.starts_with("#")) run.recorded += line + "\n";
    return run;
}

// The player's run, in screen pixels as a mouse gives them: walk to the first bundle, then out of the
// camera's reach by the divider until it turns away, drag the finger round the divider to the second
// bundle, pause and resume with the buttons (pressing the back key on the pause panel on the way),
// then the key and the door.
std::string players_run() {
    Harness probe;
    probe.game().start_level(1, 1);
    probe.step(2);  // the level placed and framed: the camera as the run will see it
    qv::Camera* camera = qv::Camera::main(probe.world());
    auto px = [camera](float x, float z) {
        const qv::Vec3 s = camera->world_to_screen(qv::Vec3(x, 0.5f, z));
        return std::to_string(s.x) + " " + std::to_string(s.y);
    };
    std::ostringstream s;
    s << "3.0 press " << px(-6, 2) << "\n5.2 release\n";
    s << "5.2 press " << px(-4, 2.5f) << "\n12.9 release\n";
    s << "12.9 press " << px(-2.2f, 2.55f) << "\n";
    // The drag, a twentieth of a second a step: round the divider's end, then down to the bundle.
    for (int i = 1; i <= 10; ++i)
        s << 13.95 + 0.05 * i << " move " << px(-2.2f + 0.14f * float(i), 2.55f - 0.155f * float(i)) << "\n";
    for (int i = 1; i <= 10; ++i)
        s << 15.1 + 0.05 * i << " move " << px(-0.8f + 0.38f * float(i), 1 - 0.4f * float(i)) << "\n";
    s << "17.4 release\n17.4 press " << px(7, 3) << "\n20.25 release\n";
    s << "20.3 press 1230 675\n20.4 release\n";  // the pause button, top right
    s << "20.7 back\n";
    s << "21.7 press 640 435\n21.8 release\n";  // "resume" on the pause panel, once it has opened
    s << "22.0 press " << px(9.8f, -4) << "\n26.0 release\n34 end\n";
    return s.str();
}

TEST(RouteRecorder, ARecordedRunReplaysToTheSameOutcomeAndState) {
    const auto dir = Harness::temp_dir("route_recorder");
    const RecordedRun original = play_and_record(players_run(), dir / "original.txt");
    ASSERT_EQ(original.attempt.outcome, AttemptRecord::Outcome::Completed) << original.recorded;
    EXPECT_EQ(original.attempt.stars, 3);

    // What the recording says: world points, the drag as moves, buttons by path, the back key.
    for (const char* expected : {"hold world -6 2 for 2.2\n", "press world -2.2 2.55\n", "move world ",
                                 "click \"UI Root/pause_btn\"\n", "back\n",
                                 "click \"UI Root/Panel_pausePrompt/resume_btn\"\n", "34 end\n"})
        EXPECT_NE(original.recorded.find(expected), std::string::npos) << expected << " in\n" << original.recorded;
    EXPECT_EQ(original.recorded.find(" 1230 675"), std::string::npos) << "a button press is a click, not a press";

    const RecordedRun replay = play_and_record(original.recorded, dir / "replay.txt");
    EXPECT_EQ(replay.attempt.outcome, original.attempt.outcome);
    EXPECT_EQ(replay.attempt.seconds_left, original.attempt.seconds_left);
    EXPECT_EQ(replay.attempt.money, original.attempt.money);
    EXPECT_EQ(replay.attempt.score, original.attempt.score);
    EXPECT_EQ(replay.attempt.stars, original.attempt.stars);
    EXPECT_EQ(replay.frames, original.frames);
    // A drag is kept to the step the recorder notes moves at, so the thief ends within a hair.
    EXPECT_NEAR(replay.thief.x, original.thief.x, 0.05f);
    EXPECT_NEAR(replay.thief.z, original.thief.z, 0.05f);
    EXPECT_EQ(replay.recorded, original.recorded) << "recording a replay says the same again";
}

TEST(RouteRecorder, AHoldThatEndsAsTheNextBeginsLetsGoFirst) {
    // 11.4 + 1.3 is a hair above 12.7 in binary: the release must still come before the press.
    qv::Script script;
    std::string error;
    ASSERT_TRUE(qv::parse_script("11.4 hold world 4.5 -4 for 1.3\n12.7 hold world 8 -4.5 for 1.3\n", script, error));
    using Kind = qv::ScriptEvent::Kind;
    ASSERT_EQ(script.events.size(), 4u);
    EXPECT_EQ(script.events[1].kind, Kind::Release);
    EXPECT_EQ(script.events[2].kind, Kind::Press);
    EXPECT_EQ(script.events[1].at, script.events[2].at);
}

TEST(RouteRecorder, TimesStayInsideTheirFrame) {
    // Frame 181 starts at 3.01666... s: written as 3.01, after frame 180 (3.0 s) and not past 181.
    EXPECT_EQ(quorvik::script_time(181.0 / 60), "3.01");
    EXPECT_EQ(quorvik::script_time(180.0 / 60), "3");
    EXPECT_EQ(quorvik::script_time(179.0 / 60), "2.98");
    for (int frame = 1; frame < 20000; frame += 7) {
        const double written = std::stod(quorvik::script_time(frame / 60.0));
        ASSERT_GT(written, (frame - 1) / 60.0) << frame;
        ASSERT_LE(written, frame / 60.0 + 1e-9) << frame;
    }
}

}  // namespace
