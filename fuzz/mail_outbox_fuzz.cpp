// Fuzz target: any file the mail service may find beside the save, read as its outbox.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/mail_outbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<qv::OutboxMail> mails;
    std::string error;
    if (!qv::parse_outbox(text, mails, error)) return 0;
    if (mails.size() > qv::kOutboxMaxMails) __builtin_trap();
    for (const auto& m : mails)  // nothing read back may end a header or start another
        if (!qv::header_safe(m.message.from) || !qv::header_safe(m.message.to) ||
            !qv::header_safe(m.message.subject))
            __builtin_trap();
    std::vector<qv::OutboxMail> again;
    if (!qv::parse_outbox(qv::outbox_text(mails), again, error) || again.size() != mails.size())
        __builtin_trap();
    for (size_t i = 0; i < mails.size(); ++i)
        if (again[i].id != mails[i].id || again[i].message.body != mails[i].message.body) __builtin_trap();
    return 0;
}
