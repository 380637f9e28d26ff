/*
 * Turns a resource path into live objects, through a builder function registered for it or from a
 * JSON file under the asset folder. Templates::instantiate drives both routes; for JSON it runs
 * one Build, which gets the parsed document from load, creates the tree depth first and follows
 * nested templates through instance. References and required fields are only collected during that
 * pass and are settled in wire, once the whole tree stands. The first fault stops the build, and
 * the partial tree is hidden and destroyed.
 */
#include "platform/core/templates.h"

#include "platform/core/fields.h"
#include "platform/core/json_limits.h"
#include "platform/core/text_file.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <algorithm>
#include <set>

#ifndef QV_ASSET_DIR
// Used when the build defines no folder. Being relative, it depends on the working directory of
// the process.
#define QV_ASSET_DIR "assets"
#endif

namespace qv {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The outermost template has depth 0 and each include adds 1, so depth 16 is still built and depth
// 17 is refused. Plain children keep the depth of their parent.
constexpr int kMaxNesting = 16;  // a template that includes itself stops here
// One instance builds at most this many objects: a few templates that each place a few others
// would otherwise fan out to millions. The largest level has a few hundred.
constexpr int kMaxObjects = 10000;
constexpr size_t kMaxFileBytes = 1024 * 1024;  // the largest level is a few kilobytes
constexpr size_t kMaxPathLength = 200;

// Where a fault was found, for the message.
struct Place {
    std::string file;
    std::string object;
    std::string field;  // "Type.field", or a key of the object
};

// Joins the known parts with ": ", as in: levels/one.json: object "Bat": layer: unknown layer 40.
// Empty parts are left out together with their separator.
std::string describe(const Place& p, const std::string& message) {
    // A fault found before any file was read (an unknown path) has no place to name.
    std::string out;
    auto part = [&out](const std::string& s) { out += (out.empty() ? "" : ": ") + s; };
    if (!p.file.empty()) part(p.file);
    if (!p.object.empty()) part("object \"" + p.object + "\"");
    if (!p.field.empty()) part(p.field);
    part(message);
    return out;
}

// Accepts a number from 0 to 31 or one of three names. The result 0 is also a valid layer, so
// callers must look at ok to tell a fault from it.
int layer_from(const json& j, bool& ok) {
    ok = true;
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < 32) return j.get<int>();
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s == "Default") return kDefaultLayer;
        if (s == "Ignore Raycast") return kIgnoreRaycastLayer;
        if (s == "UI") return kUiLayer;
    }
    ok = false;
    return 0;
}

// One instantiation: builds the tree, collects references, then wires and checks them.
class Build final : public FieldReader {
public:
    Build(World& w, const Templates& t) : world_(w), templates_(t) {}

