#pragma once
// The message store inside the cloud stand-in, kept per account: storing one
// message or a batch of at most 200 (answered by oID as stored, refused or
// already held), paged listings with the message folders, one message with
// its receipt, deleting by ID, the correspondents and their management. The
// children of each request are checked in the order the service reads them;
// a request out of order, a list whose `length` does not match its entries,
// or another account's owner is refused.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sandbox {

class CloudMessageModel {
public:
    struct Answer {
        // Without a reply: the request is refused with this reason.
        std::optional<std::string> refusal;
        std::string body;
    };
    // One stored message: its elements by name, in the order they came.
    struct Message {
        std::string msgID;
        std::vector<std::pair<std::string, std::string>> fields;
        std::string field(const std::string& name) const;
    };

    static bool handles(const std::string& root);
    Answer answer(const std::string& root, const std::string& body, const std::string& account);
    void reset();

    // --- for tests
    std::vector<Message> messagesOf(const std::string& account) const;
    // The next batch store refuses the message of this oID with this code.
    void refuseOID(const std::string& oID, const std::string& errorCode);

private:
    std::string reply(const std::string& root, const std::string& body, const std::string& account);

    mutable std::mutex mutex_;
    std::map<std::string, std::vector<Message>> users_;
    std::map<std::string, std::string> refusedOIDs_;
    std::int64_t next_ = 1;
};

}  // namespace sandbox
