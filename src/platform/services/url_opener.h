// Opening web and store pages in the system's browser or store app.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class World;

/// Installed in the World as a service (see url_opener(world)).
class UrlOpener {
  public:
    /// How the platform opens a page; true when it did. The window build sets one; without it
    /// (headless runs, tests) pages are only noted and logged.
    using Backend = std::function<bool(const std::string& url)>;
    Backend backend;

    /// Opens `url` when it is a plain http or https address; anything else (another scheme, spaces,
    /// control characters, a huge text) is refused with a logged error. True when it was opened.
    bool open(std::string_view url);
    /// Every address opened (or handed to the backend) so far, oldest first.
    const std::vector<std::string>& opened() const { return opened_; }

  private:
    std::vector<std::string> opened_;
};

/// Whether `url` is a plain http or https address the opener accepts.
bool openable_url(std::string_view url);

/// The world's opener, installed on first use.
UrlOpener& url_opener(World& world);

}  // namespace qv
