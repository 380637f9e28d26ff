// The [mail], [achievements] and [store_pages] settings as shipped: the password comes only from the
// player's own file or the environment, TLS is asked for unless the settings relax it, and the
// games service's ids have the form it issues.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "app/settings_files.h"
#include "platform/services/games_service.h"
#include "platform/services/mail_smtp.h"
#include "support/harness.h"

namespace {

namespace fs = std::filesystem;
using quorvik::test::Harness;

const fs::path kShipped = fs::path(QV_CONFIG_DIR) / "quorvik.toml";

TEST(MailSettings, ThePasswordComesFromTheEnvironmentThoughTheShippedFileNeverNamesIt) {
    // With a null environment this load sees the shipped file alone, so the password has to be
    // absent here.
    const qv::Settings shipped = quorvik::load_settings({{kShipped}, nullptr});
    EXPECT_FALSE(shipped.has("mail.password"));
    // A variable is QUORVIK_ and the key in capitals, its dot turned into an underscore:
    // QUORVIK_MAIL_PASSWORD sets mail.password. The strings are std::string because the block
    // holds plain char*, and the null ends it.
    std::string env1 = "QUORVIK_MAIL_PASSWORD=from-the-environment", env2 = "QUORVIK_MAIL_INVENTED=1";
    char* env[] = {env1.data(), env2.data(), nullptr};
    const qv::Settings s = quorvik::load_settings({{kShipped}, env});
    EXPECT_EQ(s.get("mail.password"), "from-the-environment");
    EXPECT_FALSE(s.has("mail.invented")) << "only secrets may come from the environment alone";

    const auto dir = Harness::temp_dir("mail-settings");
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(dir / "player.toml") << "[mail]\npassword = \"from-the-file\"\nsecurity = \"none\"\n";
    EXPECT_EQ(quorvik::load_settings({{kShipped, dir / "player.toml"}, nullptr}).get("mail.password"),
              "from-the-file");
    // With both sources present the environment beats the player's file.
    EXPECT_EQ(quorvik::load_settings({{kShipped, dir / "player.toml"}, env}).get("mail.password"),
              "from-the-environment");
}

TEST(MailSettings, TlsWithChecksUnlessTheSettingsSayOtherwise) {
    qv::Settings s = quorvik::load_settings({{kShipped}, nullptr});
    const qv::MailSettings shipped = qv::MailSettings::from(s);
    EXPECT_EQ(shipped.security, qv::MailSecurity::StartTls);
    EXPECT_TRUE(shipped.password.empty());
    EXPECT_FALSE(shipped.address.empty());
    EXPECT_TRUE(shipped.ca_file.empty());
    // A misspelt word must not switch encryption off, so it falls back to StartTls and not to
    // None.
    s.set("mail.security", "maybe");
    EXPECT_EQ(qv::MailSettings::from(s).security, qv::MailSecurity::StartTls) << "an unknown word keeps TLS";
    s.set("mail.security", "tls");
    EXPECT_EQ(qv::MailSettings::from(s).security, qv::MailSecurity::Tls);
    // Numbers out of range are pulled to the nearest bound: port 99999 becomes 65535, and a
    // time-out of -4 becomes 100 ms.
    s.set("mail.port", "99999");
    s.set("mail.timeout_ms", "-4");
    EXPECT_EQ(qv::MailSettings::from(s).port, 65535);
    EXPECT_EQ(qv::MailSettings::from(s).timeout_ms, 100);
}

TEST(GamesSettings, TwentyOneAchievementIdsAndTheLeaderboardInTheServicesForm) {
    Harness h;
    const auto ids = qv::achievement_ids(h.world());
    ASSERT_EQ(ids.size(), 21u);
    for (const auto& id : ids) EXPECT_EQ(id.size(), 18u) << id;
    // A set drops duplicates, so 21 left means that no id is repeated.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 21u) << "each its own";
    EXPECT_EQ(qv::leaderboard_id(h.world()).size(), 18u);
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(h.world().service<qv::Settings>().get("store_pages.game").rfind("https://", 0), 0u);
}

}  // namespace
