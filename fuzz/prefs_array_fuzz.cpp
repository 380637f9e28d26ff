// Fuzz target: stored boolean and integer arrays, as the save holds them (Base64 text), both the
// raw text and the Base64 of the input bytes, so that every layout of the decoded bytes is reached.
#include "platform/core/log.h"
#include "platform/store/prefs.h"
#include "state/base64.h"
#include "state/prefs_codec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qv::log::set_console_level("off");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto prefs = qv::Prefs::in_memory();
    const std::vector<uint8_t> bytes(data, data + size);
    for (const std::string& text : {std::string(reinterpret_cast<const char*>(data), size), base64::encode(bytes)}) {
        prefs->set_string("k", text);
        const std::vector<bool> flags = PrefsCodec::LoadBoolArray(*prefs, "k");
        const std::vector<int32_t> numbers = PrefsCodec::LoadIntArray(*prefs, "k");
        // What was read is stored and read back the same.
        if (!flags.empty()) {
            PrefsCodec::StoreBoolArray(*prefs, "b", flags);
            if (PrefsCodec::LoadBoolArray(*prefs, "b") != flags) __builtin_trap();
        }
        if (!numbers.empty()) {
            PrefsCodec::StoreIntArray(*prefs, "i", numbers);
            if (PrefsCodec::LoadIntArray(*prefs, "i") != numbers) __builtin_trap();
        }
    }
    return 0;
}
