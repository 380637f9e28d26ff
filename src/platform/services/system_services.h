// System services: quitting the application and opening a page in the system browser. The window
// build hands in the real page opener; headless runs and tests only record what was asked for.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class World;

/// The services of one run, installed in the World (see system_services(world)).
class SystemServices {
  public:
    /// Asks the application to end once the current frame is done; the run then exits with status 0.
    void quit() { quit_ = true; }
    /// A quit has been asked for.
    bool quit_requested() const { return quit_; }

    /// Opens `url` in the system browser. Only http and https addresses are opened: anything else
    /// (a file, a command, a custom scheme) is refused and logged. False when refused or when the
    /// opener fails; every address that passed the check is recorded.
    bool open_url(std::string_view url);
    /// The addresses asked for and accepted, oldest first.
    const std::vector<std::string>& opened_urls() const { return urls_; }

    /// Opens a checked address for real; null (headless runs, tests): addresses are only recorded.
    std::function<bool(const std::string& url)> opener;

  private:
    bool quit_ = false;
    std::vector<std::string> urls_;
};

/// True for an absolute http or https address with a host and no spaces or control characters.
bool is_web_address(std::string_view url);

/// The world's system services; installed on first use.
SystemServices& system_services(World& world);

}  // namespace qv
