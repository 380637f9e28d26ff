// Object templates: a resource path resolves to a builder in code or a JSON file under assets/.
#pragma once

#include "platform/core/math.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <cstdint>

namespace qv {

class World;
class GameObject;
class Transform;

/// Builds the objects of a template made in code; returns its root, or null on failure.
using TemplateBuilder = std::function<GameObject*(World&, Transform* parent)>;

/// Resolves resource paths ("Mode2/mode2_lvl7", "key_particle") and builds instances of them.
/// Code builders win; otherwise `<root>/levels/<path>.json`, `<root>/templates/<path>.json` and
/// `<root>/<path>.json` are tried in that order. Parsed files are cached.
class Templates {
public:
    explicit Templates(World& world);
    ~Templates();

    /// The folder holding `levels/` and `templates/` (defaults to the build's assets folder,
    /// or $QUORVIK_ASSETS when set).
    void set_asset_root(std::filesystem::path root);
    const std::filesystem::path& asset_root() const { return root_; }

    /// Makes `path` resolve to `builder`.
    void add_builder(std::string path, TemplateBuilder builder);
    /// True when `path` resolves to a builder or an existing file.
    bool exists(std::string_view path) const;
    /// The file `path` resolves to, or empty for builders and unknown paths.
    std::filesystem::path file_for(std::string_view path) const;

    /// Builds an instance under `parent`, wires its references by path, then wakes it. With
    /// `position` / `rotation` its root is placed there in world space. Any fault in the data is one
    /// logged error naming the file, the object and the field, and nothing is built (null).
    GameObject* instantiate(std::string_view path, Transform* parent = nullptr, const Vec3* position = nullptr,
                            const Quat* rotation = nullptr);
    /// Drops the parsed-file cache (after assets changed on disk).
    void clear_cache();

    /// The parsed file behind `path`, or null with `error` set. Used by tools that check data.
    /// Files are read within limits: a regular file of at most 1 MiB inside the asset root,
    /// JSON nested at most 64 deep, numbers within ±1e9; one instance builds at most 10,000 objects.
    std::shared_ptr<const nlohmann::json> load(std::string_view path, std::string& error) const;

    /// An instance that was refused: its resource path and why (as logged).
    struct Refusal {
        std::string path;
        std::string message;
    };
    /// The latest refusal; meaningful once refusals() is above zero.
    const Refusal& last_refusal() const { return last_refusal_; }
    /// How many instances were refused so far (a headless run stops when its level is one).
    uint64_t refusals() const { return refusals_; }

private:
    World& world_;
    std::filesystem::path root_;
    std::map<std::string, TemplateBuilder, std::less<>> builders_;
    mutable std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> cache_;
    Refusal last_refusal_;
    uint64_t refusals_ = 0;
};

}  // namespace qv
