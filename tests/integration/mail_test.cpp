// Mail over SMTP against a real server on 127.0.0.1 started by each test: what arrives, TLS that
// checks its certificate, logins, servers that are down, talk nonsense or never answer, the
// outbox that keeps what was not sent for the next start, and the password kept out of every line.
#include "platform/services/mail.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "support/harness.h"
#include "support/mail_server.h"

namespace {

namespace fs = std::filesystem;
using quorvik::test::Harness;
using quorvik::test::MailServer;

constexpr const char* kAddress = "support@quorvik.example";
// The password test searches logs, errors and files for this exact text, so no mail body used
// there may contain it.
constexpr const char* kPassword = "Pa55-w0rd!sekret";

qv::MailMessage feedback(const std::string& body) {
    return {kAddress, kAddress, "Quorvik/Android", body};
}

// A restart is played by destroying one Mailer and building another on the same outbox path, so
// whatever passes between them passes through the file.
class Mail : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = Harness::temp_dir("mail");
        outbox = dir / "mail_outbox.json";
    }
    // Security None is accepted here because the host is this machine; tests that need TLS, a
    // login or a shorter wait change the returned copy.
    qv::MailSettings plain(int port) {
        qv::MailSettings s;
        s.address = kAddress;
        s.host = "127.0.0.1";
        s.port = port;
        s.security = qv::MailSecurity::None;
        s.timeout_ms = 5000;
        return s;
    }
    // Sends one mail and waits for its end as the main thread sees it.
    std::pair<bool, std::string> send(qv::Mailer& m, const std::string& body) {
        // The callback writes to this local, so it has to run before the function returns:
        // wait_until_idle ends the work, then pump delivers the result on this thread.
        std::optional<std::pair<bool, std::string>> end;
        m.send(feedback(body), [&](bool ok, const std::string& e) { end.emplace(ok, e); });
        m.wait_until_idle();
        m.pump(world);
        EXPECT_TRUE(end.has_value());
        return end.value_or(std::make_pair(false, std::string("no answer")));
    }
    // Reads the file itself and not the Mailer's own count, to show what a next start would find.
    // A missing file and one that does not parse both give 0, so 0 alone does not prove a
    // well-formed empty outbox.
    size_t mails_in_outbox_file() {
        std::ifstream in(outbox);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<qv::OutboxMail> mails;
        std::string error;
        return in && qv::parse_outbox(text.str(), mails, error) ? mails.size() : 0;
    }
    fs::path dir, outbox;
    qv::World world;
};

// GTEST_SKIP returns from the function it stands in, so this has to be a macro used directly in
// the test body; in a helper function it would leave only the helper.
#define REQUIRE_SERVER(server) \
    if ((server).port() == 0)  \
    GTEST_SKIP() << "no test mail server (python3-aiosmtpd): scripts/deps installs it"

TEST_F(Mail, TheMessageArrivesWithItsSenderRecipientSubjectAndText) {
    MailServer server(dir / "server", "smtp");
    REQUIRE_SERVER(server);
    qv::Mailer m(plain(server.port()), outbox);
    // SMTP ends a message at a line holding a single dot, so a body sent raw would be cut there.
    // The accented letter checks that UTF-8 survives as well.
    const std::string text = "Level 2-7 is too hard.\nMerci, ça marche !\n.\nA line with a dot alone above.";
    const auto [sent, error] = send(m, text);
    EXPECT_TRUE(sent) << error;
    const auto mails = server.mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].mail_from, kAddress);
    EXPECT_EQ(mails[0].rcpt_tos, std::vector<std::string>{kAddress});
    EXPECT_NE(mails[0].headers.find("Subject: Quorvik/Android"), std::string::npos) << mails[0].headers;
    EXPECT_NE(mails[0].headers.find("From: <support@quorvik.example>"), std::string::npos);
    std::string body = mails[0].body;
    // Lines travel with CRLF ends and the composed mail closes its last line, so the carriage
    // returns are dropped and one newline is expected after the text.
    std::erase(body, '\r');
    EXPECT_EQ(body, text + "\n");
    EXPECT_EQ(m.outbox_size(), 0u);
    EXPECT_EQ(mails_in_outbox_file(), 0u) << "a sent mail leaves the outbox at once";
}

