/*
 * Turns the outbox's JSON text into checked mails and back; reading and writing the file is left
 * to the caller. parse_outbox takes the text through the size check, the JSON parse, the list
 * check and then each mail in turn, with text_field for type and length and header_safe for the
 * one-line fields. It is all or nothing: one bad entry empties the result and leaves a reason in
 * `error`. outbox_text writes the same five keys that the parser looks up, so the two must change
 * together.
 */
#include "platform/services/mail_outbox.h"

#include <nlohmann/json.hpp>

namespace qv {
namespace {

// Lengths count bytes, not characters, and a text of exactly `max` bytes passes. `out` is left
// alone on failure.
bool text_field(const nlohmann::json& mail, const char* name, size_t max, std::string& out) {
    const auto it = mail.find(name);
    if (it == mail.end() || !it->is_string() || it->get_ref<const std::string&>().size() > max) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

bool header_safe(std::string_view value) {
    if (value.size() > kMailMaxHeader) return false;
    // Read as unsigned so that UTF-8 bytes from 0x80 up pass instead of comparing as negative.
    for (unsigned char c : value)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

bool parse_outbox(std::string_view text, std::vector<OutboxMail>& out, std::string& error) {
    out.clear();
    const auto fail = [&](std::string why) {
        out.clear();
        error = std::move(why);
        return false;
    };
    if (text.size() > kOutboxMaxBytes) return fail("longer than an outbox may be");
    // With exceptions off, malformed text gives a discarded value, which the next line turns into
    // an ordinary refusal.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    const auto mails = j.find("mails");
    if (mails == j.end() || !mails->is_array()) return fail("\"mails\": expected a list");
    if (mails->size() > kOutboxMaxMails)
        return fail("\"mails\": more than " + std::to_string(kOutboxMaxMails));
    for (size_t i = 0; i < mails->size(); ++i) {
        const auto& m = (*mails)[i];
        OutboxMail mail;
        const bool ok = m.is_object() && text_field(m, "id", 64, mail.id) && !mail.id.empty() &&
                        text_field(m, "from", kMailMaxHeader, mail.message.from) &&
                        text_field(m, "to", kMailMaxHeader, mail.message.to) &&
                        text_field(m, "subject", kMailMaxHeader, mail.message.subject) &&
                        text_field(m, "body", kMailMaxBody, mail.message.body) && header_safe(mail.id) &&
                        header_safe(mail.message.from) && header_safe(mail.message.to) &&
                        header_safe(mail.message.subject);
        // The position is counted from one for the reader: index 2 is reported as "mail 3".
        if (!ok)
            return fail(
                "mail " + std::to_string(i + 1) +
                ": expected an \"id\", \"from\", \"to\", \"subject\" and \"body\", each a text within "
                "its bounds, the first four on one line");
        out.push_back(std::move(mail));
    }
    return true;
}

std::string outbox_text(const std::vector<OutboxMail>& mails) {
    nlohmann::ordered_json j;
    // Set up as an array first, so that no mails give [] and not null, which parse_outbox would
    // refuse.
    j["mails"] = nlohmann::ordered_json::array();
    for (const OutboxMail& m : mails)
        j["mails"].push_back({{"id", m.id},
                              {"from", m.message.from},
                              {"to", m.message.to},
                              {"subject", m.message.subject},
                              {"body", m.message.body}});
    // The player's text is kept as typed; bytes that are not UTF-8 are replaced rather than refused.
    return j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace qv
