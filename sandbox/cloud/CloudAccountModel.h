#pragma once
// The account services inside the cloud stand-in, kept per account: service
// settings, login records, the app backup list, notices and the operation
// log, rank, levels and tasks, public accounts and subscriptions, the user's
// profile, the application lock (no password until one is set) and the
// marketing service's missions, invitations, push messages and adverts.
// Each request's elements are checked in the order the service reads them; a
// request out of order is refused. Account-service replies carry their
// result code in the root's attribute, the marketing ones in child elements
// (the reply schema's frame).
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sandbox {

class CloudAccountModel {
public:
    struct Answer {
        // Without a reply: the request is refused with this reason.
        std::optional<std::string> refusal;
        std::string body;
    };
    struct Lock {
        std::optional<std::string> password;
        std::optional<std::string> sessionID;
        int failures = 0;
        std::string question, answer;
    };

    static bool handles(const std::string& root);
    static bool isMarket(const std::string& root);
    // The reply to a well-formed body of a handled root, for the signed-in account.
    Answer answer(const std::string& root, const std::string& body, const std::string& account);
    void reset();

    // --- for tests
    Lock lockOf(const std::string& account) const;
    std::vector<std::string> logOf(const std::string& account) const;
    std::vector<std::string> clicksOf(const std::string& account) const;

private:
    struct App {
        std::string id, name, ver, versionName, contentID;
        std::int64_t size = 0, state = 0;
    };
    struct User {
        std::map<std::string, std::string> settings;
        std::vector<std::string> loginIDs;
        std::map<std::string, App> apps;
        std::vector<std::string> log;
        std::int64_t exp = 120;
        std::set<std::string> subscribed;
        Lock lock;
        std::map<std::string, std::int64_t> missionsDone;
        bool invited = false;
        std::vector<std::string> clicks;
    };
    User& user(const std::string& account);
    std::string reply(const std::string& root, const std::string& body, const std::string& account);

    mutable std::mutex mutex_;
    std::map<std::string, User> users_;
    int nextSession_ = 1;
};

}  // namespace sandbox
