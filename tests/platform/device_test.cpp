// Device facts: the hashed id, the OS string, the model, the language names, reachability.
#include "platform/device/device_facts.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace {

using quorvik::test::Harness;

// Points the sources at small files of its own, so the expected model, language and distribution
// name don't depend on the machine running the tests. A test may redirect single sources before it
// reads the facts.
class Device : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: CTest runs the tests of this file side by side.
        dir = Harness::temp_dir(std::string("device_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Ends in a newline, as such files do; the model file does too, and its fact is expected
        // without it.
        write("machine-id", "0123456789abcdef0123456789abcdef\n");
        write("os-release", "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n");
        write("product_name", "ThinkBox 9000\n");
        sources.machine_id_file = (dir / "machine-id").string();
        sources.os_release_file = (dir / "os-release").string();
        sources.model_file = (dir / "product_name").string();
        sources.locale = "en_GB.UTF-8";
    }
    // Needs dir to be set first. The stream is a temporary, so the file is flushed and closed by
    // the end of the statement, before the facts are read.
    void write(const char* name, const char* text) { std::ofstream(dir / name) << text; }
    std::filesystem::path dir;
    qv::DeviceSources sources;
};

TEST_F(Device, FactsComeFromTheirSourcesAndTheIdIsAHashNotTheMachineId) {
    const qv::DeviceFacts f = qv::read_device_facts("Quorvik", "0.1.0", sources);
    EXPECT_EQ(f.product_name, "Quorvik");
    EXPECT_EQ(f.version_name, "0.1.0");
    EXPECT_EQ(f.model, "ThinkBox 9000");
    EXPECT_EQ(f.language, "English");
    EXPECT_NE(f.os_version.find("Linux"), std::string::npos);
    EXPECT_NE(f.os_version.find("Debian GNU/Linux 12 (bookworm)"), std::string::npos);
    // 64 characters is the length of a SHA-256 digest in hex. The raw machine id has 32, and not
    // even its first half may show up in the result.
    ASSERT_EQ(f.device_id.size(), 64u);
    EXPECT_EQ(f.device_id.find("0123456789abcdef"), std::string::npos);
    // The version must stay out of what is hashed, or each update would look like a new device;
    // the product name must go in, so two products on one machine get different ids.
    EXPECT_EQ(f.device_id, qv::read_device_facts("Quorvik", "0.2.0", sources).device_id) << "stable across versions";
    EXPECT_NE(f.device_id, qv::read_device_facts("Other", "0.1.0", sources).device_id) << "differs per product";
}

TEST_F(Device, UnreadableSourcesLeaveTheirFactsEmpty) {
    sources.machine_id_file = (dir / "missing").string();
    sources.model_file = (dir / "missing").string();
    const qv::DeviceFacts f = qv::read_device_facts("Quorvik", "0.1.0", sources);
    // A missing machine id must give no id at all. Hashing an empty value instead would give one
    // shared id to every machine in that state.
    EXPECT_TRUE(f.device_id.empty());
    EXPECT_TRUE(f.model.empty());
    EXPECT_FALSE(f.os_version.empty()) << "the kernel part is still known";
}

TEST(DeviceLanguage, NamesAsTheEngineSpellsThem) {
    // The encoding suffix makes no difference, while for Chinese the region picks the script. The
    // C and POSIX locales and an empty one name no language, so they map to Unknown.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},         {"de_DE", "German"},   {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"}, {"pt_BR", "Portuguese"}, {"nb_NO.UTF-8", "Norwegian"},
        {"C", "Unknown"},                   {"POSIX", "Unknown"},  {"", "Unknown"},
    };
    for (auto [locale, name] : cases) EXPECT_EQ(qv::language_name(locale), name) << locale;
}

TEST(DeviceReachability, TheOfflineSwitchWins) {
    setenv("QUORVIK_OFFLINE", "1", 1);
    // EXPECT rather than ASSERT, so that a failure still reaches the unsetenv and the switch
    // doesn't leak into later tests of the same process.
    EXPECT_FALSE(qv::internet_reachable());
    unsetenv("QUORVIK_OFFLINE");
}

// Padding adds at least 9 bytes to a 64-byte block: 55 bytes just fit into one, 56 need a second,
// and 64 fill a block and leave the padding one of its own. The million bytes run through 15625
// full blocks first.
TEST(DeviceHash, MatchesTheStandardVectors) {
    // FIPS 180-4's examples, and the lengths either side of where the padding needs a second block.
    const std::pair<std::string, const char*> cases[] = {
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // Reports the length rather than the text, which is a million characters long in one case.
    for (const auto& [text, hash] : cases) EXPECT_EQ(qv::sha256_hex(text), hash) << text.size() << " bytes";
}

}  // namespace
