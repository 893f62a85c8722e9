#pragma once
// Hands the phone's contacts to the game.
#include <string>

class GrowupBridge {
public:
    // The user context's province contacts, as the game's contacts reply.
    static void passContactsData();
    // The reply text passContactsData hands over.
    static std::string contactsReply();
};
