#pragma once
// One utility company of the company list (or a housing-fund centre of the
// centre list): its id and name, whether its system is out of service for
// queries, and the city it serves.
#include <optional>
#include <string>

#include "features/life-home/bills/LifeText.h"

struct Pubsys {
    std::optional<std::string> pubsysId, pubsysName, status, statusdesc, city;

    // From an entry of either list's reply schema; a field the entry did not give is nothing.
    template <class Item>
    static Pubsys of(const Item& item) {
        using lifetext::ifGiven;
        Pubsys p;
        p.pubsysId = ifGiven(item.hasPubsysId(), item.pubsysId());
        p.pubsysName = ifGiven(item.hasPubsysName(), item.pubsysName());
        p.status = ifGiven(item.hasStatus(), item.status());
        p.statusdesc = ifGiven(item.hasStatusdesc(), item.statusdesc());
        if constexpr (requires { item.hasCity(); }) p.city = ifGiven(item.hasCity(), item.city());
        return p;
    }
    bool outOfService() const { return status == std::optional<std::string>("1"); }
};
