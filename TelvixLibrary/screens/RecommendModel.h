#pragma once
// The record of a recommended video; kept for the catalogue's other clients,
// no screen here makes or reads one.
#include <optional>
#include <string>
#include <vector>

struct RecommendModel {
    std::optional<double> total_pv;
    std::string pubdate;
    std::string img_16_9;
    std::string pv_pr;
    std::optional<double> duration;
    std::string pv;
    std::optional<double> total_comment;
    std::string img;
    std::string title;
    std::string state;
    std::string cats;
    std::string username;
    std::vector<std::string> tags;
    std::string img_hd;
    std::string itemCode;
    std::string total_down;
    std::string total_up;
    std::string desc;
    std::string stripe_bottom;
    std::string userid;
    std::optional<double> total_fav;
    std::string reputation;
    std::string limit;
    std::string time;
};
