/*
 * Holds the subscriptions behind a shared pointer to a constant list. Each change copies the list,
 * edits the copy and swaps the pointer. Raising holds its own reference, so handlers can change
 * the list while the loop runs.
 */
#include "ads/ad_event.h"

#include <algorithm>

void AdEvent::subscribe(const void* owner, std::string_view handler, Callback callback) {
    auto next = std::make_shared<List>(*list_);
    next->push_back({owner, std::string(handler), std::move(callback)});
    list_ = std::move(next);
}

void AdEvent::unsubscribe(const void* owner, std::string_view handler) {
    auto found = std::find_if(list_->rbegin(), list_->rend(), [&](const Subscription& s) {
        return s.owner == owner && s.handler == handler;
    });
    if (found == list_->rend()) return;
    auto next = std::make_shared<List>(*list_);
    // Turns the reverse match into a forward index: with three entries and a match at index 1, the
    // distance to rend is 2, minus 1 gives 1.
    next->erase(next->begin() + (std::distance(found, list_->rend()) - 1));
    list_ = std::move(next);
}

void AdEvent::unsubscribe_all(const void* owner) {
    auto next = std::make_shared<List>(*list_);
    std::erase_if(*next, [&](const Subscription& s) { return s.owner == owner; });
    list_ = std::move(next);
}

void AdEvent::raise() const {
    const std::shared_ptr<const List> current = list_;
    for (const Subscription& s : *current)
        if (s.callback) s.callback();
}
