/*
 * Runs a chat connection over the gloox library on the main run loop: it connects a socket, signs
 * in over TLS, and turns stanzas into room messages, room lists and log lines. XMPPManager holds
 * the public calls, while its Impl owns the library's objects and receives their callbacks. A
 * sign-in goes from connectToServerWithJid through startConnection to the library's stream, and
 * onConnect then announces presence. Outgoing stanzas pass through Impl's send or sendIq, which
 * free them when there is no stream. Incoming ones are read from a raw copy attached to the
 * stanza.
 */
#include "TelvixLibrary/chat/XMPPManager.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <utility>

#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <asio.hpp>
#include <gloox/capabilities.h>
#include <gloox/client.h>
#include <gloox/connectionlistener.h>
#include <gloox/connectiontcpclient.h>
#include <gloox/dataform.h>
#include <gloox/iq.h>
#include <gloox/iqhandler.h>
#include <gloox/message.h>
#include <gloox/messagehandler.h>
#include <gloox/parser.h>
#include <gloox/presence.h>
#include <gloox/presencehandler.h>
#include <gloox/rostermanager.h>
#include <gloox/stanzaextension.h>
#include <gloox/subscription.h>
#include <gloox/subscriptionhandler.h>
#include <gloox/tag.h>
#include <gloox/tlsdefault.h>
#include <gloox/vcardmanager.h>

#include "platform/foundation/Log.h"
#include "platform/foundation/LogMask.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace {

// These strings go out in requests and are compared as exact text in answers. kRoomListNs and
// kMucRegisterNs serve both ways: the fetch methods send them and readIq looks for them.
constexpr const char* kMucNs = "http://jabber.org/protocol/muc";
constexpr const char* kMucUserNs = "http://jabber.org/protocol/muc#user";
constexpr const char* kMucOwnerNs = "http://jabber.org/protocol/muc#owner";
constexpr const char* kMucAdminNs = "http://jabber.org/protocol/muc#admin";
constexpr const char* kMucRegisterNs = "http://jabber.org/protocol/muc#register";
constexpr const char* kRoomListNs = "http://jabber.org/protocol/muc#user_mucs";
constexpr const char* kSystemRoots = "/etc/ssl/certs/ca-certificates.crt";

// Stanza extension types of our own, above the library's.
constexpr int kRawMessage = gloox::ExtUser + 101;
// findExtension picks a wrapper out of a stanza by this number, so the four values must differ.
constexpr int kRawPresence = gloox::ExtUser + 102;
constexpr int kRawIq = gloox::ExtUser + 103;
constexpr int kPayload = gloox::ExtUser + 104;

// Keeps the whole received stanza ("/message", "/presence", "/iq" match the
// stanza itself), so the handlers read its attributes and children as they
// came; with a filter that never matches it carries an outgoing payload.
class RawStanza : public gloox::StanzaExtension {
public:
    // Clones the tag it is given, so the wrapper owns its copy and the caller keeps the original.
    // The prototypes registered in build have no tag at all.
    RawStanza(int type, std::string filter, const gloox::Tag* tag = nullptr)
        : gloox::StanzaExtension(type), filter_(std::move(filter)), tag_(tag ? tag->clone() : nullptr) {}
    ~RawStanza() override { delete tag_; }
    const std::string& filterString() const override { return filter_; }
    // The library calls this on a registered prototype for a matching stanza. The clone made by
    // the constructor keeps the content readable independently of the parsed tag.
    gloox::StanzaExtension* newInstance(const gloox::Tag* tag) const override {
        return new RawStanza(extensionType(), filter_, tag);
    }
    // Hands out a fresh copy that the caller must delete, as the library expects of an extension.
    gloox::Tag* tag() const override { return tag_ ? tag_->clone() : nullptr; }
    gloox::StanzaExtension* clone() const override { return new RawStanza(extensionType(), filter_, tag_); }
    // Borrowed: the pointer is valid only as long as this extension, and so the stanza that
    // carries it, exists.
    const gloox::Tag* raw() const { return tag_; }

private:
    std::string filter_;
    gloox::Tag* tag_;
};

