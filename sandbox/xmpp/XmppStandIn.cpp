#include "sandbox/xmpp/XmppStandIn.h"

#include <optional>

#include <poll.h>
#include <pthread.h>

#include <csignal>

#include <cstdlib>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <stdexcept>

#include <asio.hpp>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <tinyxml2.h>

#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "sandbox/Markup.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/StandInRegistry.h"

namespace sandbox {

namespace {

constexpr const char* kStreamsNs = "urn:ietf:params:xml:ns:xmpp-streams";
constexpr const char* kStanzasNs = "urn:ietf:params:xml:ns:xmpp-stanzas";
constexpr const char* kTlsNs = "urn:ietf:params:xml:ns:xmpp-tls";
constexpr const char* kSaslNs = "urn:ietf:params:xml:ns:xmpp-sasl";
constexpr const char* kBindNs = "urn:ietf:params:xml:ns:xmpp-bind";
constexpr const char* kSessionNs = "urn:ietf:params:xml:ns:xmpp-session";
constexpr const char* kRosterNs = "jabber:iq:roster";
constexpr const char* kMucNs = "http://jabber.org/protocol/muc";
constexpr const char* kMucUserNs = "http://jabber.org/protocol/muc#user";
constexpr const char* kMucOwnerNs = "http://jabber.org/protocol/muc#owner";
constexpr const char* kMucAdminNs = "http://jabber.org/protocol/muc#admin";
constexpr const char* kMucRegisterNs = "http://jabber.org/protocol/muc#register";
constexpr const char* kRoomListNs = "http://jabber.org/protocol/muc#user_mucs";
constexpr const char* kDataNs = "jabber:x:data";

// The room configuration the module's client submits, in this order.
const std::vector<std::pair<std::string, std::string>> kRoomForm = {
    {"muc#roomconfig_maxusers", "10000"},
    {"muc#roomconfig_changesubject", "1"},
    {"muc#roomconfig_publicroom", "0"},
    {"muc#roomconfig_allowinvites", "1"},
};

std::filesystem::path fixturesDir() { return fixturesFolder("xmpp"); }

std::string bareOf(const std::string& jid) { return jid.substr(0, jid.find('/')); }
std::string resourceOf(const std::string& jid) {
    auto slash = jid.find('/');
    return slash == std::string::npos ? "" : jid.substr(slash + 1);
}
std::string hostOf(const std::string& jid) {
    std::string bare = bareOf(jid);
    auto at = bare.find('@');
    return at == std::string::npos ? bare : bare.substr(at + 1);
}
bool isDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

XmlElement convert(const tinyxml2::XMLElement* e) {
    XmlElement out;
    out.name = e->Name();
    for (auto* a = e->FirstAttribute(); a; a = a->Next()) out.attributes.emplace_back(a->Name(), a->Value());
    for (auto* n = e->FirstChild(); n; n = n->NextSibling()) {
        if (auto* c = n->ToElement()) out.children.push_back(convert(c));
        else if (auto* t = n->ToText()) out.text += t->Value();
    }
    return out;
}

std::optional<XmlElement> parseStanza(const std::string& xml) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS || !doc.RootElement()) return std::nullopt;
    XmlElement out = convert(doc.RootElement());
    out.xml = xml;
    return out;
}

// Cuts the incoming bytes into the stream header, whole top-level stanzas
// and the stream's end.
class StreamSplitter {
public:
    enum class Kind { Open, Stanza, Close, Bad };
    struct Event {
        Kind kind;
        std::string text;
    };

    void reset() {
        buffer_.clear();
        pos_ = 0;
        depth_ = 0;
        start_ = 0;
    }

