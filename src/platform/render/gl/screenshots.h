// Screenshots: pictures of the drawn frame written when the run's clock reaches the times asked for.
#pragma once

#include <string>
#include <vector>

namespace qv {

class GlRenderer;
class World;

/// One picture to take: at `seconds` on the clock the caller passes in, into the PNG file `file`.
struct ScreenshotRequest {
    double seconds = 0;
    std::string file;
};

/// The pictures still to take, earliest first.
class Screenshots {
  public:
    explicit Screenshots(std::vector<ScreenshotRequest> requests);
    /// True when a picture falls due at `seconds`.
    bool due(double seconds) const;
    /// Draws the world and writes every picture due by now; a file that cannot be written is one
    /// line on stderr. Returns the number written.
    int take(World& world, GlRenderer& renderer, double seconds);
    /// Every picture has been taken.
    bool done() const { return pending_.empty(); }
    /// The latest time asked for (0 when none).
    double last_seconds() const;

  private:
    std::vector<ScreenshotRequest> pending_;
};

}  // namespace qv
