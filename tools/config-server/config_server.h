// A local stand-in for the maker's ad configuration server: the four resources of its wire
// format, answers taken from a small file or the command line, every request logged with its
// form fields in the order they came. A development and test tool, not part of the game.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace quorvik::tools {

/// What the server answers, per resource: a body and a status.
struct ConfigAnswers {
    struct Answer {
        std::string body;
        int status = 200;
    };
    std::map<std::string, Answer> by_path = {
        {"/android/jsads1.aspx", {"ok", 200}},
        {"/sdk/banner.aspx", {"4#3", 200}},
        {"/sdk/inter.aspx", {"3#4~1", 200}},
        {"/sdk/reward.aspx", {"4#3", 200}},
    };

    /// Reads "banner = 4#3", "inter.status = 500" ... lines (names: probe, banner, inter, reward;
    /// "#" starts a comment only at the start of a line). False with `error` naming the line.
    bool read(const std::string& text, std::string& error);
};

/// The form of a request body, fields in the order sent, percent-decoded.
std::vector<std::pair<std::string, std::string>> parse_form(const std::string& body);

/// A running server on a loopback port of its own.
class ConfigServer {
public:
    /// Binds `host`:`port` (0: any free port); every request is written to `log` as one line.
    ConfigServer(ConfigAnswers answers, std::ostream& log, const std::string& host = "127.0.0.1", int port = 0);
    ~ConfigServer();
    int port() const;
    /// Serves on this thread until stop().
    void serve();
    /// Serves on a thread of its own; returns once it accepts connections.
    void start();
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace quorvik::tools