    std::vector<Event> feed(const std::string& data) {
        buffer_ += data;
        std::vector<Event> events;
        while (true) {
            std::size_t lt = buffer_.find('<', pos_);
            if (lt == std::string::npos) break;
            std::size_t i = lt + 1;
            char quote = 0;
            for (; i < buffer_.size(); ++i) {
                char c = buffer_[i];
                if (quote) {
                    if (c == quote) quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (i >= buffer_.size()) break;
            std::string tag = buffer_.substr(lt, i - lt + 1);
            pos_ = i + 1;
            if (tag.size() < 3) {
                events.push_back({Kind::Bad, tag});
                continue;
            }
            if (tag[1] == '?' || tag[1] == '!') continue;
            if (tag[1] == '/') {
                --depth_;
                if (depth_ == 0) events.push_back({Kind::Close, tag});
                else if (depth_ == 1) events.push_back({Kind::Stanza, buffer_.substr(start_, pos_ - start_)});
                else if (depth_ < 0) events.push_back({Kind::Bad, tag});
            } else if (tag[tag.size() - 2] == '/') {
                if (depth_ == 1) events.push_back({Kind::Stanza, tag});
                else if (depth_ == 0) events.push_back({Kind::Bad, tag});
            } else {
                if (depth_ == 0) events.push_back({Kind::Open, tag});
                else if (depth_ == 1) start_ = lt;
                ++depth_;
            }
        }
        if (depth_ <= 1) {
            buffer_.erase(0, pos_);
            pos_ = 0;
        } else if (start_ > 0) {
            buffer_.erase(0, start_);
            pos_ -= start_;
            start_ = 0;
        }
        return events;
    }

private:
    std::string buffer_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::size_t start_ = 0;
};

std::string roomFormXml(const std::string& type) {
    std::string xml = "<x xmlns='" + std::string(kDataNs) + "' type='" + type + "'>";
    for (const auto& field : kRoomForm)
        xml += "<field var='" + field.first + "'><value>" + field.second + "</value></field>";
    return xml + "</x>";
}

}  // namespace

std::string XmlElement::attr(const std::string& key) const {
    for (const auto& a : attributes)
        if (a.first == key) return a.second;
    return "";
}

bool XmlElement::hasAttr(const std::string& key) const {
    for (const auto& a : attributes)
        if (a.first == key) return true;
    return false;
}

const XmlElement* XmlElement::child(const std::string& childName, const std::string& xmlns) const {
    for (const auto& c : children)
        if (c.name == childName && (xmlns.empty() || c.attr("xmlns") == xmlns)) return &c;
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::childrenNamed(const std::string& childName) const {
    std::vector<const XmlElement*> out;
    for (const auto& c : children)
        if (c.name == childName) out.push_back(&c);
    return out;
}

struct XmppStandIn::Impl {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor{io};
    SSL_CTX* ssl = nullptr;
    std::vector<asio::ip::tcp::socket> held;  // connections the slow fault keeps unanswered
    ~Impl() {
        if (ssl) SSL_CTX_free(ssl);
    }
};

// One client stream, served on a thread of its own. Everything that touches
// the socket or the TLS object runs on that thread; other streams hand it
// their deliveries through the outgoing queue.
class XmppStandIn::Session : public std::enable_shared_from_this<Session> {
public:
    Session(XmppStandIn& server, asio::ip::tcp::socket socket) : server_(server), socket_(std::move(socket)) {}
    ~Session() {
        if (tls_) SSL_free(tls_);
    }

    void start() {
        auto self = shared_from_this();
        thread_ = std::thread([self] { self->run(); });
    }
    void stop() {
        stopping_ = true;
        if (thread_.joinable()) thread_.join();
    }
    void queue(std::string xml) {
        std::lock_guard<std::mutex> lock(outMutex_);
        outgoing_.push_back(std::move(xml));
    }
    std::string fullJid() const {
        std::lock_guard<std::mutex> lock(outMutex_);
        return fullJid_;
    }
    bool isOpen() const { return !closed_; }

private:
    std::string bare() const { return user_ + "@" + server_.options_.domain; }

    void run() {
        // A client that hangs up must not end the process through SIGPIPE on a TLS write.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        std::error_code ec;
        socket_.non_blocking(false, ec);
        int fd = socket_.native_handle();
        char data[8192];
        while (!stopping_ && !closed_) {
            flush();
            if (!(tls_ && SSL_pending(tls_) > 0)) {
                pollfd p{fd, POLLIN, 0};
                int ready = ::poll(&p, 1, 20);
                if (ready <= 0) continue;
            }
            long n = tls_ ? SSL_read(tls_, data, sizeof data) : static_cast<long>(::recv(fd, data, sizeof data, 0));
            if (n <= 0) break;
            for (auto& event : splitter_.feed(std::string(data, static_cast<std::size_t>(n)))) {
                if (closed_) break;
                handle(event);
                if (restart_) {
                    restart_ = false;
                    break;  // the stream restarts: what followed belongs to the new stream
                }
            }
        }
        flush();
        closed_ = true;
        if (tls_) SSL_shutdown(tls_);
        socket_.close(ec);
    }

    void write(const std::string& xml) {
        if (tls_) SSL_write(tls_, xml.data(), static_cast<int>(xml.size()));
        else ::send(socket_.native_handle(), xml.data(), xml.size(), MSG_NOSIGNAL);
    }
    void flush() {
        std::deque<std::string> out;
        {
            std::lock_guard<std::mutex> lock(outMutex_);
            out.swap(outgoing_);
        }
        for (const auto& xml : out) write(xml);
    }

    void streamError(const std::string& condition) {
        server_.noteStreamError();
        write("<stream:error><" + condition + " xmlns='" + kStreamsNs + "'/></stream:error></stream:stream>");
        closed_ = true;
    }

    void handle(const StreamSplitter::Event& event) {
        switch (event.kind) {
            case StreamSplitter::Kind::Bad: streamError("not-well-formed"); return;
            case StreamSplitter::Kind::Close:
                write("</stream:stream>");
                closed_ = true;
                return;
            case StreamSplitter::Kind::Open: openStream(event.text); return;
            case StreamSplitter::Kind::Stanza: break;
        }
        auto stanza = parseStanza(event.text);
        if (!stanza) {
            streamError("not-well-formed");
            return;
        }
        server_.record(*stanza);
        dispatch(*stanza);
    }

    // The value of an attribute of the stream header, or nothing.
    static std::optional<std::string> headerAttribute(const std::string& header, const std::string& name) {
        for (char quote : {'\'', '"'}) {
            std::string key = " " + name + "=" + quote;
            auto at = header.find(key);
            if (at == std::string::npos) continue;
            at += key.size();
            auto end = header.find(quote, at);
            if (end != std::string::npos) return header.substr(at, end - at);
        }
        return std::nullopt;
    }

    void openStream(const std::string& header) {
        write("<?xml version='1.0'?><stream:stream xmlns='jabber:client' xmlns:stream='http://etherx.jabber.org/streams'"
              " id='s" + std::to_string(++streamCount_) + "' from='" + server_.options_.domain + "' version='1.0'>");
        // A client names the server it means and speaks version 1.0 (no version is the older one).
        if (!headerAttribute(header, "to")) return streamError("host-unknown");
        if (headerAttribute(header, "version") != "1.0") return streamError("unsupported-version");
        std::string features = "<stream:features>";
        if (!tls_ && server_.options_.offerTls) {
            features += "<starttls xmlns='" + std::string(kTlsNs) + "'><required/></starttls>";
        } else if (user_.empty() || !authenticated_) {
            features += "<mechanisms xmlns='" + std::string(kSaslNs) + "'><mechanism>PLAIN</mechanism></mechanisms>";
        } else {
            features += "<bind xmlns='" + std::string(kBindNs) + "'/><session xmlns='" + kSessionNs + "'/>";
        }
        write(features + "</stream:features>");
    }

    void dispatch(const XmlElement& s) {
        if (s.name == "starttls") {
            if (tls_ || !server_.options_.offerTls) return streamError("policy-violation");
            write("<proceed xmlns='" + std::string(kTlsNs) + "'/>");
            tls_ = SSL_new(server_.impl_->ssl);
            SSL_set_fd(tls_, socket_.native_handle());
            if (SSL_accept(tls_) != 1) {
                closed_ = true;
                return;
            }
            splitter_.reset();
            restart_ = true;
            return;
        }
        if (s.name == "auth") return authenticate(s);
        if (!authenticated_ || fullJid().empty()) {
            if (authenticated_ && s.name == "iq" && s.child("bind", kBindNs)) return bind(s);
            return streamError("not-authorized");
        }
        if (s.name == "iq") return iq(s);
        if (s.name == "presence") return presence(s);
        if (s.name == "message") return message(s);
        streamError("unsupported-stanza-type");
    }

    void authenticate(const XmlElement& s) {
        std::string failure = "<failure xmlns='" + std::string(kSaslNs) + "'><not-authorized/></failure>";
        if (!tls_) {
            write("<failure xmlns='" + std::string(kSaslNs) + "'><encryption-required/></failure>");
            return;
        }
        if (s.attr("mechanism") != "PLAIN") return write(failure);
        std::string decoded(s.text.size(), '\0');
        int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(decoded.data()),
                                reinterpret_cast<const unsigned char*>(s.text.data()), static_cast<int>(s.text.size()));
        if (n < 0) return write(failure);
        std::size_t padding = 0;
        for (auto it = s.text.rbegin(); it != s.text.rend() && *it == '='; ++it) ++padding;
        decoded.resize(static_cast<std::size_t>(n) - padding);
        auto first = decoded.find('\0');
        auto second = first == std::string::npos ? first : decoded.find('\0', first + 1);
        if (second == std::string::npos) return write(failure);
        std::string user = decoded.substr(first + 1, second - first - 1);
        std::string password = decoded.substr(second + 1);
        {
            std::lock_guard<std::mutex> lock(server_.mutex_);
            auto account = server_.accounts_.find(user);
            if (account == server_.accounts_.end() || account->second.first != password) return write(failure);
        }
        user_ = user;
        authenticated_ = true;
        write("<success xmlns='" + std::string(kSaslNs) + "'/>");
        splitter_.reset();
        restart_ = true;
    }

    void bind(const XmlElement& s) {
        const XmlElement* resource = s.child("bind", kBindNs)->child("resource");
        std::string res = resource && !resource->text.empty() ? resource->text : "r" + std::to_string(streamCount_);
        {
            std::lock_guard<std::mutex> lock(outMutex_);
            fullJid_ = bare() + "/" + res;
        }
        write("<iq type='result' id='" + escapedMarkup(s.attr("id")) + "'><bind xmlns='" + kBindNs + "'><jid>" +
              escapedMarkup(fullJid()) + "</jid></bind></iq>");
    }

    void result(const XmlElement& s, const std::string& payload = "") {
        write("<iq type='result' id='" + escapedMarkup(s.attr("id")) + "'" +
              (s.hasAttr("to") ? " from='" + escapedMarkup(s.attr("to")) + "'" : "") + " to='" + escapedMarkup(fullJid()) + "'>" +
              payload + "</iq>");
    }
    void iqError(const XmlElement& s, const std::string& type, const std::string& condition) {
        write("<iq type='error' id='" + escapedMarkup(s.attr("id")) + "'" +
              (s.hasAttr("to") ? " from='" + escapedMarkup(s.attr("to")) + "'" : "") + " to='" + escapedMarkup(fullJid()) +
              "'><error type='" + type + "'><" + condition + " xmlns='" + kStanzasNs + "'/></error></iq>");
    }

    void iq(const XmlElement& s) {
        std::string type = s.attr("type");
        if (!s.hasAttr("id") || (type != "get" && type != "set" && type != "result" && type != "error"))
            return streamError("invalid-xml");
        if (type == "result" || type == "error") return;
        std::string to = s.attr("to");
        if (s.child("session", kSessionNs)) return result(s);
        if (const XmlElement* q = s.child("query", kRosterNs)) {
            if (type == "set") return result(s);
            (void)q;
            std::string items = "<query xmlns='" + std::string(kRosterNs) + "'>";
            std::lock_guard<std::mutex> lock(server_.mutex_);
            for (const auto& contact : server_.accounts_[user_].second)
                items += "<item jid='" + escapedMarkup(contact) + "' subscription='both'/>";
            write("<iq type='result' id='" + escapedMarkup(s.attr("id")) + "' to='" + escapedMarkup(fullJid()) + "'>" + items +
                  "</query></iq>");
            return;
        }
        std::string mucHost = server_.mucHost();
        if (to == "conference." + server_.options_.domain && s.child("query", kRoomListNs)) {
            if (type != "get") return iqError(s, "cancel", "bad-request");
            std::string payload = "<query xmlns='" + std::string(kRoomListNs) + "'>";
            {
                std::lock_guard<std::mutex> lock(server_.mutex_);
                for (const auto& room : server_.rooms_)
                    payload += "<muc_rooms name='" + escapedMarkup(room.first.substr(0, room.first.find('@'))) + "' host='" +
                               escapedMarkup(mucHost) + "'/>";
            }
            return result(s, payload + "</query>");
        }
        if (hostOf(to) == mucHost && resourceOf(to).empty() && to.find('@') != std::string::npos)
            return roomIq(s, to);
        iqError(s, "cancel", "service-unavailable");
    }

    void roomIq(const XmlElement& s, const std::string& room) {
        std::string type = s.attr("type");
        std::unique_lock<std::mutex> lock(server_.mutex_);
        auto it = server_.rooms_.find(room);
        if (it == server_.rooms_.end()) {
            lock.unlock();
            return iqError(s, "cancel", "item-not-found");
        }
        Room& r = it->second;
        if (s.child("query", kMucOwnerNs)) {
            if (r.owner != bare()) {
                lock.unlock();
                return iqError(s, "auth", "forbidden");
            }
            lock.unlock();
            if (type == "get")
                return result(s, "<query xmlns='" + std::string(kMucOwnerNs) + "'>" + roomFormXml("form") + "</query>");
            const XmlElement* form = s.child("query", kMucOwnerNs)->child("x", kDataNs);
            if (!form || form->attr("type") != "submit") return iqError(s, "modify", "bad-request");
            auto fields = form->childrenNamed("field");
            bool persistent = fields.size() == 1 && fields[0]->attr("var") == "muc#roomconfig_persistentroom";
            bool ok = persistent || fields.size() == kRoomForm.size();
            for (std::size_t i = 0; ok && !persistent && i < fields.size(); ++i) {
                const XmlElement* value = fields[i]->child("value");
                ok = fields[i]->attr("var") == kRoomForm[i].first && value && value->text == kRoomForm[i].second;
            }
            return ok ? result(s) : iqError(s, "modify", "bad-request");
        }
        if (s.child("query", kMucAdminNs)) {
            lock.unlock();
            return type == "get" ? result(s, "<query xmlns='" + std::string(kMucAdminNs) + "'/>")
                                 : iqError(s, "auth", "forbidden");
        }
        if (const XmlElement* q = s.child("query", kMucRegisterNs)) {
            if (!q->children.empty()) {
                lock.unlock();
                return iqError(s, "modify", "bad-request");
            }
            if (type == "set") {
                if (std::find(r.members.begin(), r.members.end(), bare()) == r.members.end()) r.members.push_back(bare());
                lock.unlock();
                return result(s);
            }
            std::string payload = "<query xmlns='" + std::string(kMucRegisterNs) + "'>";
            for (const auto& member : r.members) payload += "<m_user jid='" + escapedMarkup(member) + "'/>";
            lock.unlock();
            return result(s, payload + "</query>");
        }
        lock.unlock();
        iqError(s, "cancel", "service-unavailable");
    }

    void presence(const XmlElement& s) {
        std::string to = s.attr("to");
        if (to.empty() || hostOf(to) != server_.mucHost()) return;  // recorded; nothing to route here
        std::string room = bareOf(to);
        std::string nick = resourceOf(to);
        if (nick.empty() || room.find('@') == std::string::npos) {
            write("<presence type='error' from='" + escapedMarkup(to) + "'><error type='modify'><jid-malformed xmlns='" +
                  kStanzasNs + "'/></error></presence>");
            return;
        }
        if (const XmlElement* x = s.child("x", kMucNs)) {
            if (const XmlElement* history = x->child("history")) {
                for (const auto& a : history->attributes)
                    if (a.first != "xmlns" && !isDigits(a.second)) return streamError("invalid-xml");
            }
        }
        std::string me = fullJid();
        std::vector<std::pair<std::string, std::string>> others;
        bool created = false;
        if (s.attr("type") == "unavailable") {
            std::lock_guard<std::mutex> lock(server_.mutex_);
            auto it = server_.rooms_.find(room);
            if (it != server_.rooms_.end()) {
                auto& occ = it->second.occupants;
                occ.erase(std::remove_if(occ.begin(), occ.end(), [&](const auto& o) { return o.second == me; }),
                          occ.end());
            }
            queue("<presence type='unavailable' from='" + escapedMarkup(to) + "' to='" + escapedMarkup(me) + "'><x xmlns='" +
                  kMucUserNs + "'><item affiliation='none' role='none'/><status code='110'/></x></presence>");
            return;
        }
        {
            std::lock_guard<std::mutex> lock(server_.mutex_);
            auto it = server_.rooms_.find(room);
            if (it == server_.rooms_.end()) {
                it = server_.rooms_.emplace(room, Room{bare(), {}, {}}).first;
                created = true;
            }
            for (const auto& o : it->second.occupants) {
                if (o.first == nick && o.second != me) {
                    write("<presence type='error' from='" + escapedMarkup(to) + "'><error type='cancel'><conflict xmlns='" +
                          kStanzasNs + "'/></error></presence>");
                    return;
                }
            }
            auto& occ = it->second.occupants;
            occ.erase(std::remove_if(occ.begin(), occ.end(), [&](const auto& o) { return o.second == me; }), occ.end());
            others = occ;
            occ.emplace_back(nick, me);
        }
        for (const auto& o : others) {
            queue("<presence from='" + escapedMarkup(room + "/" + o.first) + "' to='" + escapedMarkup(me) + "'><x xmlns='" +
                  kMucUserNs + "'><item affiliation='none' role='participant'/></x></presence>");
            for (auto& session : server_.sessionsOf(bareOf(o.second)))
                if (session->fullJid() == o.second)
                    session->queue("<presence from='" + escapedMarkup(to) + "' to='" + escapedMarkup(o.second) + "'><x xmlns='" +
                                   kMucUserNs + "'><item affiliation='none' role='participant'/></x></presence>");
        }
        queue("<presence from='" + escapedMarkup(to) + "' to='" + escapedMarkup(me) + "'><x xmlns='" + kMucUserNs +
              "'><item affiliation='" + (created ? "owner" : "none") + "' role='" +
              (created ? "moderator" : "participant") + "'/><status code='110'/>" +
              (created ? "<status code='201'/>" : "") + "</x></presence>");
    }

    void message(const XmlElement& s) {
        std::string from = s.attr("from");
        if (!from.empty() && from != bare() && from != fullJid()) return streamError("invalid-from");
        std::string to = s.attr("to");
        std::string type = s.attr("type");
        const XmlElement* body = s.child("body");
        auto bounce = [&](const std::string& condition) {
            write("<message type='error' from='" + escapedMarkup(to) + "' to='" + escapedMarkup(fullJid()) + "'><error type='modify'><" +
                  condition + " xmlns='" + kStanzasNs + "'/></error></message>");
        };
        if (type == "groupchat") {
            if (hostOf(to) != server_.mucHost() || !resourceOf(to).empty() || to.find('@') == std::string::npos)
                return bounce("bad-request");
            std::vector<std::pair<std::string, std::string>> occupants;
            std::string nick;
            {
                std::lock_guard<std::mutex> lock(server_.mutex_);
                auto it = server_.rooms_.find(to);
                if (it != server_.rooms_.end()) {
                    occupants = it->second.occupants;
                    for (const auto& o : occupants)
                        if (o.second == fullJid()) nick = o.first;
                }
            }
            if (nick.empty()) return bounce("not-acceptable");
            std::string text = body ? body->text : "";
            for (const auto& o : occupants)
                for (auto& session : server_.sessionsOf(bareOf(o.second)))
                    if (session->fullJid() == o.second)
                        session->queue("<message type='groupchat' from='" + escapedMarkup(to + "/" + nick) + "' to='" +
                                       escapedMarkup(o.second) + "'><body>" + escapedMarkup(text) + "</body></message>");
            return;
        }
        if (to.empty()) return bounce("bad-request");
        std::string xml = "<message type='" + escapedMarkup(type.empty() ? "normal" : type) + "' from='" + escapedMarkup(fullJid()) +
                          "' to='" + escapedMarkup(to) + "'>" + (body ? "<body>" + escapedMarkup(body->text) + "</body>" : "") +
                          "</message>";
        for (auto& session : server_.sessionsOf(bareOf(to))) session->queue(xml);
    }

    XmppStandIn& server_;
    asio::ip::tcp::socket socket_;
    SSL* tls_ = nullptr;
    StreamSplitter splitter_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> closed_{false};
    bool restart_ = false;
    bool authenticated_ = false;
    int streamCount_ = 0;
    std::string user_;
    mutable std::mutex outMutex_;
    std::deque<std::string> outgoing_;
    std::string fullJid_;
};

XmppStandIn::XmppStandIn() : XmppStandIn(Options{}) {}

XmppStandIn::XmppStandIn(Options options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {
    auto text = platform::Files::readText(fixturesDir() / "accounts.json");
    platform::Value fixture = platform::Value::parse(text.value_or("{}"), nullptr, false);
    if (!fixture.is_object()) fixture = platform::Value::object();
    const platform::Value accounts = fixture.value("accounts", platform::Value::array());
    const platform::Value rooms = fixture.value("rooms", platform::Value::object());
    for (const auto& account : accounts) {
        std::vector<std::string> roster;
        const platform::Value contacts = account.value("roster", platform::Value::array());
        for (const auto& contact : contacts)
            roster.push_back(contact.get<std::string>());
        accounts_[account.value("user", "")] = {account.value("password", ""), roster};
    }
    // Rooms that a fixture account already owns: another user's owner form is refused there.
    for (const auto& room : rooms.items())
        for (const auto& owner : room.value())
            rooms_[room.key() + "@" + mucHost()] = Room{owner.get<std::string>() + "@" + options_.domain, {}, {}};
}

XmppStandIn::~XmppStandIn() { stop(); }

void XmppStandIn::start() {
    const Certificate& cert = options_.certificate ? *options_.certificate : SandboxCertificates::shared().loopbackServer();
    impl_->ssl = SSL_CTX_new(TLS_server_method());
    if (!impl_->ssl || SSL_CTX_use_certificate(impl_->ssl, cert.x509()) != 1 ||
        SSL_CTX_use_PrivateKey(impl_->ssl, cert.key()) != 1)
        throw std::runtime_error("cannot load its certificate");
    std::error_code ec;
    const auto address = asio::ip::make_address(options_.host, ec);
    if (ec) throw std::runtime_error("bad host " + options_.host);
    auto listenOn = [&](int port) {
        const asio::ip::tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
        impl_->acceptor.open(endpoint.protocol(), ec);
        if (!ec) impl_->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
        if (!ec) impl_->acceptor.bind(endpoint, ec);
        if (!ec) impl_->acceptor.listen(asio::socket_base::max_listen_connections, ec);
        if (!ec) return static_cast<int>(impl_->acceptor.local_endpoint().port());
        std::error_code ignored;
        impl_->acceptor.close(ignored);
        return 0;
    };
    if (options_.port == 0)
        bindToAQuietPort(options_.host, listenOn);
    else
        listenOn(options_.port);
    if (ec) {
        const std::string where = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) + ": ";
        if (ec == asio::error::address_in_use) throw PortTaken(where + "the port is taken");
        throw std::runtime_error(where + ec.message());
    }
    port_ = impl_->acceptor.local_endpoint().port();
    running_ = true;
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

void XmppStandIn::setFault(Fault fault) {
    if (fault == Fault::Error || fault == Fault::Expired)
        throw std::invalid_argument("speaks no HTTP and keeps no session to expire");
    fault_ = fault;
}

namespace {

// True when the fault took the new connection.
bool faultedConnection(Fault fault, asio::ip::tcp::socket& socket, std::vector<asio::ip::tcp::socket>& held) {
    std::error_code ec;
    switch (fault) {
    case Fault::None:
    case Fault::Error:
    case Fault::Expired: return false;
    case Fault::Drop: break;
    case Fault::Reset: socket.set_option(asio::socket_base::linger(true, 0), ec); break;
    case Fault::Garbage: {
        static const char noise[] = "\xff\xfe\x00\x17garbage\x80<\x01{\xc3(\x00 no stream]]>\x9f";
        asio::write(socket, asio::buffer(noise, sizeof noise - 1), ec);
        break;
    }
    case Fault::Slow:
        // Held until the server stops; the client's wait for the stream runs out first.
        held.push_back(std::move(socket));
        return true;
    }
    socket.close(ec);
    return true;
}

}  // namespace

void XmppStandIn::acceptLoop() {
    while (running_) {
        pollfd p{impl_->acceptor.native_handle(), POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        std::error_code ec;
        asio::ip::tcp::socket socket(impl_->io);
        impl_->acceptor.accept(socket, ec);
        if (ec) continue;
        if (faultedConnection(fault_.load(), socket, impl_->held)) continue;
        auto session = std::make_shared<Session>(*this, std::move(socket));
        {
            std::lock_guard<std::mutex> lock(mutex_);
            sessions_.push_back(session);
        }
        session->start();
    }
}

void XmppStandIn::stop() {
    if (!running_) return;
    running_ = false;
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::shared_ptr<Session>> sessions;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        sessions.swap(sessions_);
    }
    for (auto& session : sessions) session->stop();
    std::error_code ec;
    for (auto& socket : impl_->held) socket.close(ec);
    impl_->held.clear();
    impl_->acceptor.close(ec);
}

void XmppStandIn::record(XmlElement element) {
    std::lock_guard<std::mutex> lock(mutex_);
    stanzas_.push_back(std::move(element));
}

void XmppStandIn::noteStreamError() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++streamErrors_;
}

std::vector<XmlElement> XmppStandIn::stanzas() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stanzas_;
}