TEST_F(Mail, StartTlsToAServerWhoseCertificateIsNotTrustedSendsNothingAndKeepsTheMail) {
    fs::path cert, key;
    // The certificate is made on the spot, so no authority known to the client vouches for it and
    // the first attempt has to fail on the check.
    ASSERT_TRUE(quorvik::test::make_test_certificate(dir, cert, key))
        << "openssl could not make a certificate";
    MailServer server(dir / "server", "smtp", {"--cert", cert.string(), "--key", key.string()});
    REQUIRE_SERVER(server);
    qv::MailSettings s = plain(server.port());
    s.security = qv::MailSecurity::StartTls;
    {
        // The inner scope destroys this Mailer, so the mail can reach the next one only through
        // the outbox file.
        qv::Mailer m(s, outbox);
        const auto [sent, error] = send(m, "Please add more levels");
        EXPECT_FALSE(sent);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(m.outbox_size(), 1u);
    }
    EXPECT_TRUE(server.mails().empty());
    EXPECT_EQ(mails_in_outbox_file(), 1u);

    // Trusting that certificate, the same mail goes at the next start, over TLS.
    s.ca_file = cert.string();
    // Nobody calls send here: building a Mailer on an outbox that holds mail is enough to have it
    // tried again.
    qv::Mailer next(s, outbox);
    next.wait_until_idle();
    next.pump(world);
    ASSERT_EQ(server.mails().size(), 1u);
    EXPECT_EQ(server.mails()[0].body, "Please add more levels\r\n");
    EXPECT_EQ(mails_in_outbox_file(), 0u);
}

TEST_F(Mail, PlainTextGoesOnlyToAServerOnThisMachine) {
    qv::MailSettings s = plain(25);
    // Only the host differs from what plain() gives, so it is the pairing of None with a host
    // elsewhere that is refused.
    s.host = "mail.quorvik.example";
    qv::log::Capture log;
    qv::Mailer m(s, outbox);
    const auto [sent, error] = send(m, "hello");
    EXPECT_FALSE(sent);
    // An unreachable host would also leave sent false; the error text is what tells the refusal
    // from a failed connection.
    EXPECT_NE(error.find("this machine"), std::string::npos) << error;
    EXPECT_EQ(m.outbox_size(), 1u);
}

TEST_F(Mail, WithTheServerDownTheMailWaitsAndALaterStartSendsItOnce) {
    // The kept mail is not tied to this port: the later Mailers are given the running server's
    // port, and the mail goes by the settings of the start that sends it.
    const int port = quorvik::test::closed_port();
    {
        qv::Mailer m(plain(port), outbox);
        const auto [sent, error] = send(m, "Sent while offline");
        EXPECT_FALSE(sent);
        EXPECT_EQ(m.outbox_size(), 1u);
    }
    ASSERT_EQ(mails_in_outbox_file(), 1u);

    MailServer server(dir / "server", "smtp");
    REQUIRE_SERVER(server);
    // The first start sends the mail; the other two show that its removal reached the file, since
    // the server's count has to stay at 1.
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        qv::Mailer m(plain(server.port()), outbox);
        m.wait_until_idle();
        m.pump(world);
        EXPECT_EQ(server.mails().size(), 1u) << "sent at the first start after, and never again";
        EXPECT_EQ(m.outbox_size(), 0u);
    }
    EXPECT_EQ(server.mails()[0].body, "Sent while offline\r\n");
}

TEST_F(Mail, ALoginTheServerRefusesKeepsTheMail) {
    MailServer server(dir / "server", "smtp", {"--login", std::string(kAddress) + ":" + kPassword});
    REQUIRE_SERVER(server);
    qv::MailSettings s = plain(server.port());
    s.password = "not the password";
    {
        qv::Mailer m(s, outbox);
        EXPECT_FALSE(send(m, "first").first);
    }
    EXPECT_TRUE(server.mails().empty());
    s.password = kPassword;
    qv::Mailer m(s, outbox);
    // The new Mailer also finds "first" in the outbox, so this start has two mails to deliver.
    EXPECT_TRUE(send(m, "second").first);
    // The older mail has no callback to watch, so the test waits until the Mailer has nothing left
    // before it counts.
    m.wait_until_idle();
    m.pump(world);
    ASSERT_EQ(server.mails().size(), 2u) << "the one kept from before went too";
    EXPECT_EQ(server.mails()[0].login, std::string(kAddress)) << "the address is the login by default";
}

