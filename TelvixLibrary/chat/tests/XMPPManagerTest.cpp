#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include <sys/socket.h>
#include <unistd.h>

#include "TelvixLibrary/chat/XMPPManager.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/tests/LogCapture.h"
#include "platform/testing/LoopbackListener.h"
#include "platform/testing/TestSupport.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/xmpp/XmppStandIn.h"

using platform::RunLoop;
using platform::Settings;
using platform::Value;
using sandbox::XmlElement;
using sandbox::XmppStandIn;

namespace {

using platform::testing::waitFor;

// The part before the @ is used on its own as well: the invitation test expects it as the room
// nick, and the log test searches the log for it.
constexpr const char* kUser = "13800000001@localhost";
constexpr const char* kPassword = "chat-pass-1";

// Gives each test its own server and client. The settings they share are process-wide, so
// overrides made by one test last until TearDown clears them.
class ChatTest : public ::testing::Test {
protected:
    void SetUp() override { startServer(XmppStandIn::Options{}); }
    // The order matters: the client disconnects while its server still exists, is destroyed once
    // it reports Disconnected, and the loop then runs briefly for work still queued. Only then do
    // the server and the settings go. The null check covers a test that ended between dropping one
    // client and creating the next.
    void TearDown() override {
        if (manager) {
            manager->disconnect();
            platform::testing::waitFor([&] { return manager->state() == XMPPManager::State::Disconnected; });
            manager.reset();
        }
        RunLoop::main().runFor(std::chrono::milliseconds(10));
        server.reset();
        Settings::shared().clearOverrides();
    }

    // Also serves to replace the server inside a test. The assignment destroys the previous one,
    // so a caller drops the old client first.
    void startServer(XmppStandIn::Options options) {
        server = std::make_unique<XmppStandIn>(std::move(options));
        server->start();
        auto& settings = Settings::shared();
        settings.set("telvix.chat_host", "127.0.0.1");
        settings.set("telvix.chat_port", server->port());
        settings.set("telvix.chat_domain", "localhost");
        // Adds the sandbox authority to those the client accepts. Without it the default server
        // would be turned down like the "unknown authority" case below.
        settings.set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        manager = std::make_unique<XMPPManager>();
    }

    // Waits for the recorded presence as well as for Online, because the client can change state
    // before the server has read what it sent. A failed ASSERT here returns from this helper only;
    // the calling test continues.
    void signIn() {
        manager->loginwithNameAndPassword(kUser, kPassword);
        ASSERT_TRUE(platform::testing::waitFor([&] {
            return manager->state() == XMPPManager::State::Online && !sent("presence").empty();
        }));
    }

    std::vector<XmlElement> sent(const std::string& name) const { return server->stanzas(name); }
    std::vector<XmlElement> sentTo(const std::string& name, const std::string& to) const {
        std::vector<XmlElement> out;
        for (auto& s : sent(name))
            if (s.attr("to") == to) out.push_back(s);
        return out;
    }

