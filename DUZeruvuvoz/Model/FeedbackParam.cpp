#include "DUZeruvuvoz/Model/FeedbackParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string FeedbackInput::description() const {
    return FXFormat("{feedbackURL:%@, product:%@, clientType:%@, clientVersion:%@, device:%@, os:%@, browser:%@, "
                    "title:%@, content:%@, fileId:%@, tokenType:%@}",
                    feedbackURL, product, clientType, clientVersion, device, os, browser, title, content, fileId,
                    tokenType);
}
std::string FeedbackOutput::description() const { return FXFormat("{code:%@, msg:%@}", code, msg); }
