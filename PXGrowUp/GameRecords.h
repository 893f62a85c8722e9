#pragma once
// The records the game's state holds: growth status, friends, contacts,
// notices, tasks, goods and weather. Plain values, copied freely.
#include <string>

struct GrowupStatus {
    float balance = 0;
    int flowCoinLimit = 20000;
    int level = 0;
    int experience = 0;
    int levelPoint = 0;
    int nextLevelExp = 0;
    int insectNum = 0;
    int careTime = 0;
    int maxSunTimes = 0;
    int sunExperience = 0;
    int insectExperience = 0;
    float availableFlow = 0;
    float nextGainFlowCoinPoint = 0;
    std::string coinSize = "0";
    std::string prizeType;
    std::string prizeCount;
    std::string nextLevel;
    std::string nextLevelPrizeType;
    std::string nextLevelPrizeCount;
    std::string nextBigLevelPriType;
    std::string nextBigLevelPriCount;
};

// A followed friend.
struct MyFriendInfo {
    std::string cellphone;
    float balance = 0;
    int level = 0;
    int haveCoin = 0;
    int haveBug = 0;
};

// A contact's standing with the game.
struct NonFriendState {
    std::string cellphone;
    float balance = 0;
    int level = 0;
    int isRegister = 0;  // "register": non-zero when the contact plays
    int isFriend = 0;
};

struct NoticeInfo {
    std::string id, title, createTime, content, sender, receiver, type;
};

struct GameTaskInfo {
    std::string id, name, desc;
    int prizeCount = 0;
    int prizeUnit = 0;
    int state = 0;
};

// One address-book entry handed over by the application.
struct ContactInfo {
    int id = 0;
    std::string name;
    std::string phoneNumber;
};

struct GoodsInfo {
    std::string id;  // goods code without the server's prefix
    std::string name;
    std::string validityDays = "30";
    std::string invalidTime = "1900-1-1";
    std::string beginTime;
    std::string endTime;
    std::string desc;
    int isReorder = 0;
    int isReuse = 0;
    int priceUnit = 0;
    std::string price = "0";
    int count = 0;
    int state = 0;
    int isUsing = 0;
    int validDays = 999;
};

// A row of the friend table, built by the friends layer.
struct FriendInfo {
    std::string cellphone;
    std::string name;
    int canVisit = 0;
    float balance = 0;
    int level = 0;
    unsigned char isFriend = 0;
    unsigned char haveCoin = 0;
    unsigned char haveBug = 0;
};

struct WeatherInfo {
    std::string Tianqi;  // weather description
    std::string Wendu;   // "<low>°C / <top>°C"
    std::string PMinfo;  // air quality
};
