/*
 * Builds a record from a raw list entry by its literal keys, where the header's template reads the
 * same fields from a typed entry.
 */
#include "features/life-home/bills/Pubsys.h"

#include "app/PXModelObject.h"

Pubsys Pubsys::fromItem(const platform::Value& item) {
    Pubsys p;
    p.pubsysId = PXModelObject::textFromItem(item, "pubsysId");
    p.pubsysName = PXModelObject::textFromItem(item, "pubsysName");
    p.status = PXModelObject::textFromItem(item, "status");
    p.statusdesc = PXModelObject::textFromItem(item, "statusdesc");
    p.city = PXModelObject::textFromItem(item, "city");
    return p;
}