std::string lower(std::string text) {
    // The parameter is unsigned because tolower is undefined for negative values, which the bytes
    // of non-ASCII text can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// "a@b/c" gives "a"; an address without '@' gives an empty string.
std::string localPart(const std::string& jid) {
    auto at = jid.find('@');
    return at == std::string::npos ? "" : jid.substr(0, at);
}

std::string domainOf(const std::string& jid) {
    // The resource is cut off first, since it may itself contain '@': "b/x@y" gives "b", and
    // "a@b/c" gives "b" as well.
    std::string bare = jid.substr(0, jid.find('/'));
    auto at = bare.find('@');
    return at == std::string::npos ? bare : bare.substr(at + 1);
}

std::string chatDomain() { return platform::Settings::shared().string("telvix.chat_domain"); }
// The setting is read on every call, so a changed domain takes effect at once; a domain "d" gives
// "muc.d".
std::string mucHost() { return "muc." + chatDomain(); }

auto& log() { return platform::Log::system(); }

// The available presence: users of the three public chat-service domains
// announce priority 24, every other user no priority at all.
gloox::Tag* availablePresence(const std::string& myJid) {
    auto* presence = new gloox::Tag("presence");
    std::string domain = domainOf(myJid);
    // A setting that is not an array, a missing one included, means no priority is announced;
    // entries that are not strings are passed over.
    const platform::Value listed = platform::Settings::shared().value("telvix.chat_priority_domains");
    if (listed.is_array())
        for (const auto& d : listed)
            if (d.is_string() && d.get<std::string>() == domain) {
                // A tag constructed with a parent attaches itself to it and is freed with it, so
                // the pointer need not be kept. The same form is used for child elements
                // throughout.
                new gloox::Tag(presence, "priority", "24");
                break;
            }
    return presence;
}

// The library's client, but for the initial presence it sends once the
// roster is in: that one always carries a priority, so the manager sends its
// own when signed in (goOnline). The rest of what the library does then
// (the stream-finished event and the connect callback) stays; stream
// management, the one other step there, is never asked for.
class ChatClient : public gloox::Client {
public:
    using gloox::Client::Client;

    // Bytes read since the last whole element of the stream: the library
    // holds a stanza until it ends, however long it grows.
    std::uint64_t unfinished() const { return unfinished_; }
    void handleReceivedData(const gloox::ConnectionBase* connection, const std::string& data) override {
        // Added before the library parses, because parsing may call handleTag and reset the count.
        // Added afterwards, the bytes of a finished stanza would still be counted. Reads of 300
        // and then 200 bytes with no element ending give 500.
        unfinished_ += data.size();
        gloox::Client::handleReceivedData(connection, data);
    }
    void handleTag(gloox::Tag* tag) override {
        // A whole element has arrived, so the count for the next one starts from zero.
        unfinished_ = 0;
        gloox::Client::handleTag(tag);
    }

private:
    std::uint64_t unfinished_ = 0;

    void rosterFilled() override {
        // The second call ends up in Impl::onConnect, which marks the manager online and sends the
        // presence.
        notifyStreamEvent(gloox::StreamEventFinished);
        notifyOnConnect();
    }
};

}  // namespace

