// Web requests: GET, and POST of a URL-encoded form, on libcurl's multi interface. Transfers move
// on only when the frame pumps them, on the main thread, so no frame ever waits for the network
// and every completion runs between frames like any other game code.
#pragma once

#include "platform/core/system.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv {

/// How a request ended. `error` is empty when an answer came back (whatever its status).
struct WebResponse {
    long status = 0;         // the HTTP status, 0 when no answer came
    std::string body;        // the answer's text
    std::string error;       // why no usable answer came: refused, unreachable, timed out, too large, aborted
    bool timed_out = false;  // one of the time-outs of WebLimits ended it
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    /// "status 500, 12 bytes", "timed out: ...; 0 bytes": the outcome in one phrase, for logs.
    std::string describe() const;
};

/// How long a request may take. A server that hangs, trickles or never reads must not keep a
/// request (and whatever waits for it) pending for the whole run.
struct WebLimits {
    long connect_ms = 3000;        // to open the connection
    long total_ms = 8000;          // for the whole request, answer included
    long slow_bytes_per_second = 16;  // an answer slower than this ...
    long slow_seconds = 3;            // ... for this long is dropped
};

class Settings;

/// The limits from the settings net.connect_timeout, net.total_timeout (seconds),
/// net.slow_bytes_per_second and net.slow_seconds; a missing or unusable value keeps its default.
WebLimits web_limits_from(const Settings& settings);

/// Called once per request, from the frame's pump, on the main thread.
using WebCallback = std::function<void(const WebResponse&)>;

/// Form fields in the order they are sent.
using FormFields = std::vector<std::pair<std::string, std::string>>;

/// Installed by the app; step 1 of each frame moves every transfer on without waiting.
class WebRequests final : public System {
public:
    /// Answers larger than this are cut off and reported as an error: the game only ever asks for
    /// short texts, and a runaway answer must not grow without bound.
    static constexpr size_t kMaxBody = 64 * 1024;

    explicit WebRequests(WebLimits limits = {});
    /// Aborts whatever is still running; no callback runs after this.
    ~WebRequests() override;
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    /// Starts a GET of `url` (it goes out at the next pump). `done` runs from a later pump, never
    /// from inside this call, even when the request cannot start at all.
    void get(const std::string& url, WebCallback done);
    /// Starts a POST of `fields` as application/x-www-form-urlencoded, in the given order (it goes
    /// out at the next pump).
    void post_form(const std::string& url, const FormFields& fields, WebCallback done);
    /// Requests started and not yet completed (those that could not start included, until their
    /// callback has run).
    int pending() const;
    const WebLimits& limits() const;
    /// Drops every running request; their callbacks run now with the error "aborted".
    void abort_all();

    /// Frame step 1: moves transfers on and runs the callbacks of those that finished.
    void pump(World& world) override;
    /// Blocks up to `ms` for network activity, then pumps; for tools and tests, never the game.
    void wait(int ms);

    /// The form encoding: name=value pairs joined by '&', each percent-encoded.
    static std::string encode_form(const FormFields& fields);

    /// For an executable that loads libcurl itself, off the main thread: `start` is called once,
    /// at the first request; requests wait, holding up no frame, until `loaded` says so. Without
    /// one, libcurl is there from the start. Set before any request is made.
    struct Loader {
        void (*start)() = nullptr;
        bool (*loaded)() = nullptr;
    };
    static void set_loader(Loader loader);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv
