/*
 * Sends one mail through libcurl and reports how that ended. send_smtp first asks mail_refusal
 * whether the settings and addresses are usable, then composes the whole message in memory and
 * lets libcurl pull it through read_upload while check_cancel watches the caller's flag. The
 * message, the recipient list and the error buffer are lent to libcurl, so they must outlive the
 * transfer. Failures come back as text in the result, with the password masked.
 */
#include "platform/services/mail_smtp.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "platform/core/settings.h"

namespace qv {
namespace {

// Encodes three bytes into four characters at a time, with '=' for the bytes missing at the end:
// "Hi" is 0x48 0x69, so n is 0x486900 and the result is "SGk=" and a line end. Empty input gives
// empty output.
std::string base64_lines(std::string_view bytes) {
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out, line;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const auto at = [&](size_t k) {
            return k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u;
        };
        const uint32_t n = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
        line += kAlphabet[(n >> 18) & 63];
        line += kAlphabet[(n >> 12) & 63];
        line += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
        line += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
        // A line grows by four characters, so it reaches exactly 76 after 19 groups, or 57 input
        // bytes.
        if (line.size() >= 76) {
            out += line + "\r\n";
            line.clear();
        }
    }
    if (!line.empty()) out += line + "\r\n";
    return out;
}

bool plain_address(std::string_view a) {
    // One mailbox, nothing that would let it name a second one or end the header.
    return !a.empty() && header_safe(a) && a.find('@') != std::string_view::npos &&
           a.find_first_of("<>,;\" ") == std::string_view::npos;
}

// The host is pasted into the URL that send_smtp builds, so characters with a meaning there, such
// as '/', '@' and '?', are refused. The colon is let through for IPv6 addresses.
bool plain_host(std::string_view h) {
    return !h.empty() && h.size() <= 253 && std::all_of(h.begin(), h.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':';
    });
}

// An exact comparison without any lookup: other names or addresses of this machine count as
// remote, and mail_refusal then insists on TLS.
bool on_this_machine(std::string_view host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

// The part of the message libcurl has not fetched yet. It is only a view, so the composed text
// must stay in place until the transfer ends.
struct Upload {
    std::string_view rest;
};

// Called repeatedly by libcurl, each time handing over as much as fits the buffer. Once nothing is
// left it returns 0, which libcurl takes as the end of the message.
size_t read_upload(char* buffer, size_t size, size_t count, void* user) {
    auto* up = static_cast<Upload*>(user);
    const size_t n = std::min(size * count, up->rest.size());
    std::memcpy(buffer, up->rest.data(), n);
    up->rest.remove_prefix(n);
    return n;
}

// A non-zero return makes libcurl abort the transfer, so send_smtp reports a cancelled mail as not
// sent.
int check_cancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

std::string rfc5322_now() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    // The _r form fills our own struct; plain gmtime shares one buffer between threads.
    gmtime_r(&now, &utc);
    // Fixed English names, as the mail date format needs them whatever the process's locale.
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", kDays[utc.tm_wday], utc.tm_mday,
                  kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// The error text with the password taken out, should a server or a library ever echo it.
std::string redacted(std::string text, const std::string& password) {
    // An empty password would be found at every position, and the loop below would never end.
    if (password.empty()) return text;
    for (size_t at = text.find(password); at != std::string::npos; at = text.find(password, at))
        text.replace(at, password.size(), "***");
    return text;
}

}  // namespace

// Repeated calls do nothing, so send_smtp can call it as well without setting the library up
// twice.
void prepare_smtp() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

MailSettings MailSettings::from(const Settings& s) {
    MailSettings m;
    m.address = s.get("mail.address");
    m.user = s.get("mail.user");
    m.password = s.get("mail.password");
    m.host = s.get("mail.host");
    // Out-of-range ports are pulled to the nearest end: 0 becomes 1 and 70000 becomes 65535.
    m.port = static_cast<int>(std::clamp<int64_t>(s.get_int("mail.port", 587), 1, 65535));
    const std::string security = s.get("mail.security", "starttls");
    m.security = security == "tls"    ? MailSecurity::Tls
                 : security == "none" ? MailSecurity::None
                                      : MailSecurity::StartTls;
    m.ca_file = s.get("mail.ca_file");
    // Kept between 100 ms and one hour. The lower end matters: libcurl reads a time-out of 0 as no
    // limit at all.
    m.timeout_ms = static_cast<long>(std::clamp<int64_t>(s.get_int("mail.timeout_ms", 30000), 100, 3600000));
    return m;
}

