#include "RuvexSession/RuvexQuickPayParams.h"

#include "RuvexSession/RuvexTools.h"

std::string RuvexQuickPayParams::generateBodyPartString() const {
    auto e = [](const char* name, const std::optional<std::string>& value) {
        return std::string("<") + name + ">" + (value ? RuvexTools::xmlEscaped(*value) : "(null)") + "</" + name + ">";
    };
    return e("BNKNO", BNKNO) + e("BNKAGRCD", BNKAGRCD) + e("BNKCRDNO", BNKCRDNO) +
           e("BINDTYPE", std::to_string(BINDTYPE)) + e("SIGNFLAG", SIGNFLAG) + e("CVV2", CVV2) +
           e("CRDEXPDT", CRDEXPDT) + e("BNKMBLNO", BNKMBLNO) + e("USRCNM", USRCNM) + e("IDNO", IDNO) +
           e("DYNSMS", DYNSMS) + e("SMSJRNNO", SMSJRNNO) + e("SMSTYP", SMSTYP);
}
