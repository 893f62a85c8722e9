#pragma once
// The TV module's chat server on loopback: XMPP client streams over TCP with
// STARTTLS (the kit's loopback certificate), SASL PLAIN for the accounts of
// sandbox/fixtures/xmpp/accounts.json, resource binding, the session, the
// roster of the account, and multi-user rooms on "muc.<domain>" with the
// server's room-list ("conference.<domain>") and member-list extensions. It
// checks what it receives as the real server does: a room join's history
// limits, the owner form's four fields in their order, a groupchat message's
// "from" (the sender's own address) and "to" (a room's bare address), the
// list queries; it reflects a room's messages to all its occupants, the
// sender included, records every stanza and ends the stream with an error on
// a malformed one.
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sandbox/CertificateAuthority.h"
#include "sandbox/StandInServer.h"

namespace sandbox {

// One received element, parsed.
struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<XmlElement> children;
    std::string xml;  // as it came (top-level stanzas only)

    std::string attr(const std::string& key) const;  // "" when absent
    bool hasAttr(const std::string& key) const;
    // The first child of that name (and namespace, when given).
    const XmlElement* child(const std::string& childName, const std::string& xmlns = "") const;
    std::vector<const XmlElement*> childrenNamed(const std::string& childName) const;
};

class XmppStandIn {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;  // 0: a free port
        std::string domain = "localhost";
        bool offerTls = true;  // false: a server that never offers STARTTLS
        // Served instead of the kit's loopback certificate.
        std::optional<Certificate> certificate;
    };

    XmppStandIn();
    explicit XmppStandIn(Options options);
    ~XmppStandIn();
    XmppStandIn(const XmppStandIn&) = delete;
    XmppStandIn& operator=(const XmppStandIn&) = delete;

    void start();  // throws std::runtime_error when it cannot listen
    void stop();
    bool isRunning() const { return running_; }
    int port() const { return port_; }
    const std::string& domain() const { return options_.domain; }
    std::string mucHost() const { return "muc." + options_.domain; }

    // What each new connection meets: Drop (closed at once), Reset, Garbage
    // (bytes that are no stream, then closed) or Slow (held open, never
    // answered); invalid_argument for a fault of HTTP alone.
    void setFault(Fault fault);

    // Every stanza received after a stream opened, on any stream, in order.
    std::vector<XmlElement> stanzas() const;
    std::vector<XmlElement> stanzas(const std::string& name) const;
    void clearStanzas();
    std::size_t streamErrors() const;
    // Full addresses of the streams that have bound a resource and are open.
    std::vector<std::string> boundAddresses() const;
    // Full addresses of a room's occupants (room bare address), "" nick map.
    std::vector<std::string> occupants(const std::string& roomBare) const;
    // Sends raw XML to every bound stream of that bare address; false when none.
    bool deliver(const std::string& bareJid, const std::string& xml);

    class Session;

private:
    struct Room {
        std::string owner;                               // bare address
        std::vector<std::pair<std::string, std::string>> occupants;  // nick, full address
        std::vector<std::string> members;                // bare addresses
    };
    friend class Session;

    void acceptLoop();
    void record(XmlElement element);
    void noteStreamError();
    // Room and routing operations for the sessions, under mutex_.
    std::vector<std::shared_ptr<Session>> sessionsOf(const std::string& bareJid) const;

    Options options_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::thread acceptThread_;
    std::atomic<bool> running_{false};
    std::atomic<Fault> fault_{Fault::None};
    int port_ = 0;

    mutable std::mutex mutex_;
    std::vector<XmlElement> stanzas_;
    std::size_t streamErrors_ = 0;
    std::vector<std::shared_ptr<Session>> sessions_;
    std::map<std::string, Room> rooms_;
    std::map<std::string, std::pair<std::string, std::vector<std::string>>> accounts_;  // user: password, roster
};

}  // namespace sandbox