    // Declared before the client so that, with members destroyed in reverse order, the client goes
    // first.
    std::unique_ptr<XmppStandIn> server;
    std::unique_ptr<XMPPManager> manager;
};

TEST_F(ChatTest, SignsInOverVerifiedTlsFetchesRosterAndGoesOnline) {
    signIn();
    EXPECT_EQ(manager->myJid(), std::string(kUser) + "/iPhone");
    EXPECT_TRUE(manager->isXmppConnected());
    ASSERT_EQ(sent("starttls").size(), 1u);
    ASSERT_EQ(sent("auth").size(), 1u);
    // Being Online does not imply that the roster has arrived; signIn does not wait for that
    // reply.
    EXPECT_TRUE(waitFor([&] { return !manager->rosterJids().empty(); }));
    EXPECT_EQ(manager->rosterJids(), std::vector<std::string>{"friend@localhost"});
    // localhost is not one of the listed domains: a presence without priority.
    ASSERT_TRUE(waitFor([&] { return sent("presence").size() == 1; }));
    auto presence = sent("presence").front();
    EXPECT_EQ(presence.child("priority"), nullptr);
    // In XMPP a presence without a type announces that the user is available.
    EXPECT_FALSE(presence.hasAttr("type"));
}

TEST_F(ChatTest, ListedDomainAnnouncesPriority24) {
    // The server's domain stands in the middle, so a comparison with only the first or last entry
    // would fail. The list is set after the client was created, so it has to be read later than
    // construction.
    Settings::shared().set("telvix.chat_priority_domains", Value::array({"a.example", "localhost", "b.example"}));
    signIn();
    ASSERT_TRUE(waitFor([&] { return !sent("presence").empty(); }));
    auto presence = sent("presence").front();  // a copy: the list sent() returns is gone after this line
    const XmlElement* priority = presence.child("priority");
    ASSERT_NE(priority, nullptr);
    EXPECT_EQ(priority->text, "24");
}

TEST_F(ChatTest, ConnectingAgainKeepsTheAddressAndNoPasswordOpensNothing) {
    EXPECT_FALSE(manager->connectToServerWithJid(kUser));  // no password yet
    EXPECT_EQ(manager->state(), XMPPManager::State::Disconnected);
    manager->loginwithNameAndPassword(kUser, kPassword);
    // The attempt for kUser is already under way, so the call returns true without taking over the
    // new address.
    EXPECT_TRUE(manager->connectToServerWithJid("other@localhost"));
    EXPECT_EQ(manager->myJid(), std::string(kUser) + "/iPhone");
    // A second login during the attempt replaces the stored password but not the address.
    manager->loginwithNameAndPassword("other@localhost", "changed");
    EXPECT_EQ(manager->password(), "changed");
    EXPECT_EQ(manager->myJid(), std::string(kUser) + "/iPhone");
}

TEST_F(ChatTest, RefusedPasswordLeavesTheUserSignedOut) {
    manager->loginwithNameAndPassword(kUser, "wrong");
    // Seeing the auth stanza first shows that the password reached the server, so the disconnect
    // that follows is not merely a failed connection.
    ASSERT_TRUE(waitFor([&] { return !sent("auth").empty(); }));
    EXPECT_TRUE(waitFor([&] { return manager->state() == XMPPManager::State::Disconnected; }));
    // No address was bound, so the session never got past authentication.
    EXPECT_TRUE(server->boundAddresses().empty());
}

// Servers whose stream must not carry the password.
TEST_F(ChatTest, UntrustedOrUnencryptedServersGetNoSignIn) {
    sandbox::CertificateAuthority stranger("Some Other Authority");
    struct Case {
        const char* what;
        XmppStandIn::Options options;
    };
    std::vector<Case> cases(3);
    cases[0].what = "unknown authority";
    // The names are right and only the issuer is unknown, so this case depends on the chain check
    // alone.
    cases[0].options.certificate = stranger.issueServerCertificate({"localhost"}, {"127.0.0.1"});
    cases[1].what = "another name";
    // The reverse of the case before: an accepted issuer, but a certificate for another host, so
    // only the name check can stop it.
    cases[1].options.certificate =
        sandbox::SandboxCertificates::shared().authority().issueServerCertificate({"other.example"}, {});
    cases[2].what = "no STARTTLS";
    cases[2].options.offerTls = false;
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The client must go before startServer destroys the server it was using.
        manager.reset();
        startServer(c.options);
        manager->loginwithNameAndPassword(kUser, kPassword);
        EXPECT_TRUE(waitFor([&] { return manager->state() == XMPPManager::State::Disconnected; }));
        // Leaves time for a late auth stanza to arrive before its absence is checked.
        RunLoop::main().runFor(std::chrono::milliseconds(20));
        EXPECT_TRUE(sent("auth").empty());
        EXPECT_FALSE(manager->isXmppConnected());
    }
}

