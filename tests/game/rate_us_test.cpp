// Rate-us and the feedback mail, opened from the exit prompt of the home screen: stars and their
// fills, where submitting leads, the text the feedback prompt sends to a real mail server on
// 127.0.0.1, and a prompt that closes only once the send has ended, with unsent feedback kept for
// the next start.
#include <gtest/gtest.h>

#include <string>

#include "menu_fixture.h"
#include "menus/rate_us_feedback.h"
#include "menus/velmora_engine.h"
#include "platform/services/mail.h"
#include "platform/services/system_services.h"
#include "platform/ui/btn_name.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "state/prefs_codec.h"
#include "support/harness.h"
#include "support/mail_server.h"

namespace {

namespace fs = std::filesystem;
using quorvik::test::Harness;
using quorvik::test::MailServer;

// The fixtures build on one another: RateUsPanel walks from the home screen to the stars, Feedback
// gives two stars and submits to reach the prompt, and two more add a running server or a closed
// port. Typed text goes from the box's label into rateUs_feedBack::FeedBack and on to the mailer,
// which works outside the frame loop and keeps unsent mail in an outbox. Tests therefore wait for
// the mailer to be idle and then step a frame, since only a frame closes the prompt. The last test
// walks the same way without a fixture, with taps and typed keys.
constexpr const char* kStars = "Panel_rate_us/rate_us/rate/";
// Both paths are plain char pointers, so in each joining + the other side has to be a std::string.
constexpr const char* kBox = "rate_us_Feedback_prompt/Panel/mail_box";

// The rate-us panel open as a player opens it: Esc on the home panel brings the exit prompt up,
// and its rate-us button the panel.
class RateUsPanel : public ::testing::Test {
  protected:
    // The harness takes its options only when it is built, so derived fixtures must pass theirs
    // here; SetUp would be too late.
    explicit RateUsPanel(Harness::Options options = {}) : h(std::move(options)) {}
    void SetUp() override {
        // The flag is stored before the scene opens, and the check below makes sure that the start
        // then leads to home.
        PrefsCodec::StoreBool(h.prefs(), "isPrivacyPolicy", false);
        ASSERT_TRUE(h.open("engine"));
        h.step(3);
        ASSERT_EQ(h.world().scenes().current(), "home");
        h.back();
        h.step(2);
        ASSERT_TRUE(shown("Panel_exitPrompt"));
        ASSERT_TRUE(h.click("Panel_exitPrompt/frame/rate_btn"));
    }
    // The pointer is not checked, so this is for use once SetUp has opened the scene.
    velmora_engine& engine() { return *h.component<velmora_engine>("velmora_engine"); }
    // find_any also returns objects that are switched off, so being found is not enough. A parent
    // that is off hides its children, and a path that finds nothing counts as not shown.
    bool shown(const std::string& path) {
        qv::GameObject* go = h.find_any(path);
        return go && go->active_in_hierarchy();
    }
    // Each star is read by itself, so a gap or a fill too many shows up: three stars must give
    // "***..", not just a count of three.
    std::string filled() {
        std::string out;
        for (int n = 1; n <= 5; ++n) out += shown(kStars + std::to_string(n) + "/fill") ? '*' : '.';
        return out;
    }
    bool tap(int star) { return h.click(kStars + std::to_string(star)); }
    const std::vector<std::string>& opened() { return qv::system_services(h.world()).opened_urls(); }
    Harness h;
};

TEST_F(RateUsPanel, EachTapFillsTheStarsUpToItsOwn) {
    ASSERT_TRUE(shown("Panel_rate_us"));
    EXPECT_EQ(filled(), ".....");
    ASSERT_TRUE(tap(3));
    EXPECT_EQ(filled(), "***..");
    // Going down from three to one checks that fills above the tapped star are taken away again.
    ASSERT_TRUE(tap(1));
    EXPECT_EQ(filled(), "*....");
    EXPECT_EQ(engine().starGiven, 1);
    ASSERT_TRUE(tap(5));
    EXPECT_EQ(filled(), "*****");
}

TEST_F(RateUsPanel, SubmittingWithoutAStarReplaysTheHintAndOpensNothing) {
    // Checked before the press, so that the hint seen afterwards can only come from submitting.
    EXPECT_FALSE(shown("Panel_rate_us/rate_us/rate_yes_btn/Label2"));
    ASSERT_TRUE(h.click("Panel_rate_us/rate_us/rate_yes_btn"));
    EXPECT_TRUE(shown("Panel_rate_us/rate_us/rate_yes_btn/Label2"));
    EXPECT_TRUE(shown("Panel_rate_us"));
    EXPECT_FALSE(shown("rate_us_Feedback_prompt"));
    EXPECT_TRUE(opened().empty());
}

struct Outcome {
    int stars;
    bool feedback;  // the feedback prompt opens (else the store page)
};

// RateUsPanel already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RateUsSubmit : public RateUsPanel, public ::testing::WithParamInterface<Outcome> {};

TEST_P(RateUsSubmit, OneToThreeAskForFeedbackFourAndFiveOpenTheStorePage) {
    ASSERT_TRUE(tap(GetParam().stars));
    ASSERT_TRUE(h.click("Panel_rate_us/rate_us/rate_yes_btn"));
    EXPECT_EQ(shown("rate_us_Feedback_prompt"), GetParam().feedback);
    EXPECT_EQ(shown("Panel_rate_us"), GetParam().feedback) << "the panel stays under the prompt, or closes";
    if (GetParam().feedback) {
        EXPECT_TRUE(opened().empty());
    } else {
        // Comparing the whole list checks that one page was opened and only once; its address is
        // read from the same setting the game has.
        EXPECT_EQ(opened(),
                  std::vector<std::string>{h.world().service<qv::Settings>().get("store_pages.game")});
    }
}

// The values are both ends and both sides of the border between 3 and 4; two stars are what the
// Feedback fixture gives.
INSTANTIATE_TEST_SUITE_P(Stars, RateUsSubmit,
                         ::testing::Values(Outcome{1, true}, Outcome{3, true}, Outcome{4, false},
                                           Outcome{5, false}),
                         [](const auto& info) { return std::to_string(info.param.stars) + "Stars"; });

TEST_F(RateUsPanel, WhileTheFeedbackPromptShowsStarsAndSubmitDoNothing) {
    ASSERT_TRUE(tap(2));
    ASSERT_TRUE(h.click("Panel_rate_us/rate_us/rate_yes_btn"));
    ASSERT_TRUE(shown("rate_us_Feedback_prompt"));
    // The handlers are called directly, because a pointer press would have to get past the prompt
    // lying over the panel.
    engine().rateUsStarsTap();  // a press that reached the panel beneath
    // The handler takes no argument and finds its star through pressed_button; if it acted here,
    // starGiven would become 5.
    qv::ui::pressed_button = h.find_any(kStars + std::string("5"));
    engine().rateUsStarsTap();
    // Acting on this would show in the log of opened pages or in the stars, both checked below.
    engine().rate_Yes_btn();
    EXPECT_EQ(engine().starGiven, 2);
    EXPECT_EQ(filled(), "**...");
    EXPECT_TRUE(opened().empty());
}

TEST_F(RateUsPanel, AStarNamedOtherThanOneToFiveIsLoggedAndChangesNothing) {
    ASSERT_TRUE(tap(2));
    // The reference is kept because the path stops finding the star once it is renamed.
    qv::GameObject& star = *h.find_any(kStars + std::string("4"));
    // The list has a word, an empty name, the neighbours 0 and 6, a negative number, and "3x",
    // which a parser that stops at the first non-digit would take for 3.
    for (const char* name : {"star", "", "6", "0", "3x", "-1"}) {
        SCOPED_TRACE(name);
        star.set_name(name);
        h.log().clear();
        // Sent straight to the object, since a click by path would need the old name.
        ASSERT_TRUE(star.send_message("OnClick"));
        EXPECT_TRUE(h.log().contains("is not named 1 to 5"));
        EXPECT_EQ(engine().starGiven, 2);
        // The name has to be back before filled() runs, because that looks for the fill under "4".
        star.set_name("4");
        EXPECT_EQ(filled(), "**...");
    }
}

TEST_F(RateUsPanel, NoClosesThePanelAndCloseHidesThePromptWithItsHint) {
    ASSERT_TRUE(tap(1));
    ASSERT_TRUE(h.click("Panel_rate_us/rate_us/rate_yes_btn"));
    ASSERT_TRUE(h.click("rate_us_Feedback_prompt/Panel/rate_submit"));  // nothing written: the hint
    EXPECT_TRUE(shown("rate_us_Feedback_prompt/Panel/rate_submit/feedBackText"));
    ASSERT_TRUE(h.click("rate_us_Feedback_prompt/Panel/close_btn"));
    EXPECT_FALSE(shown("rate_us_Feedback_prompt"));
    // The hint's own flag is read because shown() would be false anyway under the hidden prompt. A
    // flag left on would bring the hint back with the prompt.
    EXPECT_FALSE(h.find_any("rate_us_Feedback_prompt/Panel/rate_submit/feedBackText")->active_self());
    EXPECT_TRUE(shown("Panel_rate_us"));
    ASSERT_TRUE(h.click("Panel_rate_us/rate_us/rate_no_btn"));
    EXPECT_FALSE(shown("Panel_rate_us"));
}

// ---------------------------------------------------------------- the feedback mail

Harness::Options mail_to(const fs::path& dir, int port) {
    Harness::Options o;
    // The save is a file in the given folder, so a second harness on the same folder finds the
    // outbox of the first.
    o.save = dir / "prefs.sqlite3";
    o.settings = {
        {"mail.port", std::to_string(port)}, {"mail.security", "none"}, {"mail.timeout_ms", "3000"}};
    return o;
}

// Starts where the prompt is open and nothing is written yet. Two stars are enough, as one to
// three lead there.
class Feedback : public RateUsPanel {
  protected:
    Feedback(const fs::path& dir, int port) : RateUsPanel(mail_to(dir, port)) {}
    void SetUp() override {
        RateUsPanel::SetUp();
        ASSERT_TRUE(tap(2));
        ASSERT_TRUE(h.click("Panel_rate_us/rate_us/rate_yes_btn"));
        ASSERT_TRUE(shown("rate_us_Feedback_prompt"));
    }
    // The click gives the box the focus before the keys arrive, and the step lets the text reach
    // the label. A failed ASSERT leaves only this helper, not the calling test.
    void write(const std::string& text) {
        ASSERT_TRUE(h.click(kBox));
        h.type(text);
        h.step();
    }
    bool send() { return h.click("rate_us_Feedback_prompt/Panel/rate_submit"); }
    qv::Mailer& mail() { return qv::mailer(h.world()); }
    // This is the label as displayed, so it gives the placeholder while nothing is written.
    std::string field() { return h.component<qv::Label>(std::string(kBox) + "/Label")->text; }
};

class FeedbackToAServer : public Feedback {
  protected:
    FeedbackToAServer() : FeedbackToAServer(Harness::temp_dir("feedback")) {}
    explicit FeedbackToAServer(const fs::path& dir)
        : FeedbackToAServer(dir, std::make_unique<MailServer>(dir / "server", "smtp")) {}
    // The base is built before the member server, so the port is read from the parameter s, which
    // is moved into the member only afterwards. The two constructors above exist to make the
    // folder first, then the server in it.
    FeedbackToAServer(const fs::path& dir, std::unique_ptr<MailServer> s)
        : Feedback(dir, s->port()), server(std::move(s)) {}
    void SetUp() override {
        // Port 0 means the server did not start. Skipping here, before the base SetUp, leaves out
        // both the walk to the prompt and the test body.
        if (server->port() == 0)
            GTEST_SKIP() << "no test mail server (python3-aiosmtpd): scripts/deps installs it";
        Feedback::SetUp();
    }
    std::unique_ptr<MailServer> server;
};

TEST_F(FeedbackToAServer, TheTypedTextArrivesAndThePromptClosesOnceItWent) {
    EXPECT_EQ(field(), rateUs_feedBack::kPlaceholder);
    write("Level 2-7 is unfair: the camera sees me through the wall.");
    EXPECT_EQ(field(), "Level 2-7 is unfair: the camera sees me through the wall.");
    ASSERT_TRUE(send());
    // Pressing send copies the text at once, before the mail has gone.
    EXPECT_EQ(rateUs_feedBack::FeedBack, field());
    EXPECT_TRUE(shown("rate_us_Feedback_prompt")) << "open while the mail is on its way";
    ASSERT_TRUE(send());  // pressed again meanwhile: one mail all the same
    mail().wait_until_idle();
    EXPECT_TRUE(shown("rate_us_Feedback_prompt")) << "the end is taken in by a frame";
    h.step();
    EXPECT_FALSE(shown("rate_us_Feedback_prompt"));
    EXPECT_FALSE(shown("Panel_rate_us"));
    EXPECT_TRUE(h.log().contains("success"));
    EXPECT_EQ(field(), rateUs_feedBack::kPlaceholder) << "the next visit starts on a blank page";

    const auto mails = server->mails();
    // An ASSERT, because the lines below index the first mail; it also shows that the second press
    // sent nothing.
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].mail_from, "support@quorvik.example");
    EXPECT_EQ(mails[0].rcpt_tos, std::vector<std::string>{"support@quorvik.example"});
    EXPECT_NE(mails[0].headers.find("Subject: Quorvik/Android"), std::string::npos);
    // The text was typed without a line end; mail lines end in CRLF, so the body arrives with one.
    EXPECT_EQ(mails[0].body, "Level 2-7 is unfair: the camera sees me through the wall.\r\n");
}