std::vector<XmlElement> XmppStandIn::stanzas(const std::string& name) const {
    std::vector<XmlElement> out;
    for (auto& s : stanzas())
        if (s.name == name) out.push_back(s);
    return out;
}

void XmppStandIn::clearStanzas() {
    std::lock_guard<std::mutex> lock(mutex_);
    stanzas_.clear();
}

std::size_t XmppStandIn::streamErrors() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return streamErrors_;
}

std::vector<std::shared_ptr<XmppStandIn::Session>> XmppStandIn::sessionsOf(const std::string& bareJid) const {
    std::vector<std::shared_ptr<Session>> out;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& session : sessions_)
        if (session->isOpen() && bareOf(session->fullJid()) == bareJid) out.push_back(session);
    return out;
}

std::vector<std::string> XmppStandIn::boundAddresses() const {
    std::vector<std::string> out;
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& session : sessions_)
        if (session->isOpen() && !session->fullJid().empty()) out.push_back(session->fullJid());
    return out;
}

std::vector<std::string> XmppStandIn::occupants(const std::string& roomBare) const {
    std::vector<std::string> out;
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = rooms_.find(roomBare);
    if (it != rooms_.end())
        for (const auto& o : it->second.occupants) out.push_back(o.second);
    return out;
}

bool XmppStandIn::deliver(const std::string& bareJid, const std::string& xml) {
    auto sessions = sessionsOf(bareJid);
    for (auto& session : sessions) session->queue(xml);
    return !sessions.empty();
}

}  // namespace sandbox

namespace {

// pelix-sandbox serves the chat server.
class XmppService : public sandbox::StandInService {
public:
    explicit XmppService(int port) : server_(options(port)) {}
    void start() override { server_.start(); }
    void stop() override { server_.stop(); }
    void setFault(sandbox::Fault fault) override { server_.setFault(fault); }
    std::string address() const override { return "xmpp://127.0.0.1:" + std::to_string(server_.port()); }

private:
    static sandbox::XmppStandIn::Options options(int port) {
        sandbox::XmppStandIn::Options o;
        o.port = port;
        o.domain = platform::Settings::shared().string("telvix.chat_domain");
        return o;
    }
    sandbox::XmppStandIn server_;
};

const sandbox::StandInServiceRegistration registeredXmppStandIn{
    "xmpp", "sandbox.xmpp_port", {{"telvix.chat_host", "{host}"}, {"telvix.chat_port", "{port}"}},
    [](int port) { return std::make_unique<XmppService>(port); }};

}  // namespace