// Owns the client and what hangs on it, and receives the library's callbacks. The state moves from
// Disconnected to Connecting in connectToServerWithJid, to Connected when authentication begins
// and to Online in onConnect. Callbacks queued on the main loop capture this object, so they test
// the alive token before touching a member.
struct XMPPManager::Impl : gloox::ConnectionListener,
                           gloox::MessageHandler,
                           gloox::PresenceHandler,
                           gloox::SubscriptionHandler,
                           gloox::IqHandler,
                           gloox::RosterListener {
    explicit Impl(XMPPManager& m) : owner(m) {}
    ~Impl() override { drop(); }

    XMPPManager& owner;
    std::unique_ptr<gloox::Client> client;
    std::unique_ptr<gloox::VCardManager> vcards;
    // Only tells when the socket is ready; the reading itself is left to the library's recv in
    // arm.
    std::unique_ptr<asio::posix::stream_descriptor> watch;
    XMPPManager::State state = XMPPManager::State::Disconnected;
    // Set by setupStream and cleared by teardownStream; it does not mean that a client exists.
    bool streamBuilt = false;
    // Rooms joined through initChatRoom, by bare address: their nick.
    std::map<std::string, std::string> rooms;
    // Work queued on the loop holds this weakly: a manager may go before it runs.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // Ends a sign-in that is not online in time; 0: none waiting.
    platform::RunLoop::CallId signInLimit = 0;
    // The connection's socket belongs to the library (it was connected and handed over).
    bool handedOver = false;

    // The connection is made here, without blocking: the library's own
    // connect waits on the main thread for as long as the system lets a
    // silent host keep it. The socket goes to the library once connected.
    bool startConnection(gloox::ConnectionTCPClient* tcp, const std::string& host, int port) {
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        // The port is handed over as digits, so no service name has to be looked up.
        hints.ai_flags = AI_NUMERICSERV;
        addrinfo* found = nullptr;
        if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found) return false;
        const int fd = ::socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        // EINPROGRESS is the normal answer of a non-blocking connect. errno is read in the same
        // expression, before freeaddrinfo or close could change it.
        const bool started = fd >= 0 && (::connect(fd, found->ai_addr, found->ai_addrlen) == 0 || errno == EINPROGRESS);
        ::freeaddrinfo(found);
        if (!started) {
            if (fd >= 0) ::close(fd);
            return false;
        }
        // From here the descriptor owns the socket and closes it when reset, unless drop releases
        // it first.
        watch = std::make_unique<asio::posix::stream_descriptor>(platform::RunLoop::main().context(), fd);
        std::weak_ptr<bool> token = alive;
        watch->async_wait(asio::posix::stream_descriptor::wait_write, [this, token, tcp, fd](const std::error_code& ec) {
            // The order of the tests matters: an aborted wait or an expired token means this
            // object may be gone, so both come before any member is read.
            if (ec || token.expired() || !client || handedOver || !watch) return;
            int error = 0;
            socklen_t length = sizeof error;
            // The socket turns writable when the connect ends, whether it succeeded or failed;
            // SO_ERROR tells which.
            if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
            // The library reads and writes a blocking socket.
            const int flags = ::fcntl(fd, F_GETFL, 0);
            // Clears only the non-blocking bit and leaves the other flags. If either fcntl call
            // fails, the attempt is treated as a failed connection.
            if (error == 0 && (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) error = errno;
            if (error == 0) {
                // What the library's own connect does once its socket is connected: the stream starts.
                tcp->setSocket(fd);
                // Set before the stream starts, so that a later drop releases the descriptor and
                // does not close a socket the library owns.
                handedOver = true;
                client->handleConnect(tcp);
                log().info("[xmpp] connect to xmpp server is success");
                arm();
                return;
            }
            log().info("[xmpp] 连接失败, err: {}", std::strerror(error));
            connectionFailed();
        });
        return true;
    }

    // Ends an attempt that has no stream yet. The host setting is named in the log only if no
    // sign-in has ever reached authentication.
    void connectionFailed() {
        if (!owner.isXmppConnected_) log().error("Unable to connect to the chat server; check the setting telvix.chat_host");
        state = XMPPManager::State::Disconnected;
        drop();
    }

    // Lets go of everything a connection holds and can be called repeatedly, since each part is
    // tested or reset to empty. It does not change the state, which the callers set themselves.
    void drop() {
        // The stored id is zeroed in the same step, so a second drop has nothing left to cancel.
        if (signInLimit) platform::RunLoop::main().cancel(std::exchange(signInLimit, 0));
        if (watch) {
            // The library owns the socket once it was handed over; until then it is ours to close.
            if (handedOver) watch->release();
            watch.reset();
        }
        handedOver = false;
        // The vCard manager was built on the client, so it has to go first.
        vcards.reset();
        client.reset();
    }

    // Takes ownership of the tag: either the library or the delete below frees it. Callers pass a
    // newly made tag and must not use it afterwards.
    void send(gloox::Tag* tag) {
        if (!client || state == XMPPManager::State::Disconnected) {
            delete tag;  // a stanza with no stream to carry it is lost, as on the phone
            return;
        }
        client->send(tag);
    }

    // Takes ownership of the query, like send. The request gets a fresh id and this object as its
    // handler, so the answer comes back through handleIqID to readIq.
    void sendIq(gloox::IQ::IqType type, const std::string& to, gloox::Tag* query) {
        if (!client || state == XMPPManager::State::Disconnected) {
            delete query;
            return;
        }
        gloox::IQ iq(type, gloox::JID(to), client->getID());
        iq.addExtension(new RawStanza(kPayload, "/never-received", query));
        // The wrapper holds its own clone, so the original is no longer needed.
        delete query;
        client->send(iq, this, 0);
    }

    // The library's client for `address`, its handlers registered, not yet
    // connected; the connection it will use. Without `secure` it gets no TLS
    // object: a client that never connects (readStanza) loads no anchors.
    gloox::ConnectionTCPClient* build(const gloox::JID& address, const std::string& password, bool secure = true) {
        auto& settings = platform::Settings::shared();
        auto c = std::make_unique<ChatClient>(address, password);
        c->setTls(gloox::TLSRequired);  // no sign-in on a stream that is not encrypted
        if (secure) {
            gloox::StringList roots;
            std::string extra = settings.string("net.extra_ca_file");
            // An extra anchor file adds to the system's anchors and does not replace them.
            if (!extra.empty()) roots.push_back(extra);
            roots.push_back(kSystemRoots);
            c->setCACerts(roots);
            // The library's TLS object is made with the client; it loads the anchors it is given here.
            auto* tls = new gloox::TLSDefault(c.get(), address.server(), gloox::TLSDefault::VerifyingClient);
            tls->init();
            tls->setCACerts(roots);  // after init: the credentials exist from there on
            c->setEncryptionImpl(tls);
        }
        c->setCompression(false);
        auto* tcp = new gloox::ConnectionTCPClient(c.get(), c->logInstance(), settings.string("telvix.chat_host"),
                                                   static_cast<int>(settings.integer("telvix.chat_port")));
        // The client owns the connection from here; the pointer returned below is borrowed and
        // ends with the client.
        c->setConnectionImpl(tcp);
        // These prototypes make the library attach a raw copy to every received stanza of the
        // three kinds. Without them the handlers would find no extension and return at once.
        c->registerStanzaExtension(new RawStanza(kRawMessage, "/message"));
        c->registerStanzaExtension(new RawStanza(kRawPresence, "/presence"));
        c->registerStanzaExtension(new RawStanza(kRawIq, "/iq"));
        c->registerConnectionListener(this);
        c->registerMessageHandler(this);
        c->registerPresenceHandler(this);
        c->registerSubscriptionHandler(this);
        // Handlers for iq stanzas are chosen by extension type. Because the raw wrapper matches
        // any iq, this one registration covers them all.
        c->registerIqHandler(this, kRawIq);
        // False selects asynchronous subscription requests: the library does not act on the return
        // value of handleSubscriptionRequest, and acceptContact sends the answer itself.
        c->rosterManager()->registerRosterListener(this, false);
        vcards = std::make_unique<gloox::VCardManager>(c.get());
        client = std::move(c);
        return tcp;
    }

    // Reads whatever arrived, then waits for more on the main loop.
    void arm() {
        if (!watch) return;
        // A wait fires once, so the handler has to arm again after a good read. The paths that
        // return early end the reading.
        std::weak_ptr<bool> token = alive;
        watch->async_wait(asio::posix::stream_descriptor::wait_read, [this, token](const std::error_code& ec) {
            if (ec || token.expired() || !client) return;
            // The socket is already readable, so a timeout of zero takes what is there without
            // holding up the main loop.
            gloox::ConnectionError e = client->recv(0);
            if (e != gloox::ConnNoError) {
                closeLater();
                return;
            }
            // A bound of zero or less switches the check off. With a bound of 1000, 1000
            // unfinished bytes pass and 1001 close the connection. The check follows the read, so
            // the count may already be past the bound when it is noticed.
            const auto bound = platform::Settings::shared().integer("telvix.chat_max_stanza_bytes");
            if (const auto held = static_cast<ChatClient&>(*client).unfinished();
                bound > 0 && held > static_cast<std::uint64_t>(bound)) {
                log().error("The chat server sent a stanza of more than {} bytes; the connection is closed", bound);
                client->disconnect();
                return;
            }
            arm();
        });
    }

    void closeLater() {
        // The library is still inside its own call; release it from the loop.
        std::weak_ptr<bool> token = alive;
        platform::RunLoop::main().post([this, token] {
            // The state is tested again when the call runs: if a new connection has begun in the
            // meantime it is no longer Disconnected, and the new client must stay.
            if (!token.expired() && state == XMPPManager::State::Disconnected) drop();
        });
    }

    // ConnectionListener
    // A server that takes the connection and then says nothing, or stops
    // part way, would leave the sign-in waiting for good.
    void limitSignIn() {
        const double seconds = platform::Settings::shared().real("telvix.chat_sign_in_timeout_seconds");
        // Zero or a negative setting means the sign-in may wait without limit.
        if (seconds <= 0) return;
        std::weak_ptr<bool> token = alive;
        signInLimit = platform::RunLoop::main().schedule(
            std::chrono::duration_cast<platform::RunLoop::Duration>(std::chrono::duration<double>(seconds)),
            [this, token, seconds] {
                if (token.expired()) return;
                // This call has fired, so its id is forgotten and a later drop does not try to
                // cancel it.
                signInLimit = 0;
                if (!client || state == XMPPManager::State::Online || state == XMPPManager::State::Disconnected) return;
                log().error("The chat server did not complete the sign-in within {} s; the connection is closed", seconds);
                if (!handedOver) {
                    // Not connected yet: nothing of the library's to close.
                    connectionFailed();
                    return;
                }
                // The library reports this through onDisconnect, which sets the state and
                // schedules the clean-up.
                client->disconnect();
            });
    }

    void onConnect() override {
        // The sign-in is complete, so the limit must not fire on a working connection.
        if (signInLimit) platform::RunLoop::main().cancel(std::exchange(signInLimit, 0));
        log().info("XMPPManager: xmppStreamDidAuthenticate");
        log().info("[xmpp] 认证成功开始上线");
        // Must be set before goOnline, which returns without sending in any other state.
        state = XMPPManager::State::Online;
        owner.goOnline();
    }
    void onDisconnect(gloox::ConnectionError e) override {
        log().info("XMPPManager: xmppStreamDidDisconnect ({})", static_cast<int>(e));
        if (e == gloox::ConnAuthenticationFailed) log().info("用户名或者密码错误 error = {}", static_cast<int>(e));
        if (!owner.isXmppConnected_)
            log().error("Unable to connect to the chat server; check the setting telvix.chat_host");
        // Set before closeLater, whose queued call drops the client only in this state. The rooms
        // are forgotten as well, since membership ends with the stream and has to be asked for
        // again.
        state = XMPPManager::State::Disconnected;
        for (const auto& room : rooms) log().debug("XMPPManager: xmppRoomDidLeave {}", room.first);
        rooms.clear();
        closeLater();
    }
    bool onTLSConnect(const gloox::CertInfo& info) override {
        // Only a chain to a trusted anchor that names the chat domain carries a sign-in.
        bool trusted = info.status == gloox::CertOk;
        log().info("XMPPManager: xmppStreamDidSecure trusted={} status={}", trusted, info.status);
        return trusted;
    }
    void onStreamEvent(gloox::StreamEvent event) override {
        // This event marks the start of authentication, not its success, which arrives in
        // onConnect. From here on a lost connection is no longer blamed on the host setting.
        if (event == gloox::StreamEventAuthentication) {
            log().info("[xmpp] 身份认证开始 - XMPPManager: xmppStreamDidConnect");
            owner.isXmppConnected_ = true;
            state = XMPPManager::State::Connected;
        }
    }

    // MessageHandler
    void handleMessage(const gloox::Message& msg, gloox::MessageSession*) override {
        // Works on the raw copy and not on the library's parsed message, because the type, the
        // body and the invitation are read as plain attributes and children.
        const auto* ext = msg.findExtension<RawStanza>(kRawMessage);
        if (!ext || !ext->raw()) return;
        const gloox::Tag* m = ext->raw();
        std::string type = m->findAttribute("type");
        std::string from = m->findAttribute("from");
        const gloox::Tag* bodyTag = m->findChild("body");
        // Kept apart from the text, so that an empty body still counts as a body and a missing one
        // does not.
        bool hasBody = bodyTag != nullptr;
        std::string body = hasBody ? bodyTag->cdata() : "";
        log().info("[xmpp] 正在接收消息.......");
        // Chat text reaches this log only through the mask.
        log().info("[xmpp] 聊天内容为： {}", platform::LogMask::maskText(body));
        log().info("[xmpp] 聊天内容来自 ---> {}", from);
        log().info("[xmpp] 是聊天消息体吗：---- {}", type == "chat" && hasBody ? 1 : 0);
        log().info("[xmpp] 消息类型==== {}", type);
        if (type == "chat" && hasBody) {
            log().info("[xmpp message] 当前是接收单人聊天内容!!!");
        } else if (type == "groupchat") {
            log().info("[xmpp message] 当前是接收群聊!!!");
        } else if (type == "normal") {
            log().info("[xmpp message] 当前是接收邀请!!!");
            // Only a room of our chat service may pull the client in, by a real invitation.
            const gloox::Tag* x = m->findChild("x", "xmlns", kMucUserNs);
            if (x && x->findChild("invite") && domainOf(from) == mucHost())
                owner.acceptInvaviteFrom(gloox::JID(from).bare());
            else
                log().warn("[xmpp] ignored a normal message from {}: not an invitation of {}", from, mucHost());
        }
        // Reached for every type of message; roomMessage does its own filtering.
        roomMessage(m, type, from, hasBody, body);
    }

    // Posts a notification for a group message with a body from a joined room, and drops anything
    // else.
    void roomMessage(const gloox::Tag* m, const std::string& type, const std::string& from, bool hasBody,
                     const std::string& body) {
        gloox::JID sender(from);
        // The rooms are keyed by bare address, so the speaker's nick is cut off for the lookup.
        // Only rooms recorded by initChatRoomWithRoomJidNickName pass.
        if (!rooms.count(sender.bare()) || !hasBody) return;
        // An address with a nick is an occupant; anything from one that is not a group message,
        // such as a private message, goes no further.
        if (!sender.resource().empty() && type != "groupchat") return;
        log().info("群聊开始了。。。。。。。。。");
        log().trace("群聊的消息： {}", m->xml());
        log().info("用户：{} 正在发消息, 消息内容： {}, 群聊类型：{}", gloox::JID(owner.myJid_).bare(),
                   platform::LogMask::maskText(body), type);
        if (lower(type) != "groupchat") return;
        platform::Value info = platform::Value::object();
        info["from"] = sender.username();
        info["to"] = m->findAttribute("to");
        info["body"] = body;
        platform::NotificationCenter::defaultCenter().post(kRoomMessageNotification, nullptr, info);
    }

    // PresenceHandler
    void handlePresence(const gloox::Presence& presence) override {
        const auto* ext = presence.findExtension<RawStanza>(kRawPresence);
        if (!ext || !ext->raw()) return;
        const gloox::Tag* p = ext->raw();
        std::string from = p->findAttribute("from");
        // In XMPP a presence without a type means available.
        std::string type = p->hasAttribute("type") ? p->findAttribute("type") : "available";
        gloox::JID sender(from);
        log().info("获取好友状态，XMPPManager: didReceivePresence - {}", from);
        log().info("当前用户为： {}", localPart(owner.myJid_));
        log().info("好友状态： {}", type);
        log().info("在线用户： {}", sender.username());
        auto room = rooms.find(sender.bare());
        // Presence from a joined room is about its occupants, so it must not reach the contact
        // messages below.
        if (room != rooms.end()) return roomPresence(p, room->first, room->second, sender, type);
        if (sender.username() != localPart(owner.myJid_)) {
            if (type == "available") log().info("好友： {} ----在线", sender.username());
            else if (type == "unavailable") log().info("好友：{} ----不在线", sender.username());
        }
    }

    // Tells our own presence in a room from that of other occupants. Others are merely logged; our
    // own arrival starts the configuration and the queries that follow.
    void roomPresence(const gloox::Tag* p, const std::string& room, const std::string& nick, const gloox::JID& sender,
                      const std::string& type) {
        const gloox::Tag* x = p->findChild("x", "xmlns", kMucUserNs);
        bool self = sender.resource() == nick;
        std::set<std::string> codes;
        if (x)
            for (const gloox::Tag* status : x->findChildren("status")) codes.insert(status->findAttribute("code"));
        // Code 110 is the room's mark for the receiver's own presence. It also covers a nick that
        // the server has changed, which the comparison above would miss.
        self = self || codes.count("110");
        if (!self) {
            if (type != "unavailable") {
                log().info("有人加入群聊了。。。。。。。。。");
                log().info("新加入的用户为： {}", sender.resource());
            }
            return;
        }
        if (type == "unavailable") {
            log().debug("XMPPManager: xmppRoomDidLeave {}", room);
            return;
        }
        // Code 201 says that the room was created by this entry.
        if (codes.count("201")) log().info("XMPPManager: xmppRoomDidCreate\n房间创建成功");
        log().info("获取聊天室信息^^^^^^^^^^^^^^^");
        owner.configNewRoom(room);
        sendIq(gloox::IQ::Get, room, new gloox::Tag("query", "xmlns", kMucOwnerNs));
        // One admin query goes out for each pair, asking for the occupants or users with that
        // affiliation or role.
        for (const auto& item : std::vector<std::pair<std::string, std::string>>{
                 {"affiliation", "outcast"}, {"affiliation", "member"}, {"role", "moderator"}}) {
            auto* query = new gloox::Tag("query", "xmlns", kMucAdminNs);
            new gloox::Tag(query, "item", item.first, item.second);
            sendIq(gloox::IQ::Get, room, query);
        }
    }

    // SubscriptionHandler: a contact approved our request.
    void handleSubscription(const gloox::Subscription& s) override {
        // Other subtypes are left alone here; requests arrive through handleSubscriptionRequest.
        if (s.subtype() != gloox::Subscription::Subscribed) return;
        log().info("[xmpp] 有好友请求发来，默认将其添加....");
        acceptContact(s.from());
    }

    void acceptContact(const gloox::JID& from) {
        // Roster entries belong to the bare address, so the resource is removed before the lookup.
        gloox::JID bare(from.bare());
        // Only contacts already in the roster learn our presence.
        if (!client || !client->rosterManager() || !client->rosterManager()->getRosterItem(bare)) {
            log().warn("[xmpp] subscription from {} left unanswered: not a roster contact", bare.bare());
            return;
        }
        // Approves the contact, keeps it in the roster and then asks for its presence in return,
        // so that both sides see each other.
        client->rosterManager()->ackSubscriptionRequest(bare, true);
        client->rosterManager()->add(bare, "", gloox::StringList());
        client->rosterManager()->subscribe(bare);
    }

    // RosterListener
    bool handleSubscriptionRequest(const gloox::JID& jid, const std::string&) override {
        log().info("收到添加好友的请求.......");
        log().info("请求添加好友的用户： {}", jid.username());
        acceptContact(jid);
        return false;  // answered above, or not at all
    }
    bool handleUnsubscriptionRequest(const gloox::JID&, const std::string&) override { return false; }
    void handleItemAdded(const gloox::JID& jid) override { log().info("获取到一个好友节点....... {}", jid.bare()); }
    void handleItemSubscribed(const gloox::JID&) override {}
    void handleItemRemoved(const gloox::JID&) override {}
    void handleItemUpdated(const gloox::JID&) override {}
    void handleItemUnsubscribed(const gloox::JID&) override {}
    void handleRoster(const gloox::Roster& roster) override {
        for (const auto& item : roster) log().info("好友列表： {}", item.first);
        log().info("获取完好友列表...........");
    }
    void handleRosterPresence(const gloox::RosterItem&, const std::string&, gloox::Presence::PresenceType,
                              const std::string&) override {}
    void handleSelfPresence(const gloox::RosterItem&, const std::string&, gloox::Presence::PresenceType,
                            const std::string&) override {}
    void handleNonrosterPresence(const gloox::Presence&) override {}
    void handleRosterError(const gloox::IQ&) override {}

    // IqHandler: requests the server sends us, and the answers to ours.
    bool handleIq(const gloox::IQ& iq) override {
        readIq(iq);
        return true;  // answered or not, nobody else replies with an error
    }
    void handleIqID(const gloox::IQ& iq, int) override { readIq(iq); }

    // Shared by requests from the server and answers to our own. It recognises the content by
    // namespace, not by the id of the request, so an answer is stored whoever asked for it.
    void readIq(const gloox::IQ& iq) {
        log().info("[xmpp] 收到iq节的内容....");
        const auto* ext = iq.findExtension<RawStanza>(kRawIq);
        if (!ext || !ext->raw()) return;
        const gloox::Tag* t = ext->raw();
        if (const gloox::Tag* list = t->findChild("query", "xmlns", kRoomListNs)) {
            // An answer replaces the earlier list, so one without rooms leaves it empty.
            owner.lastRoomList_.clear();
            for (const gloox::Tag* room : list->findChildren("muc_rooms")) {
                std::string name = room->findAttribute("name");
                // The address is put together from two attributes: name "r" and host "h" give
                // "r@h".
                owner.lastRoomList_.push_back({{"name", name}, {"jid", name + "@" + room->findAttribute("host")}});
            }
            log().info("fetch existd room list : {}", owner.lastRoomList_.size());
        }
        if (const gloox::Tag* reg = t->findChild("query", "xmlns", kMucRegisterNs)) {
            const gloox::Tag* setRegister = reg->findChild("set_register");
            log().trace("registerSetElemet ---> {}", setRegister ? setRegister->xml() : "(null)");
            // With a set_register child the stored member list stays as it is. Without one the
            // answer is taken as the new list, even when it names nobody.
            if (!setRegister) {
                owner.lastMemberList_.clear();
                for (const gloox::Tag* user : reg->findChildren("m_user"))
                    owner.lastMemberList_.push_back(user->findAttribute("jid"));
                log().info("获取的群成员jid列表： {}", owner.lastMemberList_.size());
            }
        }
    }
};

