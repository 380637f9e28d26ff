// Fetching the three priority lists from the configuration server and initialising the networks
// they name.
#include <algorithm>
#include <string>
#include <string_view>

#include "ads/ad_config_answer.h"
#include "ads/ad_engine.h"
#include "ads/ads_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/net/web_requests.h"

namespace {

bool holds(const std::vector<int32_t>& list, int32_t code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

void initialize_vendor() {
    // Reached once for each format that names the vendor and again when the banner walk lands on
    // it, so InitializeAds can be called several times. Without a manager the step is skipped.
    if (AdsManager* vendor = AdsManager::instance.get()) vendor->InitializeAds();
}

// An answer that came back whole but reads as nothing is worth a line too: the server is not ours.
void note_unreadable(const char* path, const std::string& body, bool read_something) {
    // An empty body is passed over silently; only text that gave no usable value is logged, cut to
    // its first 40 bytes.
    if (read_something || body.empty()) return;
    qv::log::info("ads: the answer to {} is not a list of network codes ({} bytes: \"{}\")", path, body.size(),
                  body.substr(0, 40));
}

}  // namespace

qv::Routine AdEngine::TestUrl() {
    auto* web = world().find_service<qv::WebRequests>();
    if (url.empty() || !web) co_return;
    // The flag is shared with the callback, so an answer arriving after the routine has ended
    // still writes to live memory.
    auto done = std::make_shared<bool>(false);
    // The answer is not used: the probe only tells the server that a game started.
    web->get(url, [done](const qv::WebResponse&) { *done = true; });
    while (!*done) co_await qv::next_frame();
}

// The request is owned jointly by the response callback and the waiting routine, so either may end
// first. The callback captures no engine pointer and therefore needs no check that the engine
// still exists.
std::shared_ptr<AdEngine::ConfigRequest> AdEngine::post_config(const char* path) {
    auto request = std::make_shared<ConfigRequest>();
    auto* web = world().find_service<qv::WebRequests>();
    if (server.empty() || !web) {
        // No server to ask: the same as a fetch that failed.
        request->done = request->failed = true;
        return request;
    }
    const qv::FormFields form = {{"id", deviceId},      {"AppId", appid}, {"appver", versionName},
                                 {"osver", osVersion},  {"model", model}, {"appname", appname},
                                 {"language", language}};
    qv::log::debug("ads: configuration request {}", path);
    web->post_form(server + path, form, [request](const qv::WebResponse& response) {
        request->failed = !response.ok();
        request->body = response.body;
        // Set last, because the waiting routine reads failed and body as soon as it sees done. The
        // body is stored for a failed response as well, so readers test failed first.
        request->done = true;
    });
    return request;
}

void AdEngine::FetchBannerDetail() {
    start_routine("WaitForRequestBanner", WaitForRequestBanner(post_config("/sdk/banner.aspx")));
}

void AdEngine::FetchIntertetialDetail() {
    start_routine("WaitForRequestIntertetial", WaitForRequestIntertetial(post_config("/sdk/inter.aspx")));
}

void AdEngine::FetchVideoAddDetail() {
    start_routine("WaitForRequestVideo", WaitForRequestVideo(post_config("/sdk/reward.aspx")));
}

qv::Routine AdEngine::WaitForRequestBanner(std::shared_ptr<ConfigRequest> request) {
    while (!request->done) co_await qv::next_frame();
    if (!request->failed) {
        // read_codes reports nothing itself, so growth of the list shows whether anything was
        // read. For "4#x" the list grows by one and no line is logged; for "x" it stays the same
        // and the answer is noted.
        const size_t before = bannerPriority.size();
        read_codes(request->body, bannerPriority);
        note_unreadable("/sdk/banner.aspx", request->body, bannerPriority.size() > before);
    }
    // Runs after a failed request too, so that the format still ends up with a current network.
    initializebannerSdk();
}

qv::Routine AdEngine::WaitForRequestIntertetial(std::shared_ptr<ConfigRequest> request) {
    while (!request->done) co_await qv::next_frame();
    if (!request->failed) {
        read_interstitial_answer(request->body, fulladPriority, fulladType);
        const std::string_view body = request->body;
        const size_t last = body.rfind('~');
        // Here the mode decides whether the answer was readable, not the list: "1" is a full
        // answer that adds no codes. "3#4" without a "~" is no number as a whole, so nothing is
        // taken from it and it is logged.
        const bool has_mode = read_code(last == std::string_view::npos ? body : body.substr(last + 1)).has_value();
        note_unreadable("/sdk/inter.aspx", request->body, has_mode);
    }
    initializefulladSdk();
}

qv::Routine AdEngine::WaitForRequestVideo(std::shared_ptr<ConfigRequest> request) {
    while (!request->done) co_await qv::next_frame();
    if (!request->failed) {
        const size_t before = videoadPriority.size();
        read_codes(request->body, videoadPriority);
        note_unreadable("/sdk/reward.aspx", request->body, videoadPriority.size() > before);
    }
    initializevideoadSdk();
}

void AdEngine::removeExtraBanId() {
    // Duplicates of a supported code stay: 4, 9, 4 becomes 4, 4, and the walk visits that network
    // twice.
    keep_supported(bannerPriority, BannersdkArray);
}
void AdEngine::removeExtraFullId() {
    keep_supported(fulladPriority, FullsdkArray);
}
void AdEngine::removeExtraVideoId() {
    keep_supported(videoadPriority, RewardedsdkArray);
}

void AdEngine::initializebannerSdk() {
    // This test comes before the filter and catches only a list that never had a code; the vendor
    // becomes current but is not initialised here. A list holding just 9 passes, is emptied by the
    // filter, fails the index test below and leaves bannerId at its earlier value, which is then
    // initialised.
    if (bannerPriority.empty()) {
        bannerId = kVendorCode;
        return;
    }
    removeExtraBanId();
    if (bannerPriorityIndex >= 0 && static_cast<size_t>(bannerPriorityIndex) < bannerPriority.size())
        bannerId = bannerPriority[static_cast<size_t>(bannerPriorityIndex)];
    init_banner(bannerId);
}

void AdEngine::init_banner(int code) {
    if (code == kVendorCode) {
        initialize_vendor();
    } else if (code == kAdColonyCode) {
        // Until AdColony reports success, each format that needs it configures it again.
        if (!is_ADC_Configured) ConfigureAds();
    }
}

void AdEngine::initializefulladSdk() {
    if (fulladPriority.empty()) {
        fullAdId = kVendorCode;
        return;
    }
    removeExtraFullId();
    // Both flags are shared with the video format, so they describe whichever list was initialised
    // last.
    adCol = holds(fulladPriority, kAdColonyCode);
    vendorad = holds(fulladPriority, kVendorCode);
    // Unlike the banner, which prepares one network at a time, this prepares every network on the
    // list. With 3, 4 and index 0 both are initialised and fullAdId becomes 3.
    if (adCol && !is_ADC_Configured) ConfigureAds();
    if (vendorad) initialize_vendor();
    if (fullAdPriorityIndex >= 0 && static_cast<size_t>(fullAdPriorityIndex) < fulladPriority.size())
        fullAdId = fulladPriority[static_cast<size_t>(fullAdPriorityIndex)];
}

void AdEngine::initializevideoadSdk() {
    if (videoadPriority.empty()) {
        rewardAdId = kVendorCode;
        return;
    }
    removeExtraVideoId();
    // When the filter has removed every code, both flags turn false, no network is initialised and
    // rewardAdId keeps its value.
    adCol = holds(videoadPriority, kAdColonyCode);
    vendorad = holds(videoadPriority, kVendorCode);
    if (adCol && !is_ADC_Configured) ConfigureAds();
    if (vendorad) initialize_vendor();
    if (videoAdPriorityIndex >= 0 && static_cast<size_t>(videoAdPriorityIndex) < videoadPriority.size())
        rewardAdId = videoadPriority[static_cast<size_t>(videoAdPriorityIndex)];
}
