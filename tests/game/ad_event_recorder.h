// Records the ad engine's five events by name, in the order they are raised.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ads/ad_engine.h"

class AdEventRecorder {
  public:
    std::vector<std::string> events;

    /// Starts listening: "Loading", "AdLoaded", "Sorry", "InterLoading", "InterLoaded".
    void start() {
        for (auto [event, name] : {std::pair{&AdEngine::OnLoadingAd, "Loading"},
                                   {&AdEngine::OnAdLoaded, "AdLoaded"},
                                   {&AdEngine::OnSorryPrompt, "Sorry"},
                                   {&AdEngine::OnInterLoadingAd, "InterLoading"},
                                   {&AdEngine::OnInterAdLoaded, "InterLoaded"}})
            event->subscribe(this, "record", [this, n = std::string(name)] { events.push_back(n); });
    }
    ~AdEventRecorder() {
        for (AdEvent* e : {&AdEngine::OnLoadingAd, &AdEngine::OnAdLoaded, &AdEngine::OnSorryPrompt,
                           &AdEngine::OnInterLoadingAd, &AdEngine::OnInterAdLoaded})
            e->unsubscribe_all(this);
    }
};
