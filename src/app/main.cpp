#include "app/headless.h"
#include "app/options.h"
#include "app/window_run.h"
#include "platform/core/log.h"

int main(int argc, char** argv) {
    quorvik::Options options;
    if (auto code = quorvik::parse_options(argc, argv, options)) return *code;
    qv::log::set_console_level(options.log_level);
    return options.headless ? quorvik::run_headless(options) : quorvik::run_window(options);
}