TEST_F(FeedbackToAServer, ThePlaceholderOrNothingSendsNothingAndReplaysTheHint) {
    for (bool erase_all : {false, true}) {
        SCOPED_TRACE(erase_all ? "emptied" : "untouched");
        if (erase_all) {
            write("x");
            // Set directly on the label, after a typed character has replaced the placeholder, to
            // test empty text as a case of its own.
            h.component<qv::Label>(std::string(kBox) + "/Label")->text.clear();  // a label left empty
        }
        ASSERT_TRUE(send());
        EXPECT_TRUE(shown("rate_us_Feedback_prompt/Panel/rate_submit/feedBackText"));
        // Not busy right after the press means that no send was begun, so there is nothing to wait
        // for.
        EXPECT_FALSE(mail().busy());
        EXPECT_TRUE(shown("rate_us_Feedback_prompt"));
    }
    h.step();
    EXPECT_TRUE(server->mails().empty());
    // An empty outbox matters as well: a mail kept there would go out at the next start.
    EXPECT_EQ(mail().outbox_size(), 0u);
}

TEST_F(FeedbackToAServer, ShowingThePromptAgainStartsWithNoFeedbackRead) {
    write("first thoughts");
    // FeedBack is static and outlives a visit to the prompt, so an old value is planted to see it
    // cleared.
    rateUs_feedBack::FeedBack = "left from before";
    h.find_any("rate_us_Feedback_prompt")->set_active(false);
    // No frame is stepped afterwards, so the clearing has to happen as the prompt is switched on.
    h.find_any("rate_us_Feedback_prompt")->set_active(true);
    EXPECT_EQ(rateUs_feedBack::FeedBack, "");
}