TEST_F(ChatTest, AServerThatTakesTheConnectionAndSaysNothingEndsTheSignIn) {
    // The kernel completes the connection; nobody ever reads it or answers.
    platform::testing::LoopbackListener silent;
    Settings::shared().set("telvix.chat_port", static_cast<long long>(silent.port()));
    Settings::shared().set("telvix.chat_sign_in_timeout_seconds", 0.5);
    platform::testing::LogCapture lines;
    manager->loginwithNameAndPassword(kUser, kPassword);
    // The call returns while the attempt is still open; the outcome comes later through the run
    // loop.
    EXPECT_EQ(manager->state(), XMPPManager::State::Connecting);
    EXPECT_TRUE(waitFor([&] { return manager->state() == XMPPManager::State::Disconnected; }, std::chrono::seconds(5)));
    EXPECT_FALSE(manager->isXmppConnected());
    EXPECT_NE(lines.text().find("did not complete the sign-in within 0.5 s"), std::string::npos) << lines.text();
    silent.close();

    // A sign-in that completes is not cut when its time comes.
    Settings::shared().set("telvix.chat_port", server->port());
    // The same client signs in again, so a timed-out attempt must leave it usable.
    signIn();
    // 700 ms is past the 0.5 s limit, so a timer left running after the successful sign-in would
    // fire within this wait.
    RunLoop::main().runFor(std::chrono::milliseconds(700));
    EXPECT_EQ(manager->state(), XMPPManager::State::Online);
}

TEST_F(ChatTest, AHostThatNeverAnswersOrRefusesHoldsNeitherTheMainThreadNorTheSignIn) {
    Settings::shared().set("telvix.chat_sign_in_timeout_seconds", 0.5);
    for (bool refuses : {false, true}) {
        SCOPED_TRACE(refuses ? "refused" : "never answers");
        // A full queue drops the handshake, as a host that is away would.
        platform::testing::LoopbackListener host(0);
        host.fillQueue();
        // Closing the listener turns the silent host into one that refuses, since nothing listens
        // on the port any more.
        if (refuses) host.close();
        Settings::shared().set("telvix.chat_port", static_cast<long long>(host.port()));
        manager = std::make_unique<XMPPManager>();
        platform::testing::LogCapture lines;
        const auto start = std::chrono::steady_clock::now();
        manager->loginwithNameAndPassword(kUser, kPassword);
        // 400 ms is below the 0.5 s limit, so a login call that blocked until the timeout would
        // fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(400));
        EXPECT_TRUE(waitFor([&] { return manager->state() == XMPPManager::State::Disconnected; }, std::chrono::seconds(5)));
        // The two rounds must end for different reasons: a refusal is reported as a failed
        // connection, silence as a sign-in that ran out of time.
        EXPECT_NE(lines.text().find(refuses ? "Unable to connect to the chat server" : "did not complete the sign-in"),
                  std::string::npos)
            << lines.text();
    }
}

TEST_F(ChatTest, AStanzaThatNeverEndsClosesTheConnection) {
    // A server that opens its stream and then sends one element without end.
    platform::testing::LoopbackListener endless;
    // Counts the bytes handed to the socket. The serving thread writes it and the test thread
    // reads it, hence the atomic.
    std::atomic<std::size_t> sent{0};
    std::thread serving([&] {
        const int fd = endless.accept();
        if (fd < 0) return;
        char request[4096];
        (void)::read(fd, request, sizeof request);
        // The features element is opened and never closed, so all the spaces sent afterwards
        // belong to one unfinished stanza.
        std::string chunk =
            "<?xml version='1.0'?><stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams' "
            "from='localhost' id='s1' version='1.0'><stream:features>";
        const std::string more(16 * 1024, ' ');
        // The 512 MiB cap ends the loop even if the client keeps reading. MSG_NOSIGNAL makes a
        // send to a closed connection return an error, which also ends the loop, instead of
        // raising SIGPIPE and killing the test process.
        while (sent < (512u << 20) && ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0) {
            sent += chunk.size();
            chunk = more;
        }
        ::close(fd);
    });
    Settings::shared().set("telvix.chat_port", static_cast<long long>(endless.port()));
    Settings::shared().set("telvix.chat_sign_in_timeout_seconds", 0);
    // Twelve chunks of 16384 spaces make 196608 bytes, still under the limit; the thirteenth
    // brings them to 212992 and over it.
    Settings::shared().set("telvix.chat_max_stanza_bytes", 200000);
    platform::testing::LogCapture lines;
    manager->loginwithNameAndPassword(kUser, kPassword);
    // EXPECT and not ASSERT up to the join: returning early would destroy a joinable std::thread,
    // which terminates the process.
    EXPECT_TRUE(waitFor([&] { return manager->state() == XMPPManager::State::Disconnected; }, std::chrono::seconds(10)));
    EXPECT_NE(lines.text().find("a stanza of more than 200000 bytes"), std::string::npos) << lines.text();
    endless.close();
    serving.join();
    // The bound is far looser than 200000 because bytes held in the socket buffers count as sent
    // although the client never read them.
    EXPECT_LT(sent.load(), 64u << 20);
}

