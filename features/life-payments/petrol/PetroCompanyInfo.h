#pragma once
// A petrol company of the product list, with its top-up products.
#include <optional>
#include <string>
#include <vector>

#include "messages/life/GetPetrolProductInfo.pb.h"

// One top-up product: every field a text of the reply.
struct PetroProduct {
    using Item = GetPetrolProductInfo::Reply::ItemList::ProductList;
    std::optional<std::string> proid, gameid, mename, parvalue, finaprice, discount;
    static PetroProduct fromItem(const Item& item);
};

class PetroCompanyInfo {
public:
    std::optional<std::string> companyId, companyName, status, statusdesc;
    std::vector<PetroProduct> productList;

    using Item = GetPetrolProductInfo::Reply::ItemList;
    void updateWidthDict(const Item& company);
    // Top-up is open only at status "0".
    bool isOpen() const { return status == std::optional<std::string>("0"); }
};