XMPPManager& XMPPManager::defaultManager() {
    static XMPPManager* manager = new XMPPManager();  // lives as long as the process
    return *manager;
}

// Impl receives the manager while it is still being constructed, and its constructor only keeps
// the reference.
XMPPManager::XMPPManager() : impl_(std::make_unique<Impl>(*this)) { setupStream(); }

// Defined here because destroying impl_ needs the complete Impl type.
XMPPManager::~XMPPManager() = default;

// Makes no client; it marks the stream as set up and logs an error when called again before
// teardownStream.
void XMPPManager::setupStream() {
    if (impl_->streamBuilt) {
        log().error("Method setupStream invoked multiple times");
        return;
    }
    // The library's stream needs the address it signs in with, so it is
    // built when a connection starts; host and port are read there.
    impl_->streamBuilt = true;
    customCertEvaluation_ = true;
}

void XMPPManager::teardownStream() {
    // The stream is closed first, while the client still exists. The clean-up that onDisconnect
    // queues later finds nothing left to release.
    if (impl_->client) impl_->client->disconnect();
    impl_->state = State::Disconnected;
    impl_->drop();
    impl_->streamBuilt = false;
}

XMPPManager::State XMPPManager::state() const { return impl_->state; }

void XMPPManager::loginwithNameAndPassword(const std::string& name, const std::string& password) {
    // Stored before connecting, because connectToServerWithJid refuses an empty password. The
    // result is not passed on; state() shows how the attempt goes.
    password_ = password;
    (void)connectToServerWithJid(name);
}

