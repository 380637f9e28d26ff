#include "platform/net/web_requests.h"

#include <curl/curl.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/settings.h"

namespace qv {

namespace {

WebRequests::Loader loader;  // how libcurl comes to be loaded; the default: it is linked

// curl's global set-up is process-wide and not thread-safe; do it once, before the first handle.
void init_curl_once() {
    static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
    (void)done;
}

struct Transfer {
    CURL* easy = nullptr;
    std::string method;  // for the log: "GET" or "POST"
    std::string url;
    std::string body;
    FormFields fields;  // a POST's form, encoded when it goes out (encoding is curl's: not before)
    std::string form;   // the POST body; curl reads it in place, so it lives as long as the transfer
    bool is_post = false;
    bool too_large = false;
    WebCallback done;
    char curl_error[CURL_ERROR_SIZE] = {};  // curl's own account of a failure, with its numbers
};

size_t on_data(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > WebRequests::kMaxBody) {
        t->too_large = true;
        return 0;  // makes curl stop the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

}  // namespace

// One line for each request that brought no usable answer; a working one says nothing.
void log_outcome(const Transfer& t, const WebResponse& r) {
    if (r.ok()) return;
    log::info("web: {} {} failed: {}", t.method, t.url, r.describe());
}

struct WebRequests::Impl {
    CURLM* multi = nullptr;
    WebLimits limits;
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    // Asked for since the last pump. They go out at the next one, so a run that never steps a
    // frame never sets curl up (nor loads it: the executable loads libcurl at its first call).
    std::vector<std::unique_ptr<Transfer>> waiting;
    // Requests that could not start; their callbacks run at the next pump, like any other.
    std::vector<std::pair<std::unique_ptr<Transfer>, WebResponse>> unstarted;

    void ask(std::unique_ptr<Transfer> t) {
        static bool loading = false;
        if (loader.start && !loading) {
            loading = true;
            loader.start();
        }
        waiting.push_back(std::move(t));
    }

    void start_waiting() {
        if (waiting.empty() || (loader.loaded && !loader.loaded())) return;
        std::vector<std::unique_ptr<Transfer>> now;
        now.swap(waiting);
        for (auto& t : now) start(std::move(t));
    }

    void refuse(std::unique_ptr<Transfer> t, std::string why) {
        WebResponse r;
        r.error = std::move(why);
        unstarted.emplace_back(std::move(t), std::move(r));
    }

    // Every option is set before the handle joins the multi handle, which may start it at once.
    void start(std::unique_ptr<Transfer> t) {
        // Made with the first request, not at start: a run that asks for nothing never sets curl up.
        if (!multi) {
            init_curl_once();
            multi = curl_multi_init();
        }
        CURL* easy = multi ? curl_easy_init() : nullptr;
        if (!easy) return refuse(std::move(t), "cannot start a request");
        t->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_data);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->curl_error);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits.connect_ms);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits.total_ms);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.slow_bytes_per_second);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.slow_seconds);
        if (t->is_post) {
            t->form = encode_form(t->fields);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->form.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->form.size()));
        }
        if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
            curl_easy_cleanup(easy);
            t->easy = nullptr;
            return refuse(std::move(t), "cannot start a request");
        }
        running.emplace(easy, std::move(t));
    }

    void finish(CURL* easy, CURLcode code) {
        auto it = running.find(easy);
        if (it == running.end()) return;
        std::unique_ptr<Transfer> t = std::move(it->second);
        running.erase(it);
        curl_multi_remove_handle(multi, easy);
        WebResponse r;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        curl_easy_cleanup(easy);
        const std::string said = t->curl_error[0] ? t->curl_error : curl_easy_strerror(code);
        if (t->too_large) {
            r.error = "the answer is larger than 64 KiB";
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            r.timed_out = true;
            r.error = "timed out: " + said;
        } else if (code != CURLE_OK) {
            r.error = said;
        }
        r.body = std::move(t->body);
        log_outcome(*t, r);
        if (t->done) t->done(r);
    }

    void report_unstarted() {
        // Taken out first: a callback may start another request, which waits for the next pump.
        auto failed = std::move(unstarted);
        unstarted.clear();
        for (auto& [t, r] : failed) {
            log_outcome(*t, r);
            if (t->done) t->done(r);
        }
    }

    void collect() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left))
            if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
    }
};

