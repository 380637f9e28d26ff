// The ids AdColony issued for this game: the app and its three zones. They come from the [adcolony]
// settings; code never holds them.
#pragma once

#include <string>

namespace qv {
class Settings;
}

/// Run-wide AdColony ids, read once when the ad engine is made.
struct Constants {
    inline static std::string AppID;
    inline static std::string InterstitialZoneID;
    inline static std::string CurrencyZoneID;
    inline static std::string AdViewZoneID;

    /// Reads the four ids from `settings` (null: all empty, so AdColony answers nothing useful).
    static void load(const qv::Settings* settings);
};
