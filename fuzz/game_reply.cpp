// The game's reading of its server's replies: every reply parser over the
// same text, and the entry that routes a reply by its message type.
#include "FuzzSupport.h"
#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/GameData.h"
#include "PXGrowUp/ReplyHolder.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The parsers read a C string, as the engine hands them the reply.
    const std::string text(pelix_fuzz::text(data, size));
    const char* json = text.c_str();
    auto game = GameData::getInstance();
    for (auto parse : {&GameData::ParseTelephoneToken, &GameData::ParsegetCityCode, &GameData::ParseTelephoneFriend,
                       &GameData::ParseQueryGrowupStatus, &GameData::ParseCare, &GameData::ParseKillInsect,
                       &GameData::ParseAddOrDelFriends, &GameData::ParseGetMyFriend, &GameData::ParseGetNoneFriendsState,
                       &GameData::ParseGetMyNotices, &GameData::ParseUpdateNotice, &GameData::ParseGetStoreGoods,
                       &GameData::ParseGetMyGoods, &GameData::ParseBuyGoods, &GameData::ParseUseGoods,
                       &GameData::ParseGetMyTasks, &GameData::ParseAcceptTask, &GameData::ParseStealFlowCoin,
                       &GameData::ParseGetMyFreeDataFlowNew, &GameData::ParseGetGrowupPrizeByshare}) {
        ((*game).*parse)(json);
    }
    for (int tag = 0; tag < 3; ++tag) game->ParsegetWeatherInfo(json, tag);
    CallToJava::getInstance()->parseData(text);
    ReplyHolder::masked(text);
    // Released as the game releases them when it closes, not by the process's exit.
    CallToJava::destroyInstance();
    GameData::destroyInstance();
    return 0;
}
