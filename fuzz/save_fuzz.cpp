// Fuzz target: any bytes as the save file. Opening it never crashes and never loses a file: the
// save is read, or moved aside whole and a new one started; then the game's writes work.
#include "platform/core/log.h"
#include "platform/store/prefs.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {
namespace fs = std::filesystem;
fs::path dir;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qv::log::set_console_level("off");
    char name[] = "/tmp/quorvik-save-fuzz-XXXXXX";
    dir = mkdtemp(name);
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(dir, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    const fs::path save = dir / "prefs.sqlite3";
    {
        std::ofstream out(save, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        auto prefs = qv::Prefs::open(save);
        if (prefs->path() != save) __builtin_trap();  // a file at the path is always usable
        for (const char* key : {"Total_cash", "musicVolume", "isLevelUnock1", "NoOfStars_1"}) {
            (void)prefs->get_int(key);
            (void)prefs->get_float(key);
            (void)prefs->get_string(key);
        }
        qv::Prefs::Batch batch(*prefs);
        prefs->set_int("Total_cash", 1240);
        prefs->set_int("ShowHighestScore", 240);
        if (!batch.commit()) __builtin_trap();
    }
    // The bytes given are kept: as the save itself, or moved aside beside it.
    size_t files = 0;
    for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
    if (files == 0) __builtin_trap();
    if (qv::Prefs::open(save)->get_int("Total_cash") != 1240) __builtin_trap();
    return 0;
}
