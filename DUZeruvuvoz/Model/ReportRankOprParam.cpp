/*
 * Builds the rank report's texts from the inside out: the input's text holds the request's, which
 * lists its operations, each level in its own braces.
 */
#include "DUZeruvuvoz/Model/ReportRankOprParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string RankOpr::description() const { return FXFormat("{opr:%@}", opr); }
std::string ReportRankOprReq::description() const {
    return FXFormat("{account:%@, rankOprs:%@}", account, nddescription::list(rankOprs));
}
std::string ReportRankOprInput::description() const { return FXFormat("{reportRankOprReq:%@}", reportRankOprReq); }
