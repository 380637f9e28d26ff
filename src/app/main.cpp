#include "app/front_end.h"
#include "app/headless.h"
#include "app/on_demand/on_demand.h"
#include "app/options.h"
#include "platform/core/log.h"
#include "platform/net/web_requests.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

constexpr const char* kCurl = "libcurl.so.4";

// glibc raises its mmap threshold each time a large block is freed. The sounds are synthesised
// into large buffers at start, after which the software GL driver's per-frame blocks land on the
// heap instead of in mappings of their own, and the heap never shrinks again: about 80 MB held
// for nothing. A fixed threshold and an eager trim keep memory at what is in use.
void keep_the_heap_small() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    quorvik::Options options;
    if (auto code = quorvik::parse_options(argc, argv, options)) return *code;
    qv::log::set_console_level(options.log_level);
    if (options.headless) return quorvik::run_headless(options);
    // Only for the window: headless runs are short, and there every large block would cost a
    // mapping and its page faults.
    keep_the_heap_small();
    // The ad configuration is asked for as the game boots, but curl and its thirty libraries take
    // longer to load than the first frame has: the requests wait while they load on a worker,
    // once that frame is shown. (Loading meanwhile would stall the frame: the GL loader looks its
    // functions up as they are first called, and a lookup waits for any load under way.) A
    // headless run loads curl at its first request, which keeps its frames the same every run.
    qv::WebRequests::set_loader({nullptr, [] { return quorvik::on_demand::loaded(kCurl); }});
    quorvik::when_first_frame_shown([] { quorvik::on_demand::load_in_background(kCurl); });
    const quorvik::FrontEnd* front = quorvik::load_front_end("; going on headless");
    return front ? front->run_window(options) : quorvik::run_headless(options);
}
