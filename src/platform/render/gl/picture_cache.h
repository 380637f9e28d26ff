// PictureCache: the generated pictures (every mipmap level) kept on disk, so each is drawn once
// rather than at every start.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/gl/image.h"

namespace qv {

/// One file per picture, named by a hash of its recipe (which also sits inside the file and is
/// checked on reading). A file that is missing, damaged or of another recipe reads as nothing, and
/// the picture is drawn again; a cache that cannot be written only costs the drawing next time.
class PictureCache {
  public:
    /// The cache in `dir` (made when first written to); an empty path keeps nothing.
    explicit PictureCache(std::filesystem::path dir) : dir_(std::move(dir)) {}
    /// $XDG_CACHE_HOME/quorvik/pictures, else ~/.cache/quorvik/pictures; empty when neither is set.
    static std::filesystem::path default_dir();

    /// The levels kept for `recipe`, largest first; empty when there are none to be had.
    std::vector<Image> load(const std::string& recipe) const;
    /// Keeps `levels` (each half the size of the one before) for `recipe`, replacing the file
    /// whole; false when it could not be written.
    bool store(const std::string& recipe, const std::vector<Image>& levels) const;
    /// The file that holds `recipe`.
    std::filesystem::path file_of(const std::string& recipe) const;

  private:
    std::filesystem::path dir_;
};

}  // namespace qv
