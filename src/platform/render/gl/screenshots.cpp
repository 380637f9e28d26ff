/*
 * Keeps the requests sorted by time and serves them from the front. take() draws one frame and
 * reads it back once, however many requests are due.
 */
#include "platform/render/gl/screenshots.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/gl/png_writer.h"

namespace qv {

Screenshots::Screenshots(std::vector<ScreenshotRequest> requests) : pending_(std::move(requests)) {
    // Requests for the same time keep the order they were given in. due() and last_seconds() rely
    // on the sorting, looking only at the front and the back.
    std::stable_sort(
        pending_.begin(), pending_.end(),
        [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.seconds < b.seconds; });
}

bool Screenshots::due(double seconds) const {
    return !pending_.empty() && pending_.front().seconds <= seconds + kTimeEpsilon;
}

double Screenshots::last_seconds() const {
    return pending_.empty() ? 0 : pending_.back().seconds;
}

int Screenshots::take(World& world, GlRenderer& renderer, double seconds) {
    if (!due(seconds)) return 0;
    renderer.draw(world);  // into the back buffer, read before anything swaps it
    const std::vector<unsigned char> pixels = renderer.read_pixels();
    const int w = renderer.window().width(), h = renderer.window().height();
    int written = 0;
    // With requests at 1.0 and 1.5 and a first call at 2.0, both files get the same pixels.
    while (due(seconds)) {
        const ScreenshotRequest shot = pending_.front();
        // Removed before the write, so a failed file is not retried and the loop ends.
        pending_.erase(pending_.begin());
        std::string error;
        if (write_png(shot.file, w, h, pixels, error)) {
            log::info("screenshot at {:.3f} s: {}", seconds, shot.file);
            ++written;
        } else {
            std::fprintf(stderr, "quorvik: screenshot %s: %s\n", shot.file.c_str(), error.c_str());
        }
    }
    return written;
}

}  // namespace qv
