#pragma once
// One traffic violation, or one paper penalty notice, read from a reply item.
#include <optional>
#include <string>

class GetCarIllegalinfoRsp_Violation;

class WeiZhang {
public:
    using Text = std::optional<std::string>;

    Text illegalId, illegalTime, illegalAddress, illegalAction, illegalContent;
    Text illegalHandle;  // fine in yuan
    Text illegalScore;   // penalty points
    Text issuerName, lawArticle;
    Text payFlag;  // penalty notices: "1" paid and settled
    // "0" not handled, "1" handled, "2" the licence core number was wrong, "3" small cars only.
    Text status;
    Text isself, carNum, dealTime, punishNum;
    Text plusMoney;  // "reserve5": late-payment surcharge
    Text trafficMode;

    void updateWith(const GetCarIllegalinfoRsp_Violation& item);
};