// The silent server has to be waited out in full, so it gets 1000 ms; the one that answers with
// nonsense should fail long before its 5000 ms.
struct BadServer {
    const char* mode;
    long timeout_ms;
};

// Mail is already a testing::Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class MailBadServers : public Mail, public ::testing::WithParamInterface<BadServer> {};

// Nonsense or silence: the send fails within its time, the log says why, the mail stays.
TEST_P(MailBadServers, FailWithinTheTimeOutAndKeepTheMail) {
    MailServer server(dir / "server", GetParam().mode);
    REQUIRE_SERVER(server);
    qv::MailSettings s = plain(server.port());
    s.timeout_ms = GetParam().timeout_ms;
    qv::log::Capture log;
    qv::Mailer m(s, outbox);
    std::optional<bool> sent;
    m.send(feedback("Are you there?"), [&](bool ok, const std::string&) { sent = ok; });
    m.wait_until_idle();
    m.pump(world);
    ASSERT_TRUE(sent.has_value());
    EXPECT_FALSE(*sent);
    EXPECT_TRUE(log.contains("not sent"));
    EXPECT_EQ(mails_in_outbox_file(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Servers, MailBadServers,
                         ::testing::Values(BadServer{"garbage", 5000}, BadServer{"silent", 1000}),
                         [](const auto& info) { return std::string(info.param.mode); });

// The main thread never waits for the server: frames go on while a send hangs, and its end is
// delivered by a frame's pump.
TEST_F(Mail, NoFrameWaitsOnTheMail) {
    MailServer server(dir / "server", "silent");
    REQUIRE_SERVER(server);
    qv::MailSettings s = plain(server.port());
    // The time-out has to outlast the thirty frames below, or busy() could be false by the time it
    // is checked.
    s.timeout_ms = 1500;
    // Installed in the world, the Mailer is pumped by the world's own steps, so the test never
    // calls pump itself.
    auto& m = world.install(std::make_shared<qv::Mailer>(s, outbox));
    std::optional<bool> sent;
    m.send(feedback("waiting"), [&](bool ok, const std::string&) { sent = ok; });
    world.step_frames(30);
    EXPECT_TRUE(m.busy()) << "thirty frames ran while the server kept silent";
    EXPECT_FALSE(sent.has_value());
    // The send is over after this, but its result is only queued; the callback runs in the next
    // step.
    m.wait_until_idle();
    EXPECT_FALSE(sent.has_value()) << "the end is reported in a frame, on the main thread";
    world.step();
    EXPECT_EQ(sent, std::optional<bool>(false));
}

TEST_F(Mail, QuittingDuringASendEndsItAndTheMailWaitsForTheNextStart) {
    MailServer server(dir / "server", "silent");
    REQUIRE_SERVER(server);
    qv::MailSettings s = plain(server.port());
    // Ten minutes: if the destructor waited for the time-out and did not cut the send short, the
    // test would hang at the closing brace.
    s.timeout_ms = 600000;
    {
        qv::Mailer m(s, outbox);
        m.send(feedback("bye"));
        while (mails_in_outbox_file() == 0) std::this_thread::yield();  // kept before it is tried
    }  // returns once the send has noticed it is cut short
    EXPECT_EQ(mails_in_outbox_file(), 1u);
}

TEST_F(Mail, ThePasswordAppearsInNoLogLineNoFileAndNoErrorText) {
    MailServer server(dir / "server", "smtp", {"--login", std::string(kAddress) + ":" + kPassword});
    REQUIRE_SERVER(server);
    // The most talkative level is set so that its lines are searched too. It outlives this test
    // unless changed, hence the return to info below.
    qv::log::set_console_level("trace");
    qv::log::Capture log;
    qv::MailSettings good = plain(server.port());
    good.password = kPassword;
    qv::MailSettings wrong = good;
    // The wrong password begins with the right one, so a single search for kPassword finds either
    // of them.
    wrong.password = std::string(kPassword) + "-old";
    std::vector<std::string> errors;
    // The order matters: the refused login leaves its mail in the outbox, and the good one then
    // sends both, which gives the two mails expected below.
    for (const qv::MailSettings& s : {wrong, good}) {
        qv::Mailer m(s, outbox);
        const auto [sent, error] = send(m, "My password is not in here");
        errors.push_back(error);
    }
    MailServer garbage(dir / "garbage", "garbage");
    qv::MailSettings noise = good;
    noise.port = garbage.port();
    {
        // This mail cannot be delivered and stays in the outbox, so there is a written file for
        // the search at the end to read.
        qv::Mailer m(noise, outbox);
        errors.push_back(send(m, "noise").second);
    }
    qv::log::set_console_level("info");
    ASSERT_EQ(server.mails().size(), 2u);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    for (const std::string& e : errors) EXPECT_EQ(e.find(kPassword), std::string::npos) << e;
    for (const auto& entry : fs::directory_iterator(dir)) {
        // Subfolders are passed over; the outbox lies directly in dir and is read.
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str().find(kPassword), std::string::npos) << entry.path();
    }
}

TEST_F(Mail, ADamagedOutboxIsMovedAsideAndMailGoesOn) {
    MailServer server(dir / "server", "smtp");
    REQUIRE_SERVER(server);
    // In turn: a mail with fields missing, bytes that are not JSON, a list that is a number, and a
    // complete mail whose sender hides a line break. The last one parses as JSON, but would add a
    // Bcc header of its own if it were sent.
    const char* damaged[] = {"{\"mails\": [{\"id\": \"x\"}]}", "\x01\x02 not json", "{\"mails\": 3}",
                             "{\"mails\": [{\"id\": \"a\", \"from\": \"x\\r\\nBcc: y\", \"to\": \"b\", "
                             "\"subject\": \"c\", \"body\": \"d\"}]}"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        std::ofstream(outbox) << text;
        qv::log::Capture log;
        // The outbox is read while the Mailer is being built, so the warning is there before
        // anything is sent.
        qv::Mailer m(plain(server.port()), outbox);
        EXPECT_TRUE(log.contains("cannot be read"));
        EXPECT_EQ(m.outbox_size(), 0u);
        EXPECT_TRUE(send(m, "after the damage").first);
    }
    EXPECT_EQ(server.mails().size(), 4u);
    // Each match adds 1. Four files after four rounds mean that every move found a name of its own
    // and did not replace an earlier one.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir))
        aside += entry.path().filename().string().rfind("mail_outbox.json.corrupt-", 0) == 0;
    EXPECT_EQ(aside, 4) << "each kept, none deleted";
}

TEST(MailCompose, HeadersAreFixedAndTheBodyTravelsInBase64) {
    // Line ends become CRLF and the last line is closed, so "a\nb" is encoded as the six bytes 61
    // 0D 0A 62 0D 0A, which in base64 are YQ0K and Yg0K.
    const std::string text = qv::compose_mail(feedback("a\nb"), "0123", "Mon, 05 Jan 2026 10:00:00 +0000");
    EXPECT_EQ(text,
              "Date: Mon, 05 Jan 2026 10:00:00 +0000\r\n"
              "From: <support@quorvik.example>\r\n"
              "To: <support@quorvik.example>\r\n"
              "Subject: Quorvik/Android\r\n"
              "Message-ID: <0123@quorvik.mail>\r\n"
              "MIME-Version: 1.0\r\n"
              "Content-Type: text/plain; charset=UTF-8\r\n"
              "Content-Transfer-Encoding: base64\r\n"
              "\r\n"
              "YQ0KYg0K\r\n");
    qv::MailSettings s;
    s.host = "127.0.0.1";
    // A line break in an address would start a new header, and a comma would turn one address into
    // two. The host is a good one here, so the message itself causes both refusals.
    EXPECT_FALSE(qv::mail_refusal(s, {"a@b\r\nBcc: c@d", kAddress, "s", ""}).empty());
    EXPECT_FALSE(qv::mail_refusal(s, {"a@b, c@d", kAddress, "s", ""}).empty());
    // Now the message is in order and the host is at fault: it has to be a bare name, not one with
    // a path behind it.
    s.host = "smtp.example.com/../x";
    EXPECT_FALSE(qv::mail_refusal(s, feedback("")).empty());
}

}  // namespace
