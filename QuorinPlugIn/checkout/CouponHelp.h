#pragma once
// What the "可用电子券" help of the checkout screens says.

namespace CouponHelp {

inline constexpr const char* kText =
    "1、可用电子券是根据订单金额，计算出在当前的消费商家实际可使用的电子券；\n2、不同商家的可使用电子券消费比例会不同；\n"
    "3、可到电子券应用查看明细；\n4、在消费过程如存在疑问，请联系该商家的客服人员。";

}  // namespace CouponHelp