// Made before the harness, which needs it.
struct FeedbackFolder {
    fs::path dir_ = Harness::temp_dir("feedback-down");
};

// Bases are built in the order listed, so dir_ exists when Feedback receives it; a member of this
// class would be initialised too late.
class FeedbackServerDown : protected FeedbackFolder, public Feedback {
  protected:
    FeedbackServerDown() : Feedback(dir_, quorvik::test::closed_port()) {}
};

TEST_F(FeedbackServerDown, ThePromptClosesTheOutboxKeepsTheTextAndTheNextStartSendsItOnce) {
    write("Sent on a train with no signal");
    ASSERT_TRUE(send());
    mail().wait_until_idle();
    h.step();
    EXPECT_FALSE(shown("rate_us_Feedback_prompt")) << "closed as after a success";
    EXPECT_TRUE(h.log().contains("Error"));
    // The failed mail has to be in the outbox before a server exists, or the later starts would
    // prove nothing.
    EXPECT_EQ(mail().outbox_size(), 1u);

    MailServer server(dir_ / "server", "smtp");
    // Only the second half needs a server, so the checks on closing and keeping have already run.
    if (server.port() == 0) GTEST_SKIP() << "no test mail server (python3-aiosmtpd)";
    // The first start delivers the mail; the second has the same save and must leave the count at
    // one, which shows that the mail was taken out of the outbox.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        Harness later(mail_to(dir_, server.port()));  // the game started again on the same save
        // No scene is opened: a new world with its mailer is enough to send what was kept.
        qv::mailer(later.world()).wait_until_idle();
        later.step();
        ASSERT_EQ(server.mails().size(), 1u) << "sent at the next start, and only then";
        EXPECT_EQ(server.mails()[0].body, "Sent on a train with no signal\r\n");
        EXPECT_EQ(qv::mailer(later.world()).outbox_size(), 0u);
    }
}

