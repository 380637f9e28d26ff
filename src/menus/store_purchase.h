// Buying one power-up: 500 coins off the stored balance and one more in the stored stock.
#pragma once

#include <cstdint>
#include <string_view>

namespace qv {
class Prefs;
}

/// The price of every power-up, in coins.
inline constexpr int32_t kPowerUpPrice = 500;

/// How a purchase ended.
enum class PurchaseResult {
    Bought,       // the balance went down by the price and the stock up by one
    TooFewCoins,  // the stored balance is under the price; nothing changed
    Refused,      // a stored value is unreadable, the stock is full or the save refused: nothing changed
};

/// Buys one power-up counted under `stock_key`, judged on the stored "Total_cash" and stock of
/// this moment. Both values change together or not at all, also when the process dies midway.
PurchaseResult buy_power(qv::Prefs& prefs, std::string_view stock_key);
