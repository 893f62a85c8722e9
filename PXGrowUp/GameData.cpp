/*
 * Holds the shared game record and answers questions about goods from several sources. Goods are
 * named by code or numeric id, and both lead to a number from 1 to 7 that indexes the flag and
 * count arrays. Look-ups in the own garden prefer the lists over those arrays. The field isOther
 * selects whose flags are read and written, so it must be right before the goods methods are
 * called. The night rule at the end depends only on the calendar.
 */
#include "PXGrowUp/GameData.h"

#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string_view>

#include "engine/base/EngineLog.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Settings.h"

namespace {

// Guards the pointer below, not the fields of the record it points to.
std::mutex gameDataMutex;
std::shared_ptr<GameData> gameDataInstance;

// Views, so that a look-up measures no name again: it runs for each goods
// item of every shop and storage reply, several times. (Each is a whole
// literal, so its data() ends in a terminator.)
struct CatalogueEntry {
    std::string_view id;
    std::string_view code;
};
// The order is the goods number: position 0 is number 1. Counts sit at number - 1 and in-use flags
// at number - 2, so moving an entry shifts the meaning of both arrays.
constexpr CatalogueEntry kCatalogue[7] = {
    {"2015120801", "p_i_160111"}, {"2015120802", "a_b_160427"}, {"2015120803", "a_w_160111"},
    {"2015120804", "a_f_160111"}, {"2015120805", "a_g_160111"}, {"2015120806", "b_t_160111"},
    {"2015120807", "a_ws_160111"},
};

// Compares the text as given, without translating between id and code. The result points into the
// list and is valid only until the list changes; null means not found.
const GoodsInfo* findGoods(const std::vector<GoodsInfo>& list, const std::string& code) {
    for (const auto& goods : list)
        if (goods.id == code) return &goods;
    return nullptr;
}

}  // namespace

// Checked and created under one lock, so two threads asking at once get the same record.
std::shared_ptr<GameData> GameData::getInstance() {
    std::lock_guard lock(gameDataMutex);
    if (!gameDataInstance) gameDataInstance = std::make_shared<GameData>();
    return gameDataInstance;
}

void GameData::destroyInstance() {
    // Takes the pointer out under the lock and lets it go after the inner block, so the destructor
    // never runs with the mutex held. A thread that still has a pointer keeps the old record
    // alive.
    std::shared_ptr<GameData> gone;
    {
        std::lock_guard lock(gameDataMutex);
        gone.swap(gameDataInstance);
    }
}

GameData::GameData() {
    auto& settings = platform::Settings::shared();
    telephone = settings.string("game.placeholder_telephone");
    token = settings.string("game.placeholder_token");
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

GameData::~GameData() { cocos2d::log("~GameData()"); }

// A stage outside 1 to 10 is ignored and the previous one stays.
void GameData::setOrchidStage(int stage) {
    if (stage >= 1 && stage <= 10) orchidStage = stage;
}

// Both names give the same number: "2015120804" and "a_f_160111" return 4.
int GameData::goodsNumber(const std::string& goods) {
    for (int i = 0; i < 7; ++i)
        if (goods == kCatalogue[i].id || goods == kCatalogue[i].code) return i + 1;
    return 0;
}

const char* GameData::goodsCode(int number) { return number >= 1 && number <= 7 ? kCatalogue[number - 1].code.data() : ""; }

// For another's garden only the flags count. For the own one the shop list comes first, then the
// storage list, then the flags. The test for 2 or more keeps unknown goods (0) and number 1 from
// indexing below the array.
bool GameData::isGoodsUsing(const std::string& goods) {
    int number = goodsNumber(goods);
    if (isOther != "0") return number >= 2 && otherGoodsUsing[number - 2];
    if (const auto* item = findGoods(shopGoodsList, goods)) return item->state != 0;
    if (const auto* item = findGoods(myGoodsList, goods)) return item->state != 0;
    return number >= 2 && selfGoodsUsing[number - 2];
}

// Values other than 0 and 1 are ignored, as are goods without a flag. For "b_t_160111", number 6,
// flags[4] is written. The lists are not touched, so in the own garden a listed state still wins
// on reading.
void GameData::setGoodsUsing(const std::string& goods, int value) {
    int number = goodsNumber(goods);
    if (number < 2 || (value != 0 && value != 1)) return;
    auto& flags = isOther != "0" ? otherGoodsUsing : selfGoodsUsing;
    flags[number - 2] = value == 1;
}

int GameData::getGoodsCount(const std::string& goods) {
    if (const auto* item = findGoods(shopGoodsList, goods)) return item->count;
    if (const auto* item = findGoods(myGoodsList, goods)) return item->count;
    int number = goodsNumber(goods);
    return number ? goodsCount[number - 1] : 0;
}

// Sets the fallback count only; goods found in a list keep reporting the list's count. Unknown
// goods are ignored.
void GameData::setGoodsCount(const std::string& goods, int count) {
    if (int number = goodsNumber(goods)) goodsCount[number - 1] = count;
}

// Five numbers A to E give "A|B", "C|D" and "E". Of eight, the first six are used and the last two
// are dropped, because the source list is emptied at the end. An empty list leaves no batches.
void GameData::batchContactNumbers() {
    contactBatchList.clear();
    std::size_t n = std::min<std::size_t>(contactNumberList.size(), 6);
    for (std::size_t i = 0; i < n; i += 2) {
        std::string batch = contactNumberList[i];
        if (i + 1 < n) batch += "|" + contactNumberList[i + 1];
        contactBatchList.push_back(batch);
    }
    contactNumberList.clear();
}

// Returns a status to its defaults but carries over the prize fields and nextLevel, so these
// survive until something overwrites them.
void GameData::resetGrowupStatus(GrowupStatus& status) {
    GrowupStatus fresh;
    fresh.prizeType = status.prizeType;
    fresh.prizeCount = status.prizeCount;
    fresh.nextLevel = status.nextLevel;
    fresh.nextLevelPrizeType = status.nextLevelPrizeType;
    fresh.nextLevelPrizeCount = status.nextLevelPrizeCount;
    fresh.nextBigLevelPriType = status.nextBigLevelPriType;
    fresh.nextBigLevelPriCount = status.nextBigLevelPriCount;
    status = fresh;
}

void GameData::clearGoodsUsing() {
    auto& flags = isOther != "0" ? otherGoodsUsing : selfGoodsUsing;
    // Clears the flags of the shown garden only. Index 3 below is goods number 5, less the offset
    // of 2.
    flags.fill(false);
    flags[3] = true;  // "a_g_160111" stands unless the reply says otherwise
}

bool isNightTime() {
    using platform::CalendarUnit;
    auto parts = platform::Calendar::current().componentsFromDate(
        platform::CalendarUnits(CalendarUnit::Month) | CalendarUnit::Hour, platform::Clock::now());
    int month = static_cast<int>(parts.month.value_or(1));
    int hour = static_cast<int>(parts.hour.value_or(12));
    // At 18:30 in July the hour 18 is below 19, so it is still day; in November the same time is
    // night. An hour of 5 is night and 6 is day. Missing calendar parts count as January and noon,
    // which gives day.
    int evening = month >= 7 && month <= 10 ? 19 : 18;
    return hour >= evening || hour < 6;
}