std::string WebResponse::describe() const {
    std::string out = error.empty() ? std::string() : error + "; ";
    if (status) out += "status " + std::to_string(status) + ", ";
    return out + std::to_string(body.size()) + (body.size() == 1 ? " byte" : " bytes");
}

WebLimits web_limits_from(const Settings& settings) {
    WebLimits limits;
    // Whole milliseconds from 1 ms to a minute; anything else keeps the default.
    auto millis = [&](const char* key, long& out) {
        const double seconds = settings.get_number(key, -1);
        if (seconds > 0 && seconds <= 60) out = std::max(1L, static_cast<long>(seconds * 1000));
    };
    millis("net.connect_timeout", limits.connect_ms);
    millis("net.total_timeout", limits.total_ms);
    const int64_t bytes = settings.get_int("net.slow_bytes_per_second", -1);
    if (bytes >= 0 && bytes <= 1'000'000) limits.slow_bytes_per_second = static_cast<long>(bytes);
    const int64_t slow = settings.get_int("net.slow_seconds", -1);
    if (slow >= 1 && slow <= 60) limits.slow_seconds = static_cast<long>(slow);
    return limits;
}

WebRequests::WebRequests(WebLimits limits) : impl_(std::make_unique<Impl>()) {
    impl_->limits = limits;
}

WebRequests::~WebRequests() {
    // No callback at exit: the game is going away and nothing may run against it.
    for (auto& [easy, t] : impl_->running) {
        curl_multi_remove_handle(impl_->multi, easy);
        curl_easy_cleanup(easy);
    }
    impl_->running.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

void WebRequests::get(const std::string& url, WebCallback done) {
    auto t = std::make_unique<Transfer>();
    t->method = "GET";
    t->url = url;
    t->done = std::move(done);
    impl_->ask(std::move(t));
}

void WebRequests::post_form(const std::string& url, const FormFields& fields, WebCallback done) {
    auto t = std::make_unique<Transfer>();
    t->method = "POST";
    t->url = url;
    t->is_post = true;
    t->fields = fields;
    t->done = std::move(done);
    impl_->ask(std::move(t));
}

int WebRequests::pending() const {
    return static_cast<int>(impl_->running.size() + impl_->waiting.size() + impl_->unstarted.size());
}

const WebLimits& WebRequests::limits() const { return impl_->limits; }

void WebRequests::abort_all() {
    impl_->report_unstarted();
    std::vector<CURL*> handles;
    for (auto& [easy, t] : impl_->running) handles.push_back(easy);
    for (CURL* easy : handles) {
        auto it = impl_->running.find(easy);
        std::unique_ptr<Transfer> t = std::move(it->second);
        impl_->running.erase(it);
        curl_multi_remove_handle(impl_->multi, easy);
        curl_easy_cleanup(easy);
        WebResponse r;
        r.error = "aborted";
        if (t->done) t->done(r);
    }
    std::vector<std::unique_ptr<Transfer>> waiting;
    waiting.swap(impl_->waiting);
    for (auto& t : waiting) {
        WebResponse r;
        r.error = "aborted";
        if (t->done) t->done(r);
    }
}

void WebRequests::pump(World&) {
    impl_->start_waiting();
    impl_->report_unstarted();
    if (impl_->running.empty()) return;
    int still = 0;
    curl_multi_perform(impl_->multi, &still);
    impl_->collect();
}

void WebRequests::wait(int ms) {
    impl_->start_waiting();
    impl_->report_unstarted();
    if (impl_->running.empty()) return;
    int events = 0;
    curl_multi_poll(impl_->multi, nullptr, 0, ms, &events);
    int still = 0;
    curl_multi_perform(impl_->multi, &still);
    impl_->collect();
}

void WebRequests::set_loader(Loader l) {
    loader = l;
}

std::string WebRequests::encode_form(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        for (const std::string* part : {&name, &value}) {
            char* escaped = curl_easy_escape(nullptr, part->c_str(), static_cast<int>(part->size()));
            out += escaped ? escaped : "";
            curl_free(escaped);
            if (part == &name) out += '=';
        }
    }
    return out;
}

}  // namespace qv
