// A real SMTP server on 127.0.0.1 for the tests that send mail (Debian's python3-aiosmtpd behind
// tests/support/mail_server.py), with the mails it took, and a certificate for its STARTTLS.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quorvik::test {

/// One mail the server took.
struct ReceivedMail {
    std::string mail_from;
    std::vector<std::string> rcpt_tos;
    std::string headers;  // as sent, CRLF-separated
    std::string body;     // decoded from its transfer encoding
    std::optional<std::string> login;
};

/// The server runs from construction to destruction; `port()` is 0 when it could not start.
class MailServer {
  public:
    /// `mode`: "smtp", "garbage" or "silent"; `args` as mail_server.py takes them after it.
    MailServer(const std::filesystem::path& dir, const std::string& mode, std::vector<std::string> args = {});
    ~MailServer();
    MailServer(const MailServer&) = delete;
    MailServer& operator=(const MailServer&) = delete;

    int port() const { return port_; }
    /// Every mail taken so far, in order.
    std::vector<ReceivedMail> mails() const;

  private:
    std::filesystem::path out_;
    pid_t pid_ = -1;
    int port_ = 0;
};

/// A self-signed certificate for 127.0.0.1 and its key, made with openssl in `dir`; false if not.
bool make_test_certificate(const std::filesystem::path& dir, std::filesystem::path& cert,
                           std::filesystem::path& key);

/// A port on 127.0.0.1 that nothing listens on (bound, then closed again).
int closed_port();

}  // namespace quorvik::test
