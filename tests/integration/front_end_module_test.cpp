// The executable and its front-end module: a headless run loads none of the window's libraries
// (nor the network's before it asks for anything), and a window run without the module says so
// and plays on headless.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using quorvik::test::Harness;

struct Outcome {
    int status = -1;
    std::string out, err;
};

// Runs `exe` with `args` and `env`, both outputs captured.
Outcome run(const std::string& exe, const std::string& args, const std::string& env = "") {
    const fs::path dir = Harness::temp_dir("front_end_run");
    const std::string command =
        env + " " + exe + " " + args + " >" + (dir / "out").string() + " 2>" + (dir / "err").string();
    Outcome r;
    r.status = std::system(command.c_str());
    const auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    r.out = slurp(dir / "out");
    r.err = slurp(dir / "err");
    return r;
}

TEST(FrontEndModule, AHeadlessRunLoadsNoneOfTheWindowsLibraries) {
    struct Case {
        const char* args;
        std::vector<const char*> never;
    };
    const std::string save = (Harness::temp_dir("front_end_save") / "save").string();
    const Case cases[] = {
        // No frame: nothing asked of the network either.
        {"--headless --frames 0",
         {"quorvik-front", "libSDL2", "libGL", "libEGL", "libepoxy", "libasound", "libcurl", "libcrypto"}},
        // Frames, so the ad configuration is asked for: curl loads, the window still does not.
        {"--headless --seconds 0.5 --level 1-1",
         {"quorvik-front", "libSDL2", "libGL", "libEGL", "libepoxy", "libasound"}},
    };
    for (const Case& c : cases) {
        // The loader lists every library it loads, at start or later.
        const Outcome r = run(QV_QUORVIK_EXE, std::string(c.args) + " --save " + save, "LD_DEBUG=libs");
        ASSERT_EQ(r.status, 0) << c.args << "\n" << r.err.substr(0, 2000);
        ASSERT_NE(r.err.find("calling init"), std::string::npos) << "no loader trace to read";
        for (const char* lib : c.never) {
            const size_t at = r.err.find(std::string("/") + lib);
            EXPECT_EQ(at, std::string::npos) << c.args << " loaded " << lib;
        }
    }
}

TEST(FrontEndModule, AWindowRunWithoutItSaysSoAndPlaysHeadless) {
    // The executable alone in a folder of its own: the module it looks for beside it is not there.
    const fs::path dir = Harness::temp_dir("front_end_missing");
    fs::copy_file(QV_QUORVIK_EXE, dir / "quorvik");
    const Outcome r = run((dir / "quorvik").string(), "--seconds 0.2 --save " + (dir / "save").string());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("quorvik: no window support"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("going on headless"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("frames=12 "), std::string::npos) << r.out;
}

}  // namespace
