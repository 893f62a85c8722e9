#pragma once
// The result dictionary a paid order hands to the calling application:
// seven texts from the pay reply, "" for each element the reply lacks.
#include "platform/foundation/ValueForward.h"

class QuorinReply;

class RuvexPayResult {
public:
    static constexpr const char* kPaid = "支付成功";
    static platform::Value dictionDataWithXml(const QuorinReply& reply);
};
