// A stanza from the chat server as the TV module's chat client reads it: a
// message (one-to-one, room, invitation), a presence (a contact's, a room
// member's, the room's own answer to joining) or an iq (the room and member
// lists), on a stream signed in as a room member.
#include "FuzzSupport.h"
#include "TelvixLibrary/chat/XMPPManager.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

PELIX_FUZZ_SET_UP

// The chat library's stanza error keeps one application condition: of an
// error that carries several, the earlier ones' copies are lost. Whole stacks
// (the library has no frame pointers) let the leak check pass over that place
// alone and still see every other.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:gloox::Error::Error\n"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static XMPPManager* chat = [] {
        auto& settings = platform::Settings::shared();
        settings.set("telvix.chat_domain", "localhost");
        // Nothing listens there: the sign-in fails at once and leaves the address.
        settings.set("telvix.chat_host", "127.0.0.1");
        settings.set("telvix.chat_port", 1);
        auto* manager = new XMPPManager();
        manager->loginwithNameAndPassword("13800000000@localhost", "secret");
        return manager;
    }();
    // The stream keeps what stanzas add (roster items, their resources): a
    // fresh one now and then keeps the memory of a long run flat.
    static unsigned inputs = 0;
    if (++inputs % 256 == 0) {
        chat->teardownStream();
        chat->setupStream();
    }
    // A stream error or end of stream leaves every room: each input starts in one.
    chat->initChatRoomWithRoomJidNickName("room1", "13800000000");
    chat->readStanza(std::string(pelix_fuzz::text(data, size)));
    platform::RunLoop::main().runOnce();
    return 0;
}
