#pragma once
// The figures of one video's detail: title, pictures, play address,
// category, owner and counters. A plain record; nothing fills it from a
// reply (the detail page keeps its reply as it came).
#include <optional>
#include <string>

struct VideoDetailModel {
    std::optional<std::string> total_vv;
    std::optional<double> duration;
    std::optional<double> total_comment;
    std::optional<std::string> img;
    std::optional<std::string> title;
    std::optional<std::string> play_url;
    std::optional<std::string> channel_pic;
    std::optional<std::string> cats;
    std::optional<std::string> plid;
    std::optional<std::string> isVuser;
    std::optional<std::string> type;
    std::optional<std::string> username;
    std::optional<double> format_flag;
    std::optional<std::string> img_hd;
    std::optional<std::string> iid;
    std::optional<double> subed_num;
    std::optional<std::string> item_id;
    std::optional<std::string> user_desc;
    std::optional<std::string> desc;
    std::optional<std::string> user_play_times;
    std::optional<std::string> stripe_bottom;
    std::optional<double> cid;
    std::optional<double> userid;
    std::optional<double> total_fav;
    std::optional<double> limit;
    std::optional<std::string> item_media_type;
};
