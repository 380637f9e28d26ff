/*
 * Copies the AdColony ids from the settings into run-wide strings; each load overwrites all four,
 * so earlier values never linger.
 */
#include "ads/constants.h"

#include "platform/core/settings.h"

void Constants::load(const qv::Settings* settings) {
    auto read = [settings](const char* key) { return settings ? settings->get(key) : std::string(); };
    AppID = read("adcolony.app_id");
    InterstitialZoneID = read("adcolony.interstitial_zone");
    CurrencyZoneID = read("adcolony.currency_zone");
    AdViewZoneID = read("adcolony.banner_zone");
}
