#include "features/life-payments/petrol/PetroCompanyInfo.h"

#include "app/PXModelObject.h"

using platform::Value;

PetroProduct PetroProduct::fromItem(const Value& item) {
    PetroProduct p;
    p.proid = PXModelObject::textFromItem(item, "prodid");
    p.gameid = PXModelObject::textFromItem(item, "gameid");
    p.mename = PXModelObject::textFromItem(item, "mename");
    p.parvalue = PXModelObject::textFromItem(item, "parvalue");
    p.finaprice = PXModelObject::textFromItem(item, "finaprice");
    p.discount = PXModelObject::textFromItem(item, "discount");
    return p;
}

void PetroCompanyInfo::updateWidthDict(const Value& company) {
    companyId = PXModelObject::textFromItem(company, "pubsysId");
    companyName = PXModelObject::textFromItem(company, "pubsysName");
    status = PXModelObject::textFromItem(company, "status");
    statusdesc = PXModelObject::textFromItem(company, "statusdesc");
    productList.clear();
    if (!company.is_object()) return;
    auto list = company.find("productList");
    if (list == company.end() || !list->is_array()) return;
    // An element that is no object is no product.
    for (const auto& item : *list)
        if (item.is_object()) productList.push_back(PetroProduct::fromItem(item));
}
