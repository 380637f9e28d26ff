// Fuzz target: any bytes as the whole HTTP answer of the configuration server (status line,
// headers and body), sent over loopback to the game's own web requests, whose body is then read
// as each format reads it.
#include "ads/ad_config_answer.h"
#include "platform/core/log.h"
#include "platform/net/web_requests.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

int listener = -1;
int port = 0;

constexpr std::string_view kForm = "id=fuzz";  // the request's body, last of what curl sends

// Takes what curl has sent so far; once the whole request is in, sends the answer and ends it.
// Both sides run on this one thread, so the server never blocks.
bool serve_step(int client, std::string& request, const uint8_t* data, size_t size) {
    char piece[4096];
    const ssize_t n = read(client, piece, sizeof piece);
    if (n > 0) request.append(piece, static_cast<size_t>(n));
    if (!request.ends_with(kForm)) return false;
    fcntl(client, F_SETFL, 0);  // the answer goes out whole
    for (size_t sent = 0; sent < size;) {
        const ssize_t w = write(client, data + sent, size - sent);
        if (w <= 0) break;
        sent += static_cast<size_t>(w);
    }
    shutdown(client, SHUT_WR);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qv::log::set_console_level("off");
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    listen(listener, 8);
    fcntl(listener, F_SETFL, O_NONBLOCK);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qv::WebLimits limits;
    limits.total_ms = 1000;
    qv::WebRequests web(limits);
    std::optional<qv::WebResponse> answer;
    web.post_form("http://127.0.0.1:" + std::to_string(port) + "/sdk/inter.aspx", {{"id", "fuzz"}},
                  [&](const qv::WebResponse& r) { answer = r; });
    int client = -1;
    bool answered = false;
    std::string request;
    for (int i = 0; i < 5000 && !answer; ++i) {
        web.wait(answered ? 1 : 0);
        if (client < 0 && (client = accept(listener, nullptr, nullptr)) >= 0) fcntl(client, F_SETFL, O_NONBLOCK);
        if (client >= 0 && !answered) answered = serve_step(client, request, data, size);
    }
    if (client >= 0) close(client);
    if (!answer) __builtin_trap();  // every request ends
    if (answer->body.size() > qv::WebRequests::kMaxBody) __builtin_trap();
    std::vector<int32_t> list;
    int32_t mode = 1;
    read_codes(answer->body, list);
    read_interstitial_answer(answer->body, list, mode);
    (void)answer->describe();
    return 0;
}
