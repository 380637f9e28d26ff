// The two OpenSSL functions the game calls (the device id's SHA-256), passed on to libcrypto.so.3
// once loaded (on_demand.h). Hidden: the executable exports its symbols, but not these.
#include <cstddef>
#include <cstdio>

// The C library's own names stay as they are: only OpenSSL's are hidden.
#pragma GCC visibility push(hidden)
#include <openssl/evp.h>
#pragma GCC visibility pop

#include "app/on_demand/on_demand.h"

namespace {

constexpr const char* kCrypto = "libcrypto.so.3";

}  // namespace

extern "C" {

const EVP_MD* EVP_sha256(void) {
    static const auto real_fn = quorvik::on_demand::function<const EVP_MD* (*)()>(kCrypto, "EVP_sha256");
    return real_fn ? real_fn() : nullptr;
}

int EVP_Digest(const void* data, size_t count, unsigned char* md, unsigned int* size, const EVP_MD* type,
               ENGINE* impl) {
    using Digest = int (*)(const void*, size_t, unsigned char*, unsigned int*, const EVP_MD*, ENGINE*);
    static const auto real_fn = quorvik::on_demand::function<Digest>(kCrypto, "EVP_Digest");
    return real_fn && type ? real_fn(data, count, md, size, type, impl) : 0;
}

}  // extern "C"