// ---------------------------------------------------------------- the player's way

// From the home panel by the pointer and the keys alone: Esc, the exit prompt's rate-us button, three
// stars, the feedback typed and sent to a real server; then four stars, which open the store page.
TEST(RateUsFromTheExitPrompt, ThreeStarsMailTheFeedbackAndFourOpenTheStorePage) {
    const fs::path dir = Harness::temp_dir("rate-us-way");
    MailServer server(dir / "server", "smtp");
    if (server.port() == 0)
        GTEST_SKIP() << "no test mail server (python3-aiosmtpd): scripts/deps installs it";
    Harness h(mail_to(dir, server.port()));
    PrefsCodec::StoreBool(h.prefs(), "isPrivacyPolicy", false);
    ASSERT_TRUE(h.open("engine"));
    h.step(3);
    // Paths in this test begin at velmora_engine, unlike those of the fixtures.
    const auto showing = [&](const std::string& path) { return menu_test::showing(h, path); };

    h.back();
    h.step(2);
    ASSERT_TRUE(showing("velmora_engine/Panel_exitPrompt"));
    menu_test::tap(h, "velmora_engine/Panel_exitPrompt/frame/rate_btn");
    ASSERT_TRUE(showing("velmora_engine/Panel_rate_us"));
    menu_test::tap(h, "velmora_engine/Panel_rate_us/rate_us/rate/3");
    menu_test::tap(h, "velmora_engine/Panel_rate_us/rate_us/rate_yes_btn");
    ASSERT_TRUE(showing("velmora_engine/rate_us_Feedback_prompt"));
    menu_test::tap(h, "velmora_engine/rate_us_Feedback_prompt/Panel/mail_box");
    h.type("More levels like 1-3, please.");
    h.step();
    menu_test::tap(h, "velmora_engine/rate_us_Feedback_prompt/Panel/rate_submit");
    // The same two steps as in the fixtures' tests: the send ends first, then a frame takes in the
    // result.
    qv::mailer(h.world()).wait_until_idle();
    h.step();
    EXPECT_FALSE(showing("velmora_engine/rate_us_Feedback_prompt"));
    EXPECT_FALSE(showing("velmora_engine/Panel_rate_us"));
    EXPECT_TRUE(showing("velmora_engine/Panel_exitPrompt")) << "the exit prompt is still the question";
    ASSERT_EQ(server.mails().size(), 1u);
    EXPECT_EQ(server.mails()[0].body, "More levels like 1-3, please.\r\n");
    EXPECT_EQ(qv::mailer(h.world()).outbox_size(), 0u) << "sent, so out of the outbox";

    menu_test::tap(h, "velmora_engine/Panel_exitPrompt/frame/rate_btn");
    // The panel was closed in between, so this checks that the three stars outlast it.
    EXPECT_TRUE(showing("velmora_engine/Panel_rate_us/rate_us/rate/3/fill")) << "the stars given before";
    menu_test::tap(h, "velmora_engine/Panel_rate_us/rate_us/rate/4");
    menu_test::tap(h, "velmora_engine/Panel_rate_us/rate_us/rate_yes_btn");
    EXPECT_FALSE(showing("velmora_engine/Panel_rate_us"));
    EXPECT_EQ(qv::system_services(h.world()).opened_urls(),
              std::vector<std::string>{h.world().service<qv::Settings>().get("store_pages.game")});
    EXPECT_TRUE(h.log().contains("Page to open: https://"));
    // Still the one mail from before: submitting four stars opened the page and sent nothing.
    EXPECT_EQ(server.mails().size(), 1u);
}

}  // namespace
