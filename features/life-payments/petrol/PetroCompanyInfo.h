#pragma once
// A petrol company of the product list, with its top-up products.
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

// One top-up product: every field a text of the reply.
struct PetroProduct {
    std::optional<std::string> proid, gameid, mename, parvalue, finaprice, discount;
    static PetroProduct fromItem(const platform::Value& item);
};

class PetroCompanyInfo {
public:
    std::optional<std::string> companyId, companyName, status, statusdesc;
    std::vector<PetroProduct> productList;

    // Texts read leniently; a missing "productList", or one that is no array, gives no products.
    void updateWidthDict(const platform::Value& company);
    // Top-up is open only at status "0".
    bool isOpen() const { return status == std::optional<std::string>("0"); }
};
