/*
 * Runs a Python mail server as a child process and reads back the mails it leaves as JSON files in
 * a folder. The constructor gives the child a pipe as its stdout and blocks until one line arrives
 * or the pipe closes; that line carries the port. mails() goes through the folder alone and
 * rereads it on each call, and the destructor stops the child and waits for it. The same spawn
 * helper runs openssl for the certificate.
 */
#include "support/mail_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

extern char** environ;

namespace quorvik::test {
namespace {

namespace fs = std::filesystem;

// Debian's own interpreter first: that is where python3-aiosmtpd installs.
std::string python() {
    // The bare name is looked up on PATH by posix_spawnp.
    return fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// `stdout_fd` < 0: the child's output goes nowhere (its errors still show).
pid_t spawn(const std::vector<std::string>& argv, int stdout_fd, bool quiet = false) {
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end in a null pointer. The other entries borrow the strings of
    // `argv`, which outlives the call.
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdout_fd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdout_fd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (quiet) posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    // The result is an error number, not -1 with errno. A program that cannot be run may also show
    // up as a child exiting with status 127, so a valid pid alone does not prove that it started.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

std::string decode_base64(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    int bits = 0, acc = 0;
    for (char c : text) {
        const int v = value(c);
        // Line breaks and '=' padding carry no bits and are skipped; fewer than 8 bits left at the
        // end are dropped.
        if (v < 0) continue;
        acc = (acc << 6) | v;
        bits += 6;
        // Each character adds 6 bits, and a byte leaves as soon as 8 are there. For "TW", 19 and
        // 22 make 1238 in 12 bits; shifted right by 4 that is 77, 'M', with 4 bits kept for the
        // next byte.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return out;
}

ReceivedMail read_mail(const fs::path& file) {
    std::ifstream in(file);
    const auto j = nlohmann::json::parse(in);
    ReceivedMail m;
    m.mail_from = j["mail_from"];
    for (const auto& r : j["rcpt_tos"]) m.rcpt_tos.push_back(r);
    if (j["login"].is_string()) m.login = j["login"];
    const std::string content = j["content"];
    size_t split = content.find("\r\n\r\n");
    size_t gap = 4;
    // Falls back to bare newlines, where the blank line is 2 characters wide instead of 4. With
    // neither separator the whole content counts as headers and the body is empty.
    if (split == std::string::npos) split = content.find("\n\n"), gap = 2;
    m.headers = content.substr(0, split);
    const std::string body = split == std::string::npos ? "" : content.substr(split + gap);
    // The header is matched exactly, case and spacing included; a body in any other encoding is
    // kept as sent.
    m.body =
        m.headers.find("Content-Transfer-Encoding: base64") != std::string::npos ? decode_base64(body) : body;
    return m;
}

}  // namespace

MailServer::MailServer(const fs::path& dir, const std::string& mode, std::vector<std::string> args)
    : out_(dir) {
    fs::create_directories(out_);
    int fds[2];
    // Leaves pid_ at -1 and port_ at 0, so the destructor has nothing to stop.
    if (pipe(fds) != 0) return;
    std::vector<std::string> argv = {python(), (fs::path(QV_TEST_SUPPORT_DIR) / "mail_server.py").string(),
                                     out_.string(), mode};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = spawn(argv, fds[1]);
    // The parent must drop its write end, or the read below would never see the end of the pipe
    // when the child dies, and would block for good.
    close(fds[1]);
    // The server says its port once it listens; a server that cannot start closes the pipe instead.
    std::string line;
    // Reading byte by byte stops right at the newline; a failed spawn skips the loop.
    char c;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') line += c;
    close(fds[0]);
    // "PORT 2525" gives 2525; any other line, or none, leaves port_ at 0.
    if (line.rfind("PORT ", 0) == 0) port_ = std::stoi(line.substr(5));
}

MailServer::~MailServer() {
    // Needed before kill: a pid of -1 would signal every process this user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Reaps the child, so it is gone, not a zombie, when the destructor returns.
    waitpid(pid_, &status, 0);
}

std::vector<ReceivedMail> MailServer::mails() const {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(out_))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // Stems are compared as numbers, since as text "10" would sort before "2". Each .json file
    // here must therefore have a name that starts with a number.
    std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
        return std::stoi(a.stem().string()) < std::stoi(b.stem().string());
    });
    std::vector<ReceivedMail> out;
    for (const auto& f : files) out.push_back(read_mail(f));
    return out;
}

bool make_test_certificate(const fs::path& dir, fs::path& cert, fs::path& key) {
    cert = dir / "cert.pem";
    key = dir / "key.pem";
    // Both paths are already set for the caller, even when this fails. Success needs a normal exit
    // with status 0 and both files present.
    const pid_t pid = spawn(
        {"openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key.string(), "-out",
         cert.string(), "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"},
        -1, /*quiet=*/true);
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && fs::exists(cert) && fs::exists(key);
}

int closed_port() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = 0;
    // The port in `addr` is 0, which lets the system pick a free one; getsockname then reads back
    // which. If either call fails the result is 0.
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    close(fd);
    return port;
}

}  // namespace quorvik::test
