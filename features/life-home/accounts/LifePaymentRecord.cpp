/*
 * Fills a payment record from a generic value by walking a table that pairs text members with the
 * keys they are read from.
 */
#include "features/life-home/accounts/LifePaymentRecord.h"

#include "app/PXModelObject.h"

void LifePaymentRecord::updateWidthDict(const platform::Value& record) {
    // Two keys differ from their members: recordId is read from "id" and peroid from "period".
    // productName has no row, so it keeps its value.
    const std::pair<Text LifePaymentRecord::*, const char*> fields[] = {
        {&LifePaymentRecord::pubsysId, "pubsysId"},       {&LifePaymentRecord::recordId, "id"},
        {&LifePaymentRecord::peroid, "period"},           {&LifePaymentRecord::note, "note"},
        {&LifePaymentRecord::isFinished, "isFinished"},   {&LifePaymentRecord::payTime, "payTime"},
        {&LifePaymentRecord::type, "type"},               {&LifePaymentRecord::snid, "snid"},
        {&LifePaymentRecord::account, "account"},         {&LifePaymentRecord::accountName, "accountName"},
        {&LifePaymentRecord::companyName, "companyName"}, {&LifePaymentRecord::address, "address"},
        {&LifePaymentRecord::payment, "payment"},         {&LifePaymentRecord::payType, "payType"}};
    for (const auto& field : fields) this->*field.first = PXModelObject::textFromItem(record, field.second);
}
