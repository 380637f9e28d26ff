// A parameterless event that several screens listen to: the ad engine raises these while it walks
// its networks, and the ad prompts open and close their panels on them.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

/// A multicast list of callbacks, called in subscription order when the event is raised.
/// A subscription is named by its owner and handler name, so the same handler subscribed twice
/// runs twice, and each unsubscribe removes one of them.
class AdEvent {
  public:
    using Callback = std::function<void()>;

    /// Adds one subscription; `handler` names it for a later unsubscribe.
    void subscribe(const void* owner, std::string_view handler, Callback callback);
    /// Removes the latest subscription of (owner, handler); nothing when there is none.
    void unsubscribe(const void* owner, std::string_view handler);
    /// Removes every subscription of `owner` (an owner that goes away without unsubscribing).
    void unsubscribe_all(const void* owner);
    /// Calls every subscriber in order. Handlers may subscribe or unsubscribe while it runs:
    /// the change counts from the next raise.
    void raise() const;
    /// How many subscriptions there are.
    size_t size() const { return list_->size(); }

  private:
    struct Subscription {
        const void* owner;
        std::string handler;
        Callback callback;
    };
    using List = std::vector<Subscription>;
    // Replaced whole on every change, never edited in place, so a raise in progress keeps the
    // list it started with.
    std::shared_ptr<const List> list_ = std::make_shared<const List>();
};
