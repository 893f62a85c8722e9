#include "RuvexSession/RuvexResponse.h"

RuvexResponse RuvexResponse::localFailure(const std::string& code) {
    RuvexResponse response;
    response.setRSPCD(code);
    response.values()["ERRORINFO"] = code == kNetworkFailure ? "网络连接失败，请稍后再试！" : "数据异常，请稍后再试！";
    return response;
}

std::optional<std::string> RuvexResponse::text(const std::string& name) const {
    auto it = values_.find(name);
    if (it == values_.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}
