#pragma once
// The bank-card data of one payment, inserted in the BODY of the payment
// transactions as one run of elements.
#include <cstdint>
#include <optional>
#include <string>

struct RuvexQuickPayParams {
    std::optional<std::string> BNKNO = "", BNKAGRCD = "", BNKCRDNO = "";
    std::int64_t BINDTYPE = 0;
    std::optional<std::string> SIGNFLAG = "", CVV2 = "", CRDEXPDT = "";
    std::int64_t CRDTYPE = 0;  // held, never sent
    std::optional<std::string> BNKMBLNO = "", USRCNM = "", IDNO = "", DYNSMS = "", SMSJRNNO = "", SMSTYP = "";

    // The thirteen elements BNKNO … SMSTYP, values escaped; an unset text gives "(null)".
    std::string generateBodyPartString() const;
};
