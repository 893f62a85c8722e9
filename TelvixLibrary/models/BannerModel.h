#pragma once
// One banner of the video home's catalogue; image members by their pixel size.
#include <string>

#include "platform/foundation/Value.h"

struct BannerModel {
    platform::Value is_albumcover;
    std::string image_1452_578;
    std::string image_800_450;
    std::string platform_for_url_type;
    std::string title;
    std::string url;
    platform::Value url_include_ids_count;
    platform::Value vip_information;
    std::string plid;
    std::string short_desc;
    std::string image_726_289;
    std::string iid;
    std::string small_img;
    platform::Value game_information;
    std::string aid;
    std::string image_640_310;
    std::string big_img;
    std::string type;
    platform::Value browser_for_url_type;
};