// True means that an attempt has started or a connection already exists, not that the sign-in
// succeeded.
bool XMPPManager::connectToServerWithJid(const std::string& jid) {
    // An existing connection is kept even if a different address is passed.
    if (impl_->state != State::Disconnected) return true;
    if (jid.empty() || password_.empty()) return false;
    // A client may be left over, from readStanza or from a disconnect whose clean-up is still
    // queued, and build needs a fresh start.
    impl_->drop();
    gloox::JID address(jid);
    address.setResource(kResource);
    // Kept with its resource; code that needs less of it uses localPart, domainOf or the bare
    // form.
    myJid_ = address.full();

    gloox::ConnectionTCPClient* tcp = impl_->build(address, password_);
    auto& settings = platform::Settings::shared();
    if (!impl_->startConnection(tcp, settings.string("telvix.chat_host"),
                                static_cast<int>(settings.integer("telvix.chat_port")))) {
        log().info("[xmpp] 连接失败, err: connect refused");
        // Also frees the client that build has just made.
        impl_->connectionFailed();
        return false;
    }
    // The socket's wait handler runs from the loop and never inside startConnection, so it cannot
    // come before this assignment or the time limit.
    impl_->state = State::Connecting;
    impl_->limitSignIn();
    return true;
}

// Feeds text through the library's parser as if the server had sent it, so it reaches the same
// handlers. With no client it builds one that never connects; the state stays Disconnected, and
// any reply is discarded in send.
void XMPPManager::readStanza(const std::string& xml) {
    if (!impl_->client) impl_->build(gloox::JID(myJid_), password_, false);
    gloox::Parser parser(impl_->client.get());
    // The parser takes a string it may change, hence the copy.
    std::string data = xml;
    parser.feed(data);
}

