#include "platform/net/web_requests.h"

#include <curl/curl.h>

#include <map>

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
    std::string body;
    FormFields fields;  // a POST's form, encoded when it goes out
    std::string form;   // the POST body; curl reads it in place, so it lives as long as the transfer
    bool post = false;
    bool too_large = false;
    WebCallback done;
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

struct WebRequests::Impl {
    CURLM* multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> running;
    // Asked for since the last pump. They go out at the next one, so a run that never steps a
    // frame never sets curl up (nor loads it: the executable loads libcurl at its first call).
    std::vector<std::pair<std::string, std::unique_ptr<Transfer>>> waiting;

    void ask(const std::string& url, std::unique_ptr<Transfer> t) {
        static bool loading = false;
        if (loader.start && !loading) {
            loading = true;
            loader.start();
        }
        waiting.emplace_back(url, std::move(t));
    }

    void start_waiting() {
        if (waiting.empty() || (loader.loaded && !loader.loaded())) return;
        std::vector<std::pair<std::string, std::unique_ptr<Transfer>>> now;
        now.swap(waiting);
        for (auto& [url, t] : now) start(url, std::move(t));
    }

    void start(const std::string& url, std::unique_ptr<Transfer> t) {
        // Made with the first request, not at start: a run that asks for nothing never sets curl up.
        if (!multi) {
            init_curl_once();
            multi = curl_multi_init();
        }
        CURL* easy = multi ? curl_easy_init() : nullptr;
        if (!easy) {
            WebResponse r;
            r.error = "cannot start a request";
            if (t->done) t->done(r);
            return;
        }
        t->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, on_data);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        if (t->post) {
            t->form = encode_form(t->fields);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->form.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t->form.size()));
        }
        curl_multi_add_handle(multi, easy);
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
        if (t->too_large)
            r.error = "the answer is larger than 64 KiB";
        else if (code != CURLE_OK)
            r.error = curl_easy_strerror(code);
        r.body = std::move(t->body);
        if (t->done) t->done(r);
    }

    void collect() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left))
            if (msg->msg == CURLMSG_DONE) finish(msg->easy_handle, msg->data.result);
    }
};

WebRequests::WebRequests() : impl_(std::make_unique<Impl>()) {}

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
    t->done = std::move(done);
    impl_->ask(url, std::move(t));
}

void WebRequests::post_form(const std::string& url, const FormFields& fields, WebCallback done) {
    auto t = std::make_unique<Transfer>();
    t->done = std::move(done);
    t->fields = fields;
    t->post = true;
    impl_->ask(url, std::move(t));
}

int WebRequests::pending() const { return static_cast<int>(impl_->running.size() + impl_->waiting.size()); }

void WebRequests::abort_all() {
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
    std::vector<std::pair<std::string, std::unique_ptr<Transfer>>> waiting;
    waiting.swap(impl_->waiting);
    for (auto& [url, t] : waiting) {
        WebResponse r;
        r.error = "aborted";
        if (t->done) t->done(r);
    }
}

void WebRequests::pump(World&) {
    impl_->start_waiting();
    if (impl_->running.empty()) return;
    int still = 0;
    curl_multi_perform(impl_->multi, &still);
    impl_->collect();
}

void WebRequests::wait(int ms) {
    impl_->start_waiting();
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
