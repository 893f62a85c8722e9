#include "QuorinPlugIn/checkout/RuvexPayResult.h"

#include "QuorinPlugIn/core/QuorinReply.h"
#include "platform/foundation/Value.h"

platform::Value RuvexPayResult::dictionDataWithXml(const QuorinReply& reply) {
    return platform::Value{{"Success", kPaid},
                           {"BackURL", reply.body("BACKURL")},
                           {"BackData", reply.body("BACKDATA")},
                           {"OrderAmount", reply.body("ORDAMT")},
                           {"MerchantOrderNo", reply.body("MERCHORDERID")},
                           {"MerchantName", reply.body("MERCNM")},
                           {"DiscountAmount", reply.body("REALDISCAMT")}};
}
