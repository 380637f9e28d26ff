#include "app/headless.h"
#include "app/options.h"
#include "platform/core/log.h"

#include <cstdio>

int main(int argc, char** argv) {
    quorvik::Options options;
    if (auto code = quorvik::parse_options(argc, argv, options)) return *code;
    qv::log::set_console_level(options.log_level);
    if (!options.headless)
        std::fprintf(stderr, "quorvik: the window is not built yet; running headless\n");
    return quorvik::run_headless(options);
}
