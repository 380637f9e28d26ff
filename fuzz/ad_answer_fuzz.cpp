// Fuzz target: any body the configuration server may send, read as each format reads it.
#include "ads/ad_config_answer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    std::vector<int32_t> list;
    read_codes(body, list);
    keep_supported(list, {3, 4});
    for (int32_t code : list)
        if (code != 3 && code != 4) __builtin_trap();  // the filter let an unsupported code through
    std::vector<int32_t> inter;
    int32_t mode = 1;
    read_interstitial_answer(body, inter, mode);
    return 0;
}
