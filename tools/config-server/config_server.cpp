/*
 * Answers HTTP requests from a table of paths, each with a status and a body, and logs every
 * request it handles along with its form fields. ConfigAnswers::read fills the table from text
 * before the server takes it over; handlers then only read it, while a mutex guards their shared
 * log. Constructing the server binds the port, serve runs the accept loop on the calling thread,
 * start runs it on a thread of its own, and stop ends it.
 */
#include "config_server.h"

#include <httplib.h>

#include <mutex>
#include <sstream>
#include <thread>

namespace quorvik::tools {

namespace {

// Strips "\r" too, since getline leaves it on lines ending in CRLF. For an all-blank string the
// first erase removes everything, and npos + 1 then wraps to 0.
std::string trim(std::string s) {
    const char* ws = " \t\r";
    s.erase(0, s.find_first_not_of(ws));
    s.erase(s.find_last_not_of(ws) + 1);
    return s;
}

const std::map<std::string, std::string>& resource_names() {
    static const std::map<std::string, std::string> names = {{"probe", "/android/jsads1.aspx"},
                                                             {"banner", "/sdk/banner.aspx"},
                                                             {"inter", "/sdk/inter.aspx"},
                                                             {"reward", "/sdk/reward.aspx"}};
    return names;
}

}  // namespace

// Stops at the first bad line, with the lines before it already applied. A later line for the same
// name replaces the earlier value.
bool ConfigAnswers::read(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        const std::string t = trim(line);
        if (t.empty() || t[0] == '#') continue;
        // Splits at the first "=", so "banner = a=b" gives the body "a=b". Without one, the name
        // stays empty and is refused below.
        const size_t eq = t.find('=');
        std::string name = eq == std::string::npos ? "" : trim(t.substr(0, eq));
        const std::string value = eq == std::string::npos ? "" : trim(t.substr(eq + 1));
        bool status = false;
        // ".status" is seven characters, so "banner.status" becomes "banner", while a bare
        // ".status" is refused as unknown.
        if (name.size() > 7 && name.ends_with(".status")) {
            status = true;
            name.resize(name.size() - 7);
        }
        auto it = resource_names().find(name);
        if (it == resource_names().end()) {
            error = "line " + std::to_string(n) + ": expected probe, banner, inter or reward, got \"" + t + "\"";
            return false;
        }
        if (status) {
            try {
                // The right side is evaluated first, so a value that makes stoi throw adds no
                // entry.
                by_path[it->second].status = std::stoi(value);
            } catch (...) {
                error = "line " + std::to_string(n) + ": a status is a number";
                return false;
            }
        } else {
            by_path[it->second].body = value;
        }
    }
    return true;
}

// Keeps the fields in order, duplicates included. Splitting comes before decoding, so "a=1%262"
// yields "1&2" and not two fields.
std::vector<std::pair<std::string, std::string>> parse_form(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(body);
    std::string pair;
    while (std::getline(in, pair, '&')) {
        const size_t eq = pair.find('=');
        const std::string name = pair.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : pair.substr(eq + 1);
        out.emplace_back(httplib::detail::decode_url(name, true), httplib::detail::decode_url(value, true));
    }
    return out;
}

struct ConfigServer::Impl {
    httplib::Server server;
    ConfigAnswers answers;
    // Held by reference, so the stream must outlive the server.
    std::ostream& log;
    std::mutex log_mutex;
    std::thread thread;
    int port = 0;
    Impl(ConfigAnswers a, std::ostream& l) : answers(std::move(a)), log(l) {}
};

ConfigServer::ConfigServer(ConfigAnswers answers, std::ostream& log, const std::string& host, int port)
    : impl_(std::make_unique<Impl>(std::move(answers), log)) {
    Impl& m = *impl_;
    auto handler = [&m](const httplib::Request& req, httplib::Response& res) {
        const auto it = m.answers.by_path.find(req.path);
        std::ostringstream line;
        line << req.method << ' ' << req.path;
        for (const auto& [name, value] : parse_form(req.body)) line << ' ' << name << "=\"" << value << '"';
        if (it == m.answers.by_path.end()) {
            res.status = 404;
        } else {
            res.status = it->second.status;
            res.set_content(it->second.body, "text/plain");
        }
        line << " -> " << res.status;
        std::lock_guard lock(m.log_mutex);
        m.log << line.str() << std::endl;
    };
    // One request per connection: stopping never waits for an idle keep-alive to time out.
    m.server.set_keep_alive_max_count(1);
    m.server.Get(R"(/.*)", handler);
    m.server.Post(R"(/.*)", handler);
    // Port 0 takes a free port and stores its number; −1 marks a failed bind.
    m.port = port == 0 ? m.server.bind_to_any_port(host) : (m.server.bind_to_port(host, port) ? port : -1);
}

ConfigServer::~ConfigServer() { stop(); }

int ConfigServer::port() const { return impl_->port; }

void ConfigServer::serve() { impl_->server.listen_after_bind(); }

void ConfigServer::start() {
    // Waits for the accept loop, so the server is running when start returns.
    impl_->thread = std::thread([this] { serve(); });
    while (!impl_->server.is_running()) std::this_thread::yield();
}

void ConfigServer::stop() {
    impl_->server.stop();
    // The check allows for serve used without start, and for the destructor's second stop.
    if (impl_->thread.joinable()) impl_->thread.join();
}

}  // namespace quorvik::tools
