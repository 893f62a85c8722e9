#pragma once
// One reply of the partner platform: the five HEAD texts (unset where the
// HEAD lacks the element) and the BODY as a dictionary (unset without a BODY).
// The platform's codes are for the caller to judge.
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

struct KolnexReply;

class TrafficOffencesResponse {
public:
    TrafficOffencesResponse() = default;
    explicit TrafficOffencesResponse(const KolnexReply& reply);

    std::optional<std::string> SERIAL_NO = "", ERR_NO = "", NOTE = "", BUSI_CODE = "", BUSI_NOTE = "";
    std::optional<platform::Value> bodyElements;
};