// Puts the addresses and the subject into the headers unchanged, so mail_refusal has to accept the
// message first, as send_smtp sees to.
std::string compose_mail(const MailMessage& message, std::string_view message_id, std::string_view date) {
    std::string body;
    // Line ends as mail wants them, whatever the player's keyboard sent.
    for (size_t i = 0; i < message.body.size(); ++i) {
        const char c = message.body[i];
        // Dropping every carriage return and writing a pair for every newline makes "a\r\nb" and
        // "a\nb" come out alike, with no doubled returns.
        if (c == '\r') continue;
        if (c == '\n')
            body += "\r\n";
        else
            body += c;
    }
    // The size test comes first because compare would throw on a start position past the end. An
    // empty body becomes a single line end.
    if (body.size() < 2 || body.compare(body.size() - 2, 2, "\r\n") != 0) body += "\r\n";
    std::string out;
    out += "Date: " + std::string(date) + "\r\n";
    out += "From: <" + message.from + ">\r\n";
    out += "To: <" + message.to + ">\r\n";
    out += "Subject: " + message.subject + "\r\n";
    out += "Message-ID: <" + std::string(message_id) + "@quorvik.mail>\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: base64\r\n";
    out += "\r\n";
    out += base64_lines(body);
    return out;
}

// Checks run in order and the first failure is the one reported. Nothing is sent or looked up
// here.
std::string mail_refusal(const MailSettings& settings, const MailMessage& message) {
    if (!plain_host(settings.host)) return "no usable mail server in the settings (mail.host)";
    if (!plain_address(message.from) || !plain_address(message.to))
        return "the sender or recipient is not one plain address (mail.address)";
    if (!header_safe(message.subject)) return "the subject cannot stand in a header";
    if (settings.security == MailSecurity::None && !on_this_machine(settings.host))
        return "plain-text mail is only sent to a server on this machine; set mail.security to \"starttls\" "
               "or \"tls\"";
    return {};
}

MailResult send_smtp(const MailSettings& settings, const OutboxMail& mail, const std::atomic<bool>& cancel) {
    // Refused before any libcurl handle exists, so there is nothing to release on this path.
    if (std::string why = mail_refusal(settings, mail.message); !why.empty()) return {false, why};
    prepare_smtp();
    CURL* curl = curl_easy_init();
    if (!curl) return {false, "the mail library could not start"};
    const std::string text = compose_mail(mail.message, mail.id, rfc5322_now());
    Upload upload{text};
    const bool wrapped = settings.host.find(':') != std::string::npos;  // an IPv6 address
    const std::string url = std::string(settings.security == MailSecurity::Tls ? "smtps://" : "smtp://") +
                            (wrapped ? "[" + settings.host + "]" : settings.host) + ":" +
                            std::to_string(settings.port);
    const std::string from = "<" + mail.message.from + ">";
    // libcurl keeps a pointer to this list instead of copying it, so it is freed only after the
    // transfer.
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + mail.message.to + ">").c_str());
    char error[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // off the main thread: no signals for time-outs
    // CURLUSESSL_ALL makes the transfer fail when the server offers no TLS, instead of carrying on
    // in plain text.
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     settings.security == MailSecurity::None ? CURLUSESSL_NONE : CURLUSESSL_ALL);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 also requires the certificate to name the host we connect to.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.ca_file.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings.ca_file.c_str());
    // Without a password no login is set up, and the mail is offered to the server
    // unauthenticated.
    if (!settings.password.empty()) {
        const std::string& user = settings.user.empty() ? settings.address : settings.user;
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.password.c_str());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    // Together with the sender and recipient, this makes libcurl submit a mail whose content comes
    // from the read callback.
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, read_upload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, settings.timeout_ms);
    // Connecting gets at most ten seconds of the total: 30000 gives 10000, while 5000 stays 5000.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, std::min(settings.timeout_ms, 10000L));
    // Progress reporting is off by default, and check_cancel would then never be called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, check_cancel);
    // The option takes a plain pointer, hence the cast; check_cancel turns it back to const and
    // only reads it.
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&cancel));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);

    const CURLcode code = curl_easy_perform(curl);
    MailResult result;
    result.sent = code == CURLE_OK;
    // The general text for the code comes first, then the detail from the error buffer if libcurl
    // wrote one.
    if (!result.sent)
        result.error =
            redacted(std::string(curl_easy_strerror(code)) + (error[0] ? std::string(": ") + error : ""),
                     settings.password);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    return result;
}

}  // namespace qv
