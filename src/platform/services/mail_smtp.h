// Sending one mail over SMTP with libcurl: the account and server from the settings, TLS required
// unless the server is on this machine and the settings say otherwise, and a bounded wait.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/mail_outbox.h"

namespace qv {

class Settings;

/// How the connection is protected.
enum class MailSecurity {
    StartTls,  // a plain connection upgraded to TLS before anything else is said (port 587, 25)
    Tls,       // TLS from the first byte (port 465)
    None,      // plain text: only for a server on this machine (a local test server)
};

/// The account and server mail goes through; the settings section [mail].
struct MailSettings {
    std::string address;   // the support mailbox: sender and recipient of the feedback
    std::string user;      // the login; empty: the address
    std::string password;  // never logged, shown or stored
    std::string host;
    int port = 587;
    MailSecurity security = MailSecurity::StartTls;
    std::string ca_file;  // certificates to trust besides the system's; empty: the system's only
    long timeout_ms = 30000;

    /// Reads [mail] (mail.host, mail.port, ...); unknown security words fall back to "starttls".
    static MailSettings from(const Settings& settings);
};

/// How a send ended.
struct MailResult {
    bool sent = false;
    std::string error;  // why not; never holds the password
};

/// The whole message as it goes over the wire: headers, a blank line and the body in Base64.
std::string compose_mail(const MailMessage& message, std::string_view message_id, std::string_view date);
/// Why `settings` cannot send `message` (empty: they can): a missing server, an address that
/// cannot stand in a header, or plain text to a server elsewhere.
std::string mail_refusal(const MailSettings& settings, const MailMessage& message);

/// Sets the mail library up for the process; the mail service calls it on the main thread, before
/// its worker sends anything (libcurl's global set-up must not race another thread's).
void prepare_smtp();

/// Sends `message` and waits for the server's answer, at most the time-out; `cancel` ends the wait
/// early. Blocks: call it off the main thread.
MailResult send_smtp(const MailSettings& settings, const OutboxMail& mail, const std::atomic<bool>& cancel);

}  // namespace qv