void XMPPManager::goOnline() {
    // Before the stream is authenticated there is nothing to announce on; signing in sends it.
    if (!impl_->client || impl_->state != State::Online) return;
    impl_->send(availablePresence(myJid_));
    log().info("[xmpp] 出席结束....");
}

void XMPPManager::goOffline() {
    auto* presence = new gloox::Tag("presence");
    presence->addAttribute("type", "unavailable");
    impl_->send(presence);
}

void XMPPManager::disconnect() {
    if (impl_->client && impl_->state != State::Disconnected && !impl_->handedOver) {
        // Still connecting: the library has no stream to end yet.
        impl_->state = State::Disconnected;
        impl_->drop();
        return;
    }
    // The unavailable presence has to go out before the stream closes.
    goOffline();
    if (impl_->client && impl_->state != State::Disconnected) impl_->client->disconnect();
}

void XMPPManager::sendMessageToJidWithMsg(const std::string& jid, const std::string& text) {
    auto* message = new gloox::Tag("message");
    message->addAttribute("type", "chat");
    message->addAttribute("to", jid);
    message->addAttribute("from", myJid_);
    // The text is passed as it is; the tag escapes markup characters when it is written out.
    new gloox::Tag(message, "body", text);
    impl_->send(message);
}

void XMPPManager::sendMessageToJid() {
    log().info("发送聊天信息............");
    sendMessageToJidWithMsg(testUserJid_, "haohaoxuexi,tiantianxiangshang.");
}

