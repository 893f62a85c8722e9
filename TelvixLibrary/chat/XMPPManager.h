#pragma once
// The TV module's chat client: one XMPP connection to the module's chat
// server (host, port and domain are settings), signed in only over a TLS
// stream whose certificate chain and name were verified, with the roster,
// one-to-one messages, invitations and multi-user rooms on "muc.<domain>".
// The stream runs on the main run loop, so every handler runs on the main
// thread and room messages reach the screens as the notification
// "XmppReceiveRoomMessageNotification" (user info "from", "to", "body").
#include <map>
#include <memory>
#include <string>
#include <vector>

class XMPPManager {
public:
    static constexpr const char* kRoomMessageNotification = "XmppReceiveRoomMessageNotification";
    static constexpr const char* kResource = "iPhone";

    enum class State { Disconnected, Connecting, Connected, Online };

    // The shared client, created on first use; it opens no connection.
    static XMPPManager& defaultManager();

    XMPPManager();  // runs setupStream
    ~XMPPManager();
    XMPPManager(const XMPPManager&) = delete;
    XMPPManager& operator=(const XMPPManager&) = delete;

    void setupStream();
    void teardownStream();

    void loginwithNameAndPassword(const std::string& name, const std::string& password);
    // True when a connection attempt started or one is already under way.
    bool connectToServerWithJid(const std::string& jid);
    void goOnline();
    void goOffline();
    void disconnect();
    void sendMessageToJidWithMsg(const std::string& jid, const std::string& text);
    void sendMessageToJid();
    void addFriend();

    // Rooms.
    void initChatRoomWithRoomJidNickName(const std::string& roomId, const std::string& nick);
    void configNewRoom(const std::string& roomBareJid);
    void registerPermentRoom();
    void registerPermentToMember();
    void fetchRoomMemberList();
    void fetchRoomList();
    void acceptInvaviteFrom(const std::string& roomAddress);
    void autoJoinRoomWithNick(const std::string& roomBareJid, const std::string& nick);
    void entranceRoom();
    void inviteUserJoinRoom();
    void sendRoomMessage(const std::string& text);
    void leaveRoom();

    // Reads one stanza as the stream's handlers do: on the stream in place or,
    // with none, on one built for the address last signed in with and not
    // connected. What a stanza from the server does, without a server (the
    // fuzz target of the handlers).
    void readStanza(const std::string& xml);

    State state() const;
    const std::string& myJid() const { return myJid_; }
    const std::string& password() const { return password_; }
    bool isXmppConnected() const { return isXmppConnected_; }
    bool customCertEvaluation() const { return customCertEvaluation_; }
    const std::string& testRoomBareJid() const { return testRoomBareJid_; }
    const std::string& testRoomNick() const { return testRoomNick_; }
    const std::string& testUserJid() const { return testUserJid_; }
    void setTestUserJid(const std::string& jid) { testUserJid_ = jid; }
    // The bare addresses of the roster as the server sent it.
    std::vector<std::string> rosterJids() const;
    // What the last list replies held, for the log and for tests.
    const std::vector<std::map<std::string, std::string>>& lastRoomList() const { return lastRoomList_; }
    const std::vector<std::string>& lastMemberList() const { return lastMemberList_; }
    // Rooms whose messages reach the screens (joined through initChatRoom and not left).
    std::vector<std::string> activeRooms() const;

    struct Impl;

private:
    friend struct Impl;

    std::unique_ptr<Impl> impl_;
    std::string password_;
    std::string myJid_;
    bool isXmppConnected_ = false;
    bool customCertEvaluation_ = false;
    std::string testRoomBareJid_;
    std::string testRoomNick_;
    std::string testUserJid_;
    std::vector<std::map<std::string, std::string>> lastRoomList_;
    std::vector<std::string> lastMemberList_;
};
