// Every message type that a sender uses, bound to its message, across the
// four domain libraries.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "messages/core/MessageTypeRegistry.h"

namespace {

using messages::MessageTypeRegistry;
using messages::Transport;

const std::map<std::string, std::string> kMessagePortTypes = {
    // account
    {"1.2.1", "GetSmsCode"}, {"1.21.1", "LoginNew"}, {"1.1.1", "Register"}, {"1.28.1", "IdentifySmsCode"},
    {"1.5.1", "ResetPassword"}, {"1.35.1", "FindbackPassword"}, {"1.22.1", "UpdatePassword"},
    {"2.54.1", "CheckBossPassword"}, {"1.4.1", "Logout"}, {"1.8.1", "OpenApp"}, {"1.13.1", "PXHardwareInfo"},
    {"1.7.1", "GetAppVersion"}, {"1.27.1", "KeyNotify"}, {"1.45.1", "GetRedPointsList"},
    {"1.46.1", "GetInfoCenterInfoLists"}, {"7.5.1", "UpdateNotice"}, {"1.41.1", "GetHeadListInfo"},
    {"1.42.1", "GetDecorateListInfo"}, {"1.43.1", "SetOrCancelHead"}, {"1.37.1", "GetMyRightInfo"},
    {"3.9.1", "GetPayAccountInfo"}, {"10.5.1", "UpdateYwUserTruename"}, {"1.26.1", "SyncTrueNameInfo"},
    {"1.19.1", "UploadContactInfoList"},
    // telecom
    {"2.10.1", "GetMyDataFlowAccount"}, {"2.18.1", "GetMyFreeDataFlowNew"},
    // life
    {"3.18.1", "QueryLifeModuleList"}, {"3.19.1", "QueryLifeModuleTipsList"}, {"3.13.1", "GetChargeDiscountInfo"},
    {"3.1.1", "GetWaterElectronicGasCompany"}, {"3.2.1", "GetWaterElectronicGasAccountInfo"},
    {"3.5.1", "GetPXPulicServiceAccountInfo"}, {"3.7.1", "DeletePXPulicServiceAccount"},
    {"3.25.1", "QueryPublicServicePayRecord"}, {"3.26.1", "QueryPublicServicePayRecordDetail"},
    {"3.33.1", "GetPetrolProductInfo"}, {"3.34.1", "GetPetrolCardInfo"}, {"3.35.1", "ChargePetrolCardAccount"},
    {"3.36.1", "ChargePetrolFinishNotice"}, {"3.37.1", "QueryPetrolPayRecordDetail"},
    {"3.38.1", "QueryAccumulationFundCityinfoList"}, {"3.39.1", "QueryAccumulationFundAccountInfo"},
    {"3.40.1", "QueryAccumulationFundDetail"}, {"3.41.1", "QueryAccumulationFundLoanInfo"},
    {"3.42.1", "QueryAccumulationFundLoanDetail"}, {"3.43.1", "QueryAccumulationFundLoanProgress"},
    {"3.17.1", "GetSocialAccountVerifyCode"}, {"3.4.1", "GetBusAccountInfo"},
    {"getBindingCarinfo", "GetBindingCarinfo"}, {"8.24.1", "QueryCarType"}, {"getCarDetailinfo", "GetCarDetailinfo"},
    {"addCarinfo", "AddCarinfo"}, {"deleteCarinfo", "DeleteCarinfo"}, {"getCarIllegalinfo", "GetCarIllegalinfo"},
    {"queryIllegalPicture", "QueryIllegalPicture"}, {"8.26.1", "QuerySessionId"}, {"querySessionId", "QuerySessionId"},
    {"dealCarIllegalinfoByOwn", "DealCarIllegalinfoByOwn"}, {"addLisenceinfo", "AddLisenceinfo"},
    {"getBindingLisenceinfo", "GetBindingLisenceinfo"}, {"deleteLisenceinfo", "DeleteLisenceinfo"},
    {"queryPeccByPunish", "QueryPeccByPunish"}, {"queryPeccByPunishLog", "QueryPeccByPunishLog"},
    {"queryStarDay", "QueryStarDay"}, {"getInspectStationInfo", "GetInspectStationInfo"},
    {"orderInspecttionAppoint", "OrderInspecttionAppoint"}, {"getInspectionOrderInfo", "GetInspectionOrderInfo"},
    // rewards, merchants, activities and the game
    {"7.1.1", "AddOrDelFriends"}, {"7.2.1", "GetMyFriends"}, {"7.3.1", "GetNonFriendsState"}, {"7.4.1", "GetMyNotices"},
    {"7.10.1", "GetMyTasks"}, {"7.11.1", "AcceptTask"}, {"7.12.1", "QueryGrowupStatus"}, {"7.6.1", "GetStoreGoods"},
    {"7.7.1", "GetMyGoods"}, {"7.8.1", "BuyGoods"}, {"7.9.1", "UseGoods"}, {"7.13.1", "Care"}, {"7.14.1", "KillInsect"},
    {"7.15.1", "CareByAsynchSendPrize"}, {"7.16.1", "GetGrowupPrizeByshare"}, {"5.1.1", "GetActivityListInfo"},
    {"5.40.1", "GetActivityListInfo"}, {"10.2.1", "GetYwDiscoverActivityListInfo"}, {"1.40.1", "GetMyHeadAndDecorate"},
    {"1.44.1", "SetOrCancelDecorate"}, {"4.22.1", "GetMerchantMainPageInfo20161123"},
    {"4.17.1", "GetMerchantMainPageInfoNew2"}, {"1.14.1", "LocationInfo"}, {"4.11.1", "SearchMerchantProduct"},
    {"4.16.1", "GetMerchantShakeLeftPrizeNum"}, {"2.20.1", "GetAvailableFlowCoinState"}, {"2.21.1", "StealFlowCoin"},
    {"2.12.1", "ExchangeMyFreeDataFlow"}, {"10.4.1", "GetYwGoodsForCoinExchang"}, {"6.2.1", "ExchangeFlowCoupons"},
    {"10.1.1", "QueryYwMainpageInfo"}, {"2.39.1", "ShakeLuckyDraw"}, {"2.50.1", "CheckTreasureBox"},
    {"2.51.1", "OpenTreasureBox"}, {"2.56.1", "ShareTreasureBox"}, {"2.52.1", "GetTreasureBoxOpenRecord"},
    {"1.16.1", "GetRewardRecordInfo"}, {"1.18.1", "GetActivityPrizeRecordInfo"}, {"1.39.1", "GetAppUpgradeReward"},
    {"4.6.1", "GetElectricCouponListInfo"}, {"2.15.1", "GetFreeDataFlowRecord"}, {"2.16.1", "GetExchangedFlowRecord"},
    {"2.17.1", "GetDonatedFlowRecord"}, {"2.23.1", "GetStealFlowCoinRecord"}, {"2.30.1", "GetPlunderCoinStatistic"},
    {"2.31.1", "SetStealCoinBlackList"}, {"2.13.1", "DonateMyFreeDataFlow"}, {"6.4.1", "GetFlowEarningslistInfo"},
};

const std::map<std::string, std::string> kPlainJsonTypes = {
    {"startPageImageAndPopWindowInfo", "StartPageImageAndPopWindowInfo"},
    {"chargeWaterElectronicGasAccount", "ChargeWaterElectronicGasAccount"},
    {"3.15.1", "ChargeFinishNotice"},
    {"addPXPulicServiceAccount", "AddPXPulicServiceAccount"},
    {"addCarinfo", "AddCarinfo"},
    {"deleteCarinfo", "DeleteCarinfo"},
    {"getMerchantShakeWhitUserProperty", "GetMerchantShakeWhitUserProperty"},
    {"getFlowRedPacketTokenRecord", "GetFlowRedPacketTokenRecord"},
    {"3.44.1", "SetPXPulicServiceAccountTag"},
    {"enlargeSpace", "EnlargeSpace"},
    {"queryHotSearchCountries", "QueryHotSearchCountries"},
    {"getWeatherInfo", "GetWeatherInfo"},
};

std::map<std::string, std::string> registered(Transport transport) {
    std::map<std::string, std::string> table;
    for (const auto& entry : MessageTypeRegistry::shared().entries()) {
        if (entry.transport == transport) table[entry.type] = entry.fullName;
    }
    return table;
}

TEST(MessageTypeTable, BindsEveryTypeTheSendersUseAndNothingElse) {
    EXPECT_EQ(registered(Transport::MessagePort), kMessagePortTypes);
    EXPECT_EQ(registered(Transport::PlainJson), kPlainJsonTypes);
    EXPECT_EQ(MessageTypeRegistry::shared().conflicts(), std::vector<std::string>{});
}

TEST(MessageTypeTable, EveryEntryHasItsDescriptorAndAReplyName) {
    for (const auto& entry : MessageTypeRegistry::shared().entries()) {
        ASSERT_NE(entry.descriptor, nullptr) << entry.type;
        EXPECT_EQ(entry.descriptor->full_name(), entry.fullName);
        EXPECT_TRUE(entry.replyName.ends_with("Rsp")) << entry.type << " " << entry.replyName;
    }
}

}  // namespace
