#pragma once
// The merchant home page's sections and their items, as its reply gives them,
// and their order by "sort".
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <string>
#include <vector>

#include "messages/rewards/GetMerchantMainPageInfo20161123.pb.h"

using MerchantSection = GetMerchantMainPageInfo20161123::Reply::Infos;
using MerchantModel = MerchantSection::Models;

// A whole number of the service's text ("12abc" is 12); 0 when there is none.
int merchantInteger(const std::string& text);

// The positions of the records (each with a "sort") in display order: "sort"
// ascending, stable, a missing one counting as 0.
template <class Records>
std::vector<std::size_t> sortOrder(const Records& records) {
    std::vector<std::size_t> order(std::size_t(records.size()));
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return merchantInteger(records[int(a)].sort()) < merchantInteger(records[int(b)].sort());
    });
    return order;
}