void XMPPManager::addFriend() {
    log().info("添加好友................");
    if (impl_->client && !testUserJid_.empty()) impl_->client->rosterManager()->subscribe(gloox::JID(testUserJid_));
}

std::vector<std::string> XMPPManager::rosterJids() const {
    // Empty until a client exists; the roster's keys are bare addresses.
    std::vector<std::string> out;
    if (!impl_->client || !impl_->client->rosterManager()) return out;
    if (auto* roster = impl_->client->rosterManager()->roster())
        for (const auto& item : *roster) out.push_back(item.first);
    return out;
}

// Rooms

void XMPPManager::initChatRoomWithRoomJidNickName(const std::string& roomId, const std::string& nick) {
    log().info("1、初始化聊天室............");
    testRoomBareJid_ = roomId + "@" + mucHost();
    // Recorded before the presence is sent, so that the room's answers are recognised in
    // handlePresence.
    impl_->rooms[testRoomBareJid_] = nick;  // an earlier room stays joined and keeps reporting
    auto* presence = new gloox::Tag("presence");
    presence->addAttribute("to", testRoomBareJid_ + "/" + nick);
    auto* x = new gloox::Tag(presence, "x", "xmlns", kMucNs);
    auto* history = new gloox::Tag(x, "history");
    // Asks for no past messages, which would otherwise be posted to listeners like new ones.
    history->addAttribute("maxstanzas", "0");
    history->addAttribute("maxchars", "0");
    impl_->send(presence);
}

void XMPPManager::configNewRoom(const std::string& roomBareJid) {
    gloox::DataForm form(gloox::TypeSubmit);
    form.addField(gloox::DataFormField::TypeNone, "muc#roomconfig_maxusers", "10000");
    form.addField(gloox::DataFormField::TypeNone, "muc#roomconfig_changesubject", "1");
    form.addField(gloox::DataFormField::TypeNone, "muc#roomconfig_publicroom", "0");
    form.addField(gloox::DataFormField::TypeNone, "muc#roomconfig_allowinvites", "1");
    auto* query = new gloox::Tag("query", "xmlns", kMucOwnerNs);
    // form.tag() makes a new tag, which the query owns from here.
    query->addChild(form.tag());
    impl_->sendIq(gloox::IQ::Set, roomBareJid, query);
}

