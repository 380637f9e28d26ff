// Fuzz target: level and template files. The input is up to four files separated by a line
// "----": the level, then templates "a", "b" and "c" it may place. Each is read and built as the
// game builds a level, with two component types that carry a field of every kind.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/json_limits.h"
#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/templates.h"
#include "platform/core/type_info.h"
#include "platform/core/world.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <string_view>

namespace {

namespace fs = std::filesystem;

struct Fields : qv::Component {
    static constexpr const char* type_name = "Fields";
    static void describe(qv::TypeBuilder<Fields>& t) {
        t.field("whole", &Fields::whole).field("number", &Fields::number).field("text", &Fields::text);
        t.field("place", &Fields::place).field("tint", &Fields::tint).field("turn", &Fields::turn);
        t.field("target", &Fields::target).field("peer", &Fields::peer);
    }
    int32_t whole = 0;
    float number = 0;
    std::string text;
    qv::Vec3 place{0, 0, 0};
    qv::Color tint{1, 1, 1, 1};
    qv::Quat turn{1, 0, 0, 0};
    qv::Ref<qv::GameObject> target;
    qv::Ref<Fields> peer;
};

struct Needs : qv::Component {
    static constexpr const char* type_name = "Needs";
    static void describe(qv::TypeBuilder<Needs>& t) { t.required("door", &Needs::door); }
    qv::Ref<qv::GameObject> door;
};

fs::path assets;

void write(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qv::log::set_console_level("off");
    qv::TypeRegistry::add<Fields>();
    qv::TypeRegistry::add<Needs>();
    char name[] = "/tmp/quorvik-template-fuzz-XXXXXX";
    assets = mkdtemp(name);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(assets, ec);
    });
    fs::create_directories(assets / "levels" / "Mode1");
    fs::create_directories(assets / "templates");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const fs::path files[] = {assets / "levels" / "Mode1" / "mode1_lvl1.json", assets / "templates" / "a.json",
                              assets / "templates" / "b.json", assets / "templates" / "c.json"};
    for (const fs::path& file : files) {
        const size_t cut = rest.find("\n----\n");
        write(file, rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 6);
    }
    // The checks alone, on the level's text as it is.
    nlohmann::json doc;
    std::string error;
    const std::string_view level(reinterpret_cast<const char*>(data), size);
    if (qv::parse_json(level.substr(0, level.find("\n----\n")), doc, error) != error.empty()) __builtin_trap();

    qv::World world(1);
    world.templates().set_asset_root(assets);
    qv::GameObject* root = world.instantiate("Mode1/mode1_lvl1");
    if (root) world.destroy(*root);
    world.step();
    if (world.objects().size() > 10001) __builtin_trap();  // a refused or destroyed tree is gone
    return 0;
}
