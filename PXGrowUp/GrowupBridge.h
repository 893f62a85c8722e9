#pragma once
// The bridge between the game and the application: the contacts it plays with.
#include "platform/foundation/Value.h"

class GrowupBridge {
public:
    // Hands the user context's province contacts to the game.
    static void passContactsData();
    // What the game was last given.
    static const platform::Value& contactsData();
};