void XMPPManager::registerPermentRoom() {
    log().info("making the current room a permanent room");
    if (testRoomBareJid_.empty()) return;
    // The request for the form and the submission below go out back to back; the second does not
    // wait for an answer.
    impl_->sendIq(gloox::IQ::Get, testRoomBareJid_, new gloox::Tag("query", "xmlns", kMucOwnerNs));
    gloox::DataForm form(gloox::TypeSubmit);
    form.addField(gloox::DataFormField::TypeBoolean, "muc#roomconfig_persistentroom", "1");
    auto* query = new gloox::Tag("query", "xmlns", kMucOwnerNs);
    query->addChild(form.tag());
    impl_->sendIq(gloox::IQ::Set, testRoomBareJid_, query);
}

void XMPPManager::registerPermentToMember() {
    log().info("聊天室创建成功后，开始注册成为这个聊天室的成员。。。。");
    // The same empty query as in fetchRoomMemberList; here Set registers, while Get there asks for
    // the list.
    impl_->sendIq(gloox::IQ::Set, testRoomBareJid_, new gloox::Tag("query", "xmlns", kMucRegisterNs));
}

void XMPPManager::fetchRoomMemberList() {
    log().info("获取已聊天室成员列表。。。。");
    // The answer arrives later in readIq, which fills lastMemberList_.
    impl_->sendIq(gloox::IQ::Get, testRoomBareJid_, new gloox::Tag("query", "xmlns", kMucRegisterNs));
}

void XMPPManager::fetchRoomList() {
    log().info("获取已注册聊天室列表...........");
    // Sent to the "conference." host of our own domain, not to mucHost(); readIq stores the answer
    // in lastRoomList_.
    impl_->sendIq(gloox::IQ::Get, "conference." + domainOf(myJid_), new gloox::Tag("query", "xmlns", kRoomListNs));
}

void XMPPManager::acceptInvaviteFrom(const std::string& roomAddress) {
    log().info("1）先注册群。。。。");
    // Registration is sent ahead of the presence that enters the room, without waiting for its
    // answer.
    impl_->sendIq(gloox::IQ::Set, roomAddress, new gloox::Tag("query", "xmlns", kMucRegisterNs));
    log().info("2）再加入聊天室。。。。。");
    auto* presence = new gloox::Tag("presence");
    // The nick is the part of our address before '@'.
    presence->addAttribute("to", roomAddress + "/" + localPart(myJid_));
    new gloox::Tag(presence, "priority", "5");
    new gloox::Tag(presence, "x", "xmlns", kMucNs);
    impl_->send(presence);
}

void XMPPManager::autoJoinRoomWithNick(const std::string& roomBareJid, const std::string& nick) {
    log().info("进入聊天室。。。。。");
    std::string bare = gloox::JID(myJid_).bare();
    log().info("用户：{} 自动加入到某个聊天室", bare);
    auto* presence = new gloox::Tag("presence");
    presence->addAttribute("from", bare);
    presence->addAttribute("to", roomBareJid + "/" + nick);
    // No history limit is given, so the room decides how many past messages it sends.
    new gloox::Tag(presence, "x", "xmlns", kMucNs);
    impl_->send(presence);
}

void XMPPManager::entranceRoom() { autoJoinRoomWithNick(testRoomBareJid_, testRoomNick_); }

void XMPPManager::inviteUserJoinRoom() {
    log().info("{}邀请好友加入到聊天室", localPart(myJid_));
    if (testRoomBareJid_.empty()) return;
    auto* message = new gloox::Tag("message");
    // The invitation goes to the room, which passes it on to the user named inside.
    message->addAttribute("to", testRoomBareJid_);
    auto* x = new gloox::Tag(message, "x", "xmlns", kMucUserNs);
    auto* invite = new gloox::Tag(x, "invite");
    invite->addAttribute("to", testUserJid_);
    new gloox::Tag(invite, "reason", "You are invited to join the group room.");
    impl_->send(message);
}

void XMPPManager::sendRoomMessage(const std::string& text) {
    std::string bare = gloox::JID(myJid_).bare();
    log().info("当前用户jid为： {}", bare);
    auto* message = new gloox::Tag("message");
    message->addAttribute("type", "groupchat");
    message->addAttribute("from", bare);
    // Addressed to the room without a nick; the room sends it to all occupants, ourselves
    // included.
    message->addAttribute("to", testRoomBareJid_);
    new gloox::Tag(message, "body", text);
    impl_->send(message);
}

void XMPPManager::leaveRoom() {
    auto room = impl_->rooms.find(testRoomBareJid_);
    if (room == impl_->rooms.end()) return;
    auto* presence = new gloox::Tag("presence");
    // Uses the nick stored on joining, since the presence must name the same occupant.
    presence->addAttribute("to", room->first + "/" + room->second);
    presence->addAttribute("type", "unavailable");
    impl_->send(presence);
    // Erased last, because the address above is read through this iterator. The room's later
    // answers are then no longer treated as those of a joined room.
    impl_->rooms.erase(room);
}

std::vector<std::string> XMPPManager::activeRooms() const {
    std::vector<std::string> out;
    // Lists rooms from the moment joining was requested, in the map's sorted order.
    for (const auto& room : impl_->rooms) out.push_back(room.first);
    return out;
}
