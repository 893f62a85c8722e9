/*
 * Turns the contact list held by the user context into a contacts reply and hands its text to
 * CallToJava.
 */
#include "PXGrowUp/GrowupBridge.h"

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GrowupRequests.h"
#include "app/UserContext.h"
#include "messages/rewards/GrowupHostReplies.pb.h"
#include "platform/foundation/Value.h"

std::string GrowupBridge::contactsReply() {
    auto book = GrowupLocalContacts::builder();
    // A list that is absent or not an array still gives a reply, with no items.
    auto contacts = UserContext::getInstance()->userContacts;
    if (contacts && contacts->is_array()) {
        int id = 0;
        for (const auto& person : *contacts) {
            auto text = [&](const char* key) {
                auto it = person.find(key);
                return it != person.end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            // Ids count from 1 in list order. A field that is absent or not text becomes empty,
            // and the contact is kept.
            book.addItemList(
                GrowupLocalContacts_ItemList::builder().setPhoneNumber(text("cellphone")).setName(text("name")).setId(++id).build());
        }
    }
    return GrowupRequests::hostReply("getLocalContactRsp", *book.build());
}

void GrowupBridge::passContactsData() { CallToJava::getInstance()->parseData(contactsReply()); }