    // Only the first fault is kept, with the place current at that moment. Later ones are often
    // mere consequences of it, and the loops of this class stop as soon as failed() is true.
    void fail(std::string message) override {
        if (error_.empty()) error_ = describe(place_, message);
    }
    void defer_path(const json& path, std::function<bool(GameObject*)> bind) override {
        if (!path.is_string()) {
            fail("expected the path of an object, found " + json_excerpt(path));
            return;
        }
        // Place and scope are copied now because both will have moved on by the time wire runs,
        // and its messages must still name the field that held the path.
        refs_.push_back({place_, scope_, path.get<std::string>(), std::move(bind)});
    }
    World& world() override { return world_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // Builds the template at `path` under `parent`; `node` may override the root's settings.
    GameObject* instance(std::string_view path, Transform* parent, const json* node, int depth) {
        if (depth > kMaxNesting) {
            fail("templates nest deeper than " + std::to_string(kMaxNesting) + " (does one include itself?)");
            return nullptr;
        }
        std::string load_error;
        auto doc = templates_.load(path, load_error);
        if (!doc) {
            // place_.file has not been changed yet, so the message begins with the file that asked
            // for this template, if there is one.
            fail(load_error);
            return nullptr;
        }
        // An included template changes both the file named in messages and the root that paths
        // start from. Both are put back afterwards, so that the siblings that follow belong to the
        // including file again.
        std::string saved_file = place_.file;
        GameObject* saved_scope = scope_;
        fs::path file = templates_.file_for(path);
        place_.file = file.empty() ? std::string(path) : file.string();
        // The last step of the path names the root when the document gives no name: "enemies/bat"
        // becomes "bat".
        std::string default_name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
        GameObject* root = object(*doc, parent, default_name, depth, true);
        place_.file = saved_file;
        scope_ = saved_scope;
        // Runs after scope_ is restored, so paths written in the overriding node start at the
        // including template's root and not at the root of the template it includes.
        if (root && node) settings(*node, *root, depth, false);
        return root;
    }

    // Resolves every reference against its template's root, then checks required fields.
    void wire() {
        for (auto& ref : refs_) {
            if (failed()) return;
            place_ = ref.place;
            GameObject* target = nullptr;
            // "." and the empty path both mean the template's own root, which find_child is not
            // asked for.
            if (ref.path == "." || ref.path.empty())
                target = ref.scope;
            else if (ref.scope)
                target = ref.scope->find_child(ref.path);
            if (!target) {
                fail("no object \"" + ref.path + "\" in this template");
                return;
            }
            ref.bind(target);
        }
        for (auto& need : needs_) {
            if (failed()) return;
            // given_ is filled by the template and by overrides alike, so a template may leave a
            // required field open for each place that includes it to set.
            if (!given_.count({need.component, need.field})) {
                place_ = need.place;
                fail("must be set");
            }
        }
    }

private:
    struct Deferred {
        Place place;
        GameObject* scope;
        std::string path;
        std::function<bool(GameObject*)> bind;
    };
    struct Need {
        Place place;
        Component* component;
        std::string field;
    };

    GameObject* object(const json& node, Transform* parent, const std::string& default_name, int depth,
                       bool is_root) {
        if (!node.is_object()) {
            fail("an object must be a JSON object, found " + json_excerpt(node));
            return nullptr;
        }
        if (auto it = node.find("template"); it != node.end()) {
            if (!it->is_string()) {
                fail("\"template\" must be a resource path");
                return nullptr;
            }
            // The whole node goes along as the override, and instance applies its other keys to
            // the finished root. No object is created for the node itself.
            return instance(it->get<std::string>(), parent, &node, depth + 1);
        }
        std::string name = default_name;
        if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
        // The counter belongs to the Build, so nested templates share one budget: the object
        // numbered 10000 is created and the next one is refused.
        if (++objects_ > kMaxObjects) {
            fail("more than " + std::to_string(kMaxObjects) + " objects in one instance (do templates fan out?)");
            return nullptr;
        }
        GameObject& go = world_.create(name, parent);
        // Set before settings runs, because the components and children read there record scope_
        // with each reference.
        if (is_root) scope_ = &go;
        settings(node, go, depth, true);
        return &go;  // even on a fault: the caller removes what was built
    }

    // Applies the keys of `node` to `go`; `fresh` is false when `node` overrides a template's root.
    void settings(const json& node, GameObject& go, int depth, bool fresh) {
        place_.object = go.name();
        place_.field.clear();
        // nlohmann::json keeps the keys of an object sorted, so they are applied in alphabetical
        // order and not in file order. "children" therefore comes before "components": the
        // children exist before their parent's own components are added.
        for (auto& [key, value] : node.items()) {
            if (failed()) return;
            place_.field = key;
            if (key == "template" || key == "name" || key == "comment") {
                // A fresh object already got its name when it was created; only an override has to
                // rename an existing root.
                if (key == "name" && !fresh && value.is_string()) go.set_name(value.get<std::string>());
            } else if (key == "tag") {
                if (!value.is_string()) return fail("expected a tag name");
                go.set_tag(value.get<std::string>());
            } else if (key == "layer") {
                bool ok;
                int layer = layer_from(value, ok);
                if (!ok) return fail("unknown layer " + json_excerpt(value));
                go.set_layer(layer);
            } else if (key == "position") {
                Vec3 p;
                if (read_value(value, p, *this)) go.transform().set_local_position(p);
            } else if (key == "rotation") {
                Quat q;
                if (read_value(value, q, *this)) go.transform().set_local_rotation(q);
            } else if (key == "scale") {
                Vec3 s;
                if (read_value(value, s, *this)) go.transform().set_local_scale(s);
            } else if (key == "active") {
                bool a;
                if (read_value(value, a, *this)) go.set_active(a);
            } else if (key == "survives_scene_loads") {
                bool s;
                if (read_value(value, s, *this)) go.set_survives_scene_loads(s);
            } else if (key == "components") {
                components(value, go, fresh);
            } else if (key == "children") {
                if (!value.is_array()) return fail("expected a list of objects");
                for (auto& child : value) {
                    if (failed()) return;
                    object(child, &go.transform(), "GameObject", depth, false);
                    // Building the child left its own name in place_, so later faults in this node
                    // would be blamed on the child.
                    place_.object = go.name();
                }
            } else {
                fail("unknown key");
            }
        }
        place_.field.clear();
    }

    void components(const json& list, GameObject& go, bool fresh) {
        if (!list.is_array()) return fail("expected a list of components");
        for (auto& entry : list) {
            if (failed()) return;
            auto type_it = entry.is_object() ? entry.find("type") : entry.end();
            // The tests must stay in this order: the iterator is dereferenced only after the entry
            // is known to be an object that has the key.
            if (!entry.is_object() || type_it == entry.end() || !type_it->is_string())
                return fail("each component needs a \"type\"");
            std::string type_name = type_it->get<std::string>();
            const TypeInfo* type = TypeRegistry::find(type_name);
            if (!type) return fail("unknown component type \"" + type_name + "\"");
            // Checked here so that the refusal stays this one error, not add_component's as well.
            if (!type->can_create())
                return fail("component type \"" + type_name + "\" cannot be made from data");
            Component* c = nullptr;
            if (!fresh)  // an override sets fields of the component the template already has
                for (auto& existing : go.components())
                    if (&existing->type() == type) c = existing.get();
            bool added = false;
            if (!c) {
                c = go.add_component(type_name);
                added = true;
            }
            if (!c) return fail("component type \"" + type_name + "\" could not be added");
            fields(entry, *c, *type);
            // Requirements are noted once, when the component is added. They are checked in wire
            // and not here, since an outer override may still supply the value.
            if (added)
                for (auto& [fname, f] : type->fields())
                    if (f.required) needs_.push_back({{place_.file, go.name(), type_name + "." + fname}, c, fname});
        }
    }

    void fields(const json& entry, Component& c, const TypeInfo& type) {
        for (auto& [key, value] : entry.items()) {
            if (failed()) return;
            if (key == "type" || key == "comment") continue;
            place_.field = type.name() + "." + key;
            if (key == "enabled") {
                bool e;
                if (read_value(value, e, *this)) c.set_enabled(e);
                continue;
            }
            const Field* f = type.find_field(key);
            if (!f) return fail("no such field");
            // null does not count as given, so a required field set to null is still refused in
            // wire.
            if (value.is_null()) continue;  // left at its default
            if (f->read(c, value, *this)) given_.insert({&c, key});
        }
    }

    World& world_;
    const Templates& templates_;
    Place place_;
    GameObject* scope_ = nullptr;
    std::string error_;
    int objects_ = 0;
    std::vector<Deferred> refs_;
    std::vector<Need> needs_;
    // Keyed by the component's address and the field name, which keeps two components of the same
    // type apart.
    std::set<std::pair<Component*, std::string>> given_;
};

}  // namespace