TEST_F(ChatTest, JoiningConfiguresTheRoomAndReflectedMessagesArePosted) {
    signIn();
    std::vector<Value> posted;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        XMPPManager::kRoomMessageNotification, [&](const platform::Notification& n) { posted.push_back(n.userInfo()); });

    manager->initChatRoomWithRoomJidNickName("movie42", "viewer");
    // The configuration follows the join, so once an iq to the room is recorded the presence
    // checked next is there too.
    ASSERT_TRUE(waitFor([&] { return !sentTo("iq", "movie42@muc.localhost").empty(); }));
    auto joins = sentTo("presence", "movie42@muc.localhost/viewer");
    ASSERT_EQ(joins.size(), 1u);
    const XmlElement* x = joins[0].child("x", "http://jabber.org/protocol/muc");
    ASSERT_NE(x, nullptr);
    ASSERT_NE(x->child("history"), nullptr);
    // Zero for both limits asks the room for no earlier messages.
    EXPECT_EQ(x->child("history")->attr("maxstanzas"), "0");
    EXPECT_EQ(x->child("history")->attr("maxchars"), "0");

    auto iqs = sentTo("iq", "movie42@muc.localhost");
    const XmlElement& config = iqs.front();
    EXPECT_EQ(config.attr("type"), "set");
    const XmlElement* form = config.child("query", "http://jabber.org/protocol/muc#owner")->child("x", "jabber:x:data");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->attr("type"), "submit");
    std::vector<std::pair<std::string, std::string>> fields;
    for (auto* f : form->childrenNamed("field")) {
        EXPECT_FALSE(f->hasAttr("type"));
        fields.emplace_back(f->attr("var"), f->child("value")->text);
    }
    // Comparing vectors fixes the order of the fields as well as their values.
    EXPECT_EQ(fields, (std::vector<std::pair<std::string, std::string>>{{"muc#roomconfig_maxusers", "10000"},
                                                                         {"muc#roomconfig_changesubject", "1"},
                                                                         {"muc#roomconfig_publicroom", "0"},
                                                                         {"muc#roomconfig_allowinvites", "1"}}));
    // then the form read and the three lists
    EXPECT_TRUE(waitFor([&] { return sentTo("iq", "movie42@muc.localhost").size() == 5u; }));

    // The client does not post its own text on sending; the notification comes from the copy the
    // room reflects back.
    manager->sendRoomMessage("{\"content\":\"hi\"}");
    ASSERT_TRUE(waitFor([&] { return posted.size() == 1u; }));
    auto messages = sent("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].attr("type"), "groupchat");
    EXPECT_EQ(messages[0].attr("from"), kUser);
    EXPECT_EQ(messages[0].attr("to"), "movie42@muc.localhost");
    // The notification carries only the room's name, without domain or nick, while "to" is the
    // user's full address with the resource.
    EXPECT_EQ(posted[0]["from"], "movie42");
    EXPECT_EQ(posted[0]["to"], std::string(kUser) + "/iPhone");
    EXPECT_EQ(posted[0]["body"], "{\"content\":\"hi\"}");

    manager->leaveRoom();
    // After leaveRoom the text still goes out to the last room, but messages from it no longer
    // reach the observer.
    manager->sendRoomMessage("after");
    ASSERT_TRUE(waitFor([&] { return sent("message").size() == 2u; }));
    EXPECT_EQ(sent("message")[1].attr("to"), "movie42@muc.localhost");
    RunLoop::main().runFor(std::chrono::milliseconds(30));
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(server->streamErrors(), 0u);
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(ChatTest, MessagesFromTheRoomAddressAreComparedWithoutLetterCase) {
    signIn();
    std::vector<Value> posted;
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        XMPPManager::kRoomMessageNotification, [&](const platform::Notification& n) { posted.push_back(n.userInfo()); });
    manager->initChatRoomWithRoomJidNickName("movie7", "viewer");
    ASSERT_TRUE(waitFor([&] { return !sentTo("iq", "movie7@muc.localhost").empty(); }));
    server->deliver(kUser, "<message type='GroupChat' from='movie7@muc.localhost'><body>a</body></message>");
    // This one must not be posted: a type in other letter case counts only from the bare room
    // address, while plain "groupchat" is also taken from an occupant's address. As "c" is
    // delivered after it, a wrongly posted "b" would show up as posted[1].
    server->deliver(kUser, "<message type='GroupChat' from='movie7@muc.localhost/x'><body>b</body></message>");
    server->deliver(kUser, "<message type='groupchat' from='movie7@muc.localhost/x'><body>c</body></message>");
    ASSERT_TRUE(waitFor([&] { return posted.size() == 2u; }));
    EXPECT_EQ(posted[0]["body"], "a");
    EXPECT_EQ(posted[1]["body"], "c");
    EXPECT_EQ(posted[0]["from"], "movie7");
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

TEST_F(ChatTest, MessageTextsRawStanzasAndPhoneNumbersStayOutOfTheLog) {
    // The system log is looked up each time: a log capture puts a copy of it in its place.
    struct LevelBack {
        // The destructor restores the level even when an ASSERT leaves the test early.
        spdlog::level::level_enum level = platform::Log::system().level();
        ~LevelBack() { platform::Log::system().set_level(level); }
    } back;
    for (auto shown : {spdlog::level::debug, spdlog::level::trace}) {
        SCOPED_TRACE(spdlog::level::to_string_view(shown).data());
        platform::Log::system().set_level(shown);
        platform::testing::LogCapture lines;
        signIn();
        std::vector<Value> posted;
        auto token = platform::NotificationCenter::defaultCenter().addObserver(
            XMPPManager::kRoomMessageNotification,
            [&](const platform::Notification& n) { posted.push_back(n.userInfo()); });
        manager->initChatRoomWithRoomJidNickName("13900000002", "viewer");
        ASSERT_TRUE(waitFor([&] { return !sentTo("iq", "13900000002@muc.localhost").empty(); }));
        server->deliver(kUser, "<message type='groupchat' from='13900000002@muc.localhost'>"
                               "<body>call me on 13912345678</body></message>");
        ASSERT_TRUE(waitFor([&] { return posted.size() == 1u; }));
        platform::NotificationCenter::defaultCenter().removeObserver(token);
        // Disconnects while the capture is still active, so the lines logged on closing are
        // searched too.
        manager->disconnect();
        ASSERT_TRUE(waitFor([&] { return manager->state() == XMPPManager::State::Disconnected; }));

        const std::string text = lines.text();
        // "call me on " has 11 characters and the number 11 more, which gives 22.
        ASSERT_NE(text.find("<22 chars>"), std::string::npos) << "the text's length stands for it: " << text;
        for (const char* clear : {"call me", "13912345678", "13800000001", "13900000002"})
            EXPECT_EQ(text.find(clear), std::string::npos) << clear << " in " << text;
        // The raw stanza only at trace level, and masked there too.
        EXPECT_EQ(text.find("<message") != std::string::npos, shown == spdlog::level::trace) << text;
        manager = std::make_unique<XMPPManager>();
    }
}

TEST_F(ChatTest, OnlyInvitationsFromTheRoomServiceAreFollowed) {
    signIn();
    const std::string invite = "<x xmlns='http://jabber.org/protocol/muc#user'><invite from='a@localhost'/></x>";
    server->deliver(kUser, "<message type='normal' from='trap@elsewhere.example'>" + invite + "</message>");
    server->deliver(kUser, "<message type='normal' from='party@muc.localhost'><body>no invite</body></message>");
    // Sent last on purpose: once this invitation is answered, the two before it have been handled
    // as well.
    server->deliver(kUser, "<message type='normal' from='party@muc.localhost'>" + invite + "</message>");
    ASSERT_TRUE(waitFor([&] { return !sentTo("presence", "party@muc.localhost/13800000001").empty(); }));
    auto registers = sentTo("iq", "party@muc.localhost");
    // Exactly one registration shows that the message without an invite from the same room caused
    // none.
    ASSERT_EQ(registers.size(), 1u);
    EXPECT_EQ(registers[0].attr("type"), "set");
    EXPECT_NE(registers[0].child("query", "http://jabber.org/protocol/muc#register"), nullptr);
    EXPECT_TRUE(sentTo("iq", "trap@elsewhere.example").empty());
    EXPECT_TRUE(sentTo("presence", "trap@elsewhere.example/13800000001").empty());
    auto join = sentTo("presence", "party@muc.localhost/13800000001").front();
    EXPECT_EQ(join.child("priority")->text, "5");
}

TEST_F(ChatTest, SubscriptionsAreAcceptedOnlyFromRosterContacts) {
    signIn();
    // The roster decides who is accepted, so it must be in place before the requests arrive.
    ASSERT_TRUE(waitFor([&] { return !manager->rosterJids().empty(); }));
    // Sent ahead of the friend's request, so the answer to the friend shows that this one was
    // already dealt with.
    server->deliver(kUser, "<presence type='subscribe' from='stranger@localhost/pc'/>");
    server->deliver(kUser, "<presence type='subscribe' from='friend@localhost/pc'/>");
    ASSERT_TRUE(waitFor([&] { return !sentTo("presence", "friend@localhost").empty(); }));
    RunLoop::main().runFor(std::chrono::milliseconds(30));
    bool answered = false;
    // The request came from the friend's "/pc" address and the answer goes to the bare one. Other
    // presences may go there too, so one "subscribed" among them is enough.
    for (auto& p : sentTo("presence", "friend@localhost")) answered = answered || p.attr("type") == "subscribed";
    EXPECT_TRUE(answered);
    EXPECT_TRUE(sentTo("presence", "stranger@localhost").empty());
    // sentTo matches exactly, so the address with the resource needs its own check.
    EXPECT_TRUE(sentTo("presence", "stranger@localhost/pc").empty());
}

TEST_F(ChatTest, RoomAndMemberListsAreRead) {
    signIn();
    manager->initChatRoomWithRoomJidNickName("movie9", "viewer");
    // Waits until the server counts the user as an occupant, so the lists are asked for after the
    // join took effect.
    ASSERT_TRUE(waitFor([&] { return server->occupants("movie9@muc.localhost").size() == 1u; }));
    manager->registerPermentToMember();
    manager->fetchRoomMemberList();
    manager->fetchRoomList();
    ASSERT_TRUE(waitFor([&] { return !manager->lastMemberList().empty() && !manager->lastRoomList().empty(); }));
    // Members are listed by bare address, without the "/iPhone" resource.
    EXPECT_EQ(manager->lastMemberList(), std::vector<std::string>{kUser});
    auto rooms = manager->lastRoomList();
    bool found = std::any_of(rooms.begin(), rooms.end(), [](const auto& r) {
        return r.at("name") == "movie9" && r.at("jid") == "movie9@muc.localhost";
    });
    EXPECT_TRUE(found);
    // The room list is requested from the "conference" host, not from "muc" where the rooms are. A
    // single request also shows that joining does not ask for it.
    EXPECT_EQ(sentTo("iq", "conference.localhost").size(), 1u);
}

}  // namespace
