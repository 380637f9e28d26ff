// The system services, the phone bridge and the screen: which pages may be opened, how the phone
// layer's messages reach their receivers, and the script line that stands in for that layer.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/device/screen_orientation.h"
#include "platform/input/script.h"
#include "platform/services/phone_bridge.h"
#include "platform/services/system_services.h"

namespace {

// The tests around a service build their own qv::World and fetch the service from it, so pages,
// calls and orientation changes recorded in one case are gone in the next. Refusals are checked
// from two sides, the return value and the text held by a log capture that is set up before the
// call it has to observe. The page and bad-message tests run once per table row. The script test
// needs no world and hands text straight to the parser.
struct Address {
    const char* url;
    bool opened;
};

class PageAddress : public ::testing::TestWithParam<Address> {};

TEST_P(PageAddress, OnlyWebPagesReachTheOpener) {
    qv::World world;
    qv::SystemServices& services = qv::system_services(world);
    std::vector<std::string> handed;
    // This opener succeeds whenever it is called, so a false from open_url can only come from the
    // address check before it.
    services.opener = [&](const std::string& url) {
        handed.push_back(url);
        return true;
    };
    qv::log::Capture log;
    EXPECT_EQ(services.open_url(GetParam().url), GetParam().opened);
    EXPECT_EQ(handed.size(), GetParam().opened ? 1u : 0u);
    EXPECT_EQ(services.opened_urls().size(), GetParam().opened ? 1u : 0u);
    EXPECT_EQ(log.contains("only http and https addresses are opened"), !GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    SystemServices, PageAddress,
    ::testing::Values(Address{"https://play.example.com/store/apps/details?id=a.b", true},
                      Address{"http://example.com", true}, Address{"HTTPS://EXAMPLE.COM/x", true},
                      Address{"file:///etc/passwd", false}, Address{"javascript:alert(1)", false},
                      Address{"https://", false}, Address{"https:///path", false}, Address{"", false},
                      Address{"https://example.com/a b", false}, Address{"https://example.com/\"x\"", false},
                      Address{"example.com", false}, Address{"ftp://example.com", false}));

TEST(SystemServices, WithoutAnOpenerPagesAreOnlyRecordedAndAFailingOpenerIsReported) {
    qv::World world;
    qv::SystemServices& services = qv::system_services(world);
    EXPECT_TRUE(services.open_url("https://example.com/a"));
    ASSERT_EQ(services.opened_urls().size(), 1u);
    EXPECT_EQ(services.opened_urls()[0], "https://example.com/a");

    // The address is acceptable this time, so the failure comes from the opener and the log names
    // the page instead of the allowed schemes.
    services.opener = [](const std::string&) { return false; };
    qv::log::Capture log;
    EXPECT_FALSE(services.open_url("https://example.com/b"));
    EXPECT_TRUE(log.contains("could not open https://example.com/b"));
    EXPECT_FALSE(services.quit_requested());
    services.quit();
    EXPECT_TRUE(services.quit_requested());
    // Addresses are compared, not values: with a second instance, an opener set through one
    // reference would be unknown to the other.
    EXPECT_EQ(&qv::system_services(world), &services) << "one service per world";
}

// A receiver of phone messages, and a handler of the same name that takes no text.
class Listener : public qv::Component {
  public:
    static constexpr const char* type_name = "Listener";
    // Both handlers are registered by name, which lets the fault test show that a registered name
    // alone does not make a message receiver.
    static void describe(qv::TypeBuilder<Listener>& t) {
        t.op("greet", &Listener::greet).op("poke", &Listener::poke);
    }
    std::vector<std::string> heard;
    int pokes = 0;
    // The view is copied into an owned string, so the tests can read it after the delivery has
    // ended.
    void greet(std::string_view text) { heard.emplace_back(text); }
    void poke() { ++pokes; }
};

TEST(PhoneBridge, MessagesReachEveryReceiverOfTheActiveObjectWithTheirText) {
    qv::World world;
    qv::GameObject& go = world.create("friend");
    auto& a = go.add_component<Listener>();
    // The reference a is still read after this second add, so a component has to keep its address
    // when its object gains another.
    auto& b = go.add_component<Listener>();
    qv::PhoneBridge& bridge = qv::phone_bridge(world);
    EXPECT_TRUE(bridge.deliver(world, "friend", "greet", "hello there"));
    EXPECT_EQ(a.heard, std::vector<std::string>{"hello there"});
    EXPECT_EQ(b.heard, std::vector<std::string>{"hello there"});
}

struct BadMessage {
    const char* object;
    const char* operation;
    // Only a fragment of the log line, matched with contains().
    const char* logged;
};

class PhoneBridgeFaults : public ::testing::TestWithParam<BadMessage> {};

TEST_P(PhoneBridgeFaults, AreLoggedAndChangeNothing) {
    qv::World world;
    qv::GameObject& go = world.create("friend");
    auto& listener = go.add_component<Listener>();
    // This object exists but is inactive, and it must give the same answer as "nobody", which was
    // never created.
    world.create("hidden").set_active(false);
    qv::log::Capture log;
    // A text goes along with all rows, so "poke" is refused for having no parameter to take it,
    // while "wave" is refused as an unknown name.
    EXPECT_FALSE(qv::phone_bridge(world).deliver(world, GetParam().object, GetParam().operation, "5"));
    EXPECT_TRUE(log.contains(GetParam().logged)) << GetParam().logged;
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_EQ(listener.pokes, 0) << "a handler without a text is not a message receiver";
}

INSTANTIATE_TEST_SUITE_P(PhoneBridge, PhoneBridgeFaults,
                         ::testing::Values(BadMessage{"nobody", "greet", "no active object \"nobody\""},
                                           BadMessage{"hidden", "greet", "no active object \"hidden\""},
                                           BadMessage{"friend", "wave", "\"friend\" does not take it"},
                                           BadMessage{"friend", "poke", "\"friend\" does not take it"}));

TEST(PhoneBridge, RecordsTheCallsTheGameMakes) {
    qv::World world;
    qv::PhoneBridge& bridge = qv::phone_bridge(world);
    EXPECT_TRUE(bridge.call_static_object("com.games.apps.main.MainPanelActivity", "ctx", "hideSplashView"));
    // This has to stop the test on failure, because calls()[0] would otherwise read from an empty
    // list.
    ASSERT_EQ(bridge.calls().size(), 1u);
    EXPECT_EQ(bridge.calls()[0].class_name, "com.games.apps.main.MainPanelActivity");
    EXPECT_EQ(bridge.calls()[0].field, "ctx");
    EXPECT_EQ(bridge.calls_of("hideSplashView"), 1);
    EXPECT_EQ(bridge.calls_of("somethingElse"), 0);
}

TEST(ScreenOrientation, CountsOnlyRealChanges) {
    qv::World world;
    qv::ScreenOrientation& screen = qv::screen_orientation(world);
    EXPECT_EQ(screen.current(), qv::Orientation::LandscapeLeft);
    // Setting the orientation already in force leaves the count at 0. If it counted, the switch
    // below would give 2 instead of 1.
    screen.set(qv::Orientation::LandscapeLeft);
    EXPECT_EQ(screen.changes(), 0);
    screen.set(qv::Orientation::LandscapeRight);
    EXPECT_EQ(screen.current(), qv::Orientation::LandscapeRight);
    EXPECT_EQ(screen.changes(), 1);
}

TEST(InputScript, MessageLinesNameTheObjectTheMessageAndItsText) {
    qv::Script script;
    std::string error;
    ASSERT_TRUE(
        qv::parse_script("1 message velmora_engine gameRequest 5\n"
                         "2 message \"UI Root\" loggedIn \"signed in as Ana\"\n"
                         "3 message velmora_engine gameRequest\n",
                         script, error))
        << error;
    ASSERT_EQ(script.events.size(), 3u);
    const qv::ScriptEvent& first = script.events[0];
    EXPECT_EQ(first.kind, qv::ScriptEvent::Kind::Message);
    EXPECT_EQ(first.target, "velmora_engine");
    EXPECT_EQ(first.operation, "gameRequest");
    EXPECT_EQ(first.text, "5");
    EXPECT_EQ(script.events[1].target, "UI Root");
    EXPECT_EQ(script.events[1].text, "signed in as Ana");
    EXPECT_EQ(script.events[2].text, "") << "no text is an absent one";

    EXPECT_FALSE(qv::parse_script("1 message velmora_engine\n", script, error));
    // Lines are numbered from 1 within the text just passed; the three lines parsed earlier do not
    // count.
    EXPECT_NE(error.find("line 1: message needs an object and a message name"), std::string::npos) << error;
    // At most three words may follow "message". Here c is the text and d is one too many, which is
    // why a text with spaces needs its quotes.
    EXPECT_FALSE(qv::parse_script("1 message a b c d\n", script, error));
    EXPECT_NE(error.find("unexpected \"d\""), std::string::npos) << error;
}

}  // namespace
