#pragma once
// What the growth game's service counts for each number and day, and the
// refusals that follow from it: the day's sunshine ("7.15.1"), the own coin
// pickups ("2.18.1") and the coins taken in friends' gardens ("2.21.1"), the
// followed friends ("7.1.1", listed by "7.2.1", and the contacts' states of
// "7.3.1" follow them), the goods bought ("7.8.1"), the pests killed with them
// ("7.14.1"), which the storage's pest killers ("7.7.1") count down, and the
// share prizes that a level-up care announced ("7.16.1"). It keeps each
// number's own figures too: the garden's balance after the coins taken from
// friends ("2.21.1"), those picked up in it ("2.18.1") and the goods bought,
// the experience its cares brought ("7.15.1"), both in its status ("7.12.1")
// and its friends' lists ("7.2.1"), and the coin account ("2.10.1") less what
// it donated ("2.13.1"). No one follows themselves.
// The counts live as long as the stand-in, like the rest of its memory; a
// day is the sandbox's local calendar day.
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "platform/foundation/ValueForward.h"

namespace sandbox {

class GardenCounts {
public:
    // Sunshine a number gives its orchid a day (the garden's own tip speaks of five).
    static constexpr int kCaresADay = 5;
    // Friends' gardens a number takes coins from a day; each garden once a day.
    static constexpr int kStealsADay = 2;
    // Friends a number follows at most.
    static constexpr std::size_t kMostFriends = 50;
    // Own coin pickups a day at a level: the next multiple of ten above it,
    // as the level-up panel tells the player ("捡金币 %d次/每日").
    static int coinPickupsADay(int level) { return level - level % 10 + 10; }

    // Counts against the gardens that the stand-in's fixtures in that folder describe.
    explicit GardenCounts(std::filesystem::path fixtures) : fixtures_(std::move(fixtures)) {}

    // The fixture's answer to a request of these fields, counted: a refusal
    // in its place when the request passes a limit, else the answer, with
    // what was counted recorded (a list with the kept friends).
    platform::Value counted(const std::string& msgType, const platform::Value& fields, platform::Value reply);

private:
    using Day = std::tuple<std::string, std::string>;  // (number, yyyy-mm-dd)
    platform::Value friendsListed(const std::string& player, platform::Value reply);
    // The garden's status as the fixture gives it, with what the number's
    // steals, purchases and cares changed since.
    platform::Value statusOf(const std::string& owner) const;
    platform::Value withOwnFigures(const std::string& owner, platform::Value status) const;
    double coinAccount(const std::string& player) const;
    std::set<std::string>& friendsOf(const std::string& player);

    const std::filesystem::path fixtures_;
    std::mutex mutex_;
    std::map<Day, int> cares_, pickups_;
    std::map<Day, std::set<std::string>> robbed_;          // the gardens taken from that day
    std::map<std::string, std::set<std::string>> friends_;  // by number, once it changed
    std::map<std::string, std::set<std::string>> bought_;   // goods ids bought, by number
    std::map<std::string, int> insecticide_;                // pest killers bought less those used, by number
    std::map<Day, int> killed_;                             // pests killed, by garden and day
    std::map<std::string, int> prizes_;                     // share prizes waiting, by number
    std::map<std::string, double> coins_;                   // the garden's balance moved since, by number
    std::map<std::string, int> experience_;                 // experience the cares brought, by number
    std::map<std::string, double> donated_;                 // coins given away from the account, by number
};

}  // namespace sandbox
