/*
 * Copies a petrol company and its products from the decoded reply into plain optional texts,
 * passing on for each field whether the reply had it.
 */
#include "features/life-payments/petrol/PetroCompanyInfo.h"

#include "features/life-home/bills/LifeText.h"

using lifetext::ifGiven;

PetroProduct PetroProduct::fromItem(const Item& item) {
    PetroProduct p;
    // The message spells this field prodid while the struct calls it proid.
    p.proid = ifGiven(item.hasProdid(), item.prodid());
    p.gameid = ifGiven(item.hasGameid(), item.gameid());
    p.mename = ifGiven(item.hasMename(), item.mename());
    p.parvalue = ifGiven(item.hasParvalue(), item.parvalue());
    p.finaprice = ifGiven(item.hasFinaprice(), item.finaprice());
    p.discount = ifGiven(item.hasDiscount(), item.discount());
    return p;
}

void PetroCompanyInfo::updateWidthDict(const Item& company) {
    companyId = ifGiven(company.hasPubsysId(), company.pubsysId());
    companyName = ifGiven(company.hasPubsysName(), company.pubsysName());
    status = ifGiven(company.hasStatus(), company.status());
    statusdesc = ifGiven(company.hasStatusdesc(), company.statusdesc());
    // Emptied first, so a second update of the same object leaves the new products alone and not
    // both sets.
    productList.clear();
    for (const auto& item : company.productListList()) productList.push_back(PetroProduct::fromItem(item));
}
