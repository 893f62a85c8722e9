#include "RuvexSession/RuvexBarpaySession.h"

std::optional<RuvexResponse> RuvexBarpaySession::ruvex_2201200DYNSMSPAYPSW(int operation, const RuvexText& smsCode,
                                                                           const RuvexText& payPassword) {
    auto block = payPasswordBlock(payPassword);
    return perform({2201200,
                    {serialElement(), {"OPRFLG", std::to_string(operation)}, {"DYNSMS", smsCode}, block.first, block.second}});
}

std::optional<RuvexResponse> RuvexBarpaySession::ruvex_2201201(const RuvexText& barcode) {
    return perform({2201201, {serialElement(), {"BARCODE", barcode}}});
}

std::optional<RuvexResponse> RuvexBarpaySession::ruvex_2201202(const RuvexText& barcode) {
    return perform({2201202, {serialElement(), {"BARCODE", barcode}}});
}

std::optional<RuvexResponse> RuvexBarpaySession::ruvex_2201203() { return perform({2201203, {serialElement()}}); }

std::optional<RuvexResponse> RuvexBarpaySession::ruvex_2201204WithPayPwd(const RuvexText& monthlyLimit,
                                                                         const RuvexText& payPassword) {
    auto block = payPasswordBlock(payPassword);
    return perform({2201204, {serialElement(), block.first, block.second, {"USRMLYAMT", monthlyLimit}}});
}

std::optional<RuvexResponse> RuvexBarpaySession::ruvex_2201206() { return perform({2201206, {serialElement()}}); }
