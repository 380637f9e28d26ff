// quorvik-config-server: serves ad configuration answers on loopback for development and tests.
#include "config_server.h"

#include <CLI/CLI.hpp>

#include <fstream>
#include <iostream>
#include <sstream>

// Builds the answers in layers: the built-in ones, then those of the answers file, then bodies
// given on the command line, so the later layer wins. The server then runs on this thread until it
// is stopped or the process ends. Exit code 2 means the answers file was refused, 1 that the
// address could not be bound.
int main(int argc, char** argv) {
    CLI::App app{"A local ad configuration server for Quorvik's development and tests"};
    std::string host = "127.0.0.1", answers_file, banner, inter, reward;
    int port = 8765;
    app.add_option("--host", host, "Address to listen on (loopback by default)");
    app.add_option("--port", port, "Port to listen on (0: any free one, printed at start)");
    app.add_option("--answers", answers_file, "File of answers: lines such as \"banner = 4#3\", \"inter.status = 500\"")
        ->check(CLI::ExistingFile);
    app.add_option("--banner", banner, "Body answered to the banner request");
    app.add_option("--inter", inter, "Body answered to the interstitial request");
    app.add_option("--reward", reward, "Body answered to the rewarded-video request");
    CLI11_PARSE(app, argc, argv);

    quorvik::tools::ConfigAnswers answers;
    if (!answers_file.empty()) {
        std::ifstream in(answers_file);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!answers.read(text.str(), error)) {
            std::cerr << "quorvik-config-server: " << answers_file << ": " << error << '\n';
            return 2;
        }
    }
    // Only the body is replaced. With "inter.status = 500" in the file and --inter "3#4~1", the
    // reply has that body and still status 500.
    if (!banner.empty()) answers.by_path["/sdk/banner.aspx"].body = banner;
    if (!inter.empty()) answers.by_path["/sdk/inter.aspx"].body = inter;
    if (!reward.empty()) answers.by_path["/sdk/reward.aspx"].body = reward;

    quorvik::tools::ConfigServer server(answers, std::cout, host, port);
    if (server.port() <= 0) {
        std::cerr << "quorvik-config-server: cannot listen on " << host << ':' << port << '\n';
        return 1;
    }
    // Asks the server for the port, since `port` may be 0. std::endl flushes the line before
    // serve() blocks, so a script reading a pipe sees it.
    std::cout << "quorvik-config-server: listening on http://" << host << ':' << server.port() << std::endl;
    server.serve();
    return 0;
}