Templates::Templates(World& world) : world_(world) {
    const char* env = std::getenv("QUORVIK_ASSETS");
    // The environment variable wins over the built-in folder; an empty value counts as not set.
    root_ = env && *env ? fs::path(env) : fs::path(QV_ASSET_DIR);
}

Templates::~Templates() = default;

void Templates::set_asset_root(fs::path root) {
    root_ = std::move(root);
    // The cache is keyed by resource path alone, so documents from the old root would otherwise be
    // served under the new one.
    clear_cache();
}

void Templates::add_builder(std::string path, TemplateBuilder builder) { builders_[std::move(path)] = std::move(builder); }

namespace {

// Resource paths name files inside the assets folder and nothing else: relative, without "..",
// "." or empty steps, and only characters that file names of ours use.
bool confined(std::string_view path) {
    if (path.empty() || path.size() > kMaxPathLength || path.front() == '/' || path.back() == '/') return false;
    for (char c : path) {
        // Backslash and colon are not in the set, so Windows separators and drive letters are
        // refused too.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-' || c == ' ' || c == '/' || c == '.';
        if (!plain) return false;
    }
    // Checks step by step: "levels/one" passes, while "a//b" has an empty step and "a/../b" a
    // parent step, and both are refused. At the last step end is the size, so start moves past it
    // and the loop ends.
    for (size_t start = 0; start <= path.size();) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

fs::path Templates::file_for(std::string_view path) const {
    // A registered builder hides a file of the same path, so such a path has no file to report.
    if (builders_.count(std::string(path)) || !confined(path)) return {};
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(root_, ec);
    // The first match wins, so a file in "levels" hides one of the same path in "templates", and
    // the asset root itself comes last.
    for (const char* folder : {"levels", "templates", ""}) {
        fs::path candidate = root_ / folder / (std::string(path) + ".json");
        if (!fs::is_regular_file(candidate, ec)) continue;
        // A link inside the assets folder must not lead out of it either.
        const fs::path real = fs::weakly_canonical(candidate, ec);
        // Compares whole path steps and not characters, so a root of /data/assets does not accept
        // /data/assets2/one.json. Reaching root.end() means that each step of the root matched.
        const auto [stop, rest] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
        if (!ec && stop == root.end()) return candidate;
    }
    return {};
}

bool Templates::exists(std::string_view path) const {
    return builders_.find(path) != builders_.end() || !file_for(path).empty();
}

void Templates::clear_cache() { cache_.clear(); }

std::shared_ptr<const json> Templates::load(std::string_view path, std::string& error) const {
    if (auto it = cache_.find(path); it != cache_.end()) return it->second;
    // Checked before any message prints the path in full; the error here cuts it to kMaxPathLength
    // characters.
    if (!builders_.count(std::string(path)) && !confined(path)) {
        error = "\"" + std::string(path).substr(0, kMaxPathLength) +
                "\" is not a resource path (a relative path inside the assets folder, without \"..\")";
        return nullptr;
    }
    fs::path file = file_for(path);
    if (file.empty()) {
        error = "no template \"" + std::string(path) + "\" (looked in " + root_.string() + ")";
        return nullptr;
    }
    std::string text;
    std::string fault;
    if (!read_text_file(file, kMaxFileBytes, text, fault)) {
        error = file.string() + ": " + fault;
        return nullptr;
    }
    json doc;
    if (!parse_json(without_bom(text), doc, fault)) {
        error = file.string() + ": " + fault;
        return nullptr;
    }
    // Shared ownership lets a build go on reading its document even if the cache is cleared
    // meanwhile. Failures are not cached, so a corrected file is read on the next attempt.
    auto shared = std::make_shared<const json>(std::move(doc));
    cache_.emplace(std::string(path), shared);
    return shared;
}

GameObject* Templates::instantiate(std::string_view path, Transform* parent, const Vec3* position,
                                   const Quat* rotation) {
    // Lives until this method returns, so that wiring, the required-field check and the final
    // placement all happen inside the batch.
    World::BuildBatch batch(world_);
    GameObject* root = nullptr;
    if (auto it = builders_.find(path); it != builders_.end()) {
        root = it->second(world_, parent);
        if (!root) log::error("Template \"{}\" could not be built", path);
    } else {
        Build build(world_, *this);
        root = build.instance(path, parent, nullptr, 0);
        // Waits for the complete tree because a reference may name an object that is built after
        // the one holding it.
        if (!build.failed()) build.wire();
        if (build.failed()) {
            log::error("Template \"{}\" refused: {}", path, build.error());
            last_refusal_ = {std::string(path), build.error()};
            ++refusals_;
            // The partial tree never woke; hide it now and let the frame's end remove it.
            if (root) {
                root->set_active(false);
                world_.destroy(*root);
            }
            return nullptr;
        }
    }
    if (root) {
        // Applied last, so a position or rotation passed by the caller replaces the one the
        // template gave its root.
        if (position) root->transform().set_position(*position);
        if (rotation) root->transform().set_rotation(*rotation);
    }
    return root;
}

}  // namespace qv
