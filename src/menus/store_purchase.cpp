#include "menus/store_purchase.h"

#include <limits>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/store/prefs.h"

namespace {

constexpr const char* kCoinKey = "Total_cash";

// The stored integer, 0 for an absent key (the store's own default), or nothing when the key
// holds a float or a string: such a value is not the game's, and overwriting it would lose it.
std::optional<int32_t> stored_int(const qv::Prefs& prefs, std::string_view key) {
    if (!prefs.has_key(key)) return 0;
    constexpr int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    const int32_t a = prefs.get_int(key, lo), b = prefs.get_int(key, hi);
    if (a == lo && b == hi) return std::nullopt;
    return a;
}

// One batch: a death midway leaves the coins and the stock both as they were, or both changed.
bool write_purchase(qv::Prefs& prefs, std::string_view stock_key, int32_t coins, int32_t stock) {
    qv::Prefs::Batch batch(prefs);
    prefs.set_int(kCoinKey, coins);
    prefs.set_int(stock_key, stock);
    return batch.commit();
}

}  // namespace

PurchaseResult buy_power(qv::Prefs& prefs, std::string_view stock_key) {
    const std::optional<int32_t> coins = stored_int(prefs, kCoinKey);
    const std::optional<int32_t> stock = stored_int(prefs, stock_key);
    if (!coins || !stock) {
        qv::log::error("store: \"{}\" holds a value that is not a whole number; nothing bought",
                       coins ? std::string(stock_key) : std::string(kCoinKey));
        return PurchaseResult::Refused;
    }
    if (*coins < kPowerUpPrice) return PurchaseResult::TooFewCoins;
    if (*stock == std::numeric_limits<int32_t>::max()) {
        qv::log::error("store: \"{}\" cannot count any higher; nothing bought", stock_key);
        return PurchaseResult::Refused;
    }
    if (!write_purchase(prefs, stock_key, *coins - kPowerUpPrice, *stock + 1)) {
        qv::log::error("store: the save refused the purchase of \"{}\"; nothing bought", stock_key);
        return PurchaseResult::Refused;
    }
    return PurchaseResult::Bought;
}
