// The mail outbox: every mail the game has been asked to send and has not yet sent, kept in one
// small JSON file beside the save so that a failed send is tried again at the next start:
//   {"mails": [{"id": "…", "from": "…", "to": "…", "subject": "…", "body": "…"}]}
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// One mail: its sender and recipient addresses, subject and plain-text body (UTF-8).
struct MailMessage {
    std::string from;
    std::string to;
    std::string subject;
    std::string body;
};

/// A mail waiting in the outbox, under an id of its own (also its Message-ID).
struct OutboxMail {
    std::string id;
    MailMessage message;
};

/// Bounds on the outbox and on what it holds.
inline constexpr size_t kOutboxMaxBytes = 1024 * 1024;
inline constexpr size_t kOutboxMaxMails = 50;
inline constexpr size_t kMailMaxBody = 16 * 1024;
inline constexpr size_t kMailMaxHeader = 320;

/// Reads the outbox file's text; false, with `error` naming the place and the rule, when it is not one.
bool parse_outbox(std::string_view text, std::vector<OutboxMail>& out, std::string& error);
/// The file text of `mails`.
std::string outbox_text(const std::vector<OutboxMail>& mails);
/// Whether `value` may stand in a mail header: short, and no line breaks or other control characters.
bool header_safe(std::string_view value);

}  // namespace qv
