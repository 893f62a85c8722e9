// Bodies and replies of the marketing service: missions, invitation and
// click reports, push messages and adverts. The result travels in child
// elements of the reply root, and the data is read whatever it says.
#include "DUZeruvuvoz/Model/CommDefine/AdvertParam.h"
#include "DUZeruvuvoz/Model/CommDefine/MissionParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Utils/NDCodecFields.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDReplyReader.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/XmlParser/FXXmlComposer.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace {

using C = NDXmlCodec;
using Node = std::shared_ptr<FXXmlNode>;
using Text = C::Text;
namespace mkf = ndreply::market;

std::shared_ptr<NDHttpRequest> marketDeclaredRequest(const C::Element& root, const char* trace, bool post = true) {
    if (trace) FXTRACE(FXTraceLevelDebug, kNDTraceCategory, trace, C::bareText(root));
    auto request = C::requestWithBody(C::declaredText(root));
    if (post) request->strMethod = std::string("POST");
    return request;
}

using ndcodec::lastText;
using ndcodec::lastInt64;
using ndcodec::entries;

// The reader frame: the last result code child's number (-1 without one, the
// parser's code for a reply that is not XML) and the last description child; `read`
// then takes the data. The click report keeps its code as received.
template <class Read>
std::int32_t marketReadReply(const Text& reply, const std::shared_ptr<FXDictionary>& output, const char* name,
                       const char* result, bool codeAsText, Read read) {
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, std::string(name) + ", responseString:%@.", reply);
    std::int32_t code = -1;
    int error = -1;
    Text codeText;
    auto root = C::parse(reply, &error);
    if (!root) {
        FXTRACE(FXTraceLevelError, kNDTraceCategory, std::string(name) + " faild,error[%d].", error);
        code = error;
    } else {
        codeText = ndreply::last(root, ndreply::frame::resultCodeChild);
        if (codeText) code = static_cast<std::int32_t>(NDUtils::resultCodeValue(*codeText));
        auto desc = ndreply::last(root, ndreply::frame::descChild);
        if (desc && output) output->setObjectForKey(*desc, kNDReplyDesc);
        FXTRACE(FXTraceLevelInfo, kNDTraceCategory, std::string(result) + " result, resultCode:%@, resultDesc:%@.",
                codeText, desc);
        if (output) read(root, output);
    }
    if (output) {
        if (!codeAsText) output->setObjectForKey(std::to_string(code), kNDReplyResultCode);
        else if (codeText) output->setObjectForKey(*codeText, kNDReplyResultCode);
    }
    return code;
}

using ndcodec::readNothing;

template <class Record>
void readAdvertCommon(const Node& e, Record& a) {
    a.id = lastInt64(e, mkf::id);
    a.title = lastText(e, mkf::title);
    a.imgUrl = lastText(e, mkf::imgUrl);
    a.imgDigest = lastText(e, mkf::imgDigest);
    a.linkUrl = lastText(e, mkf::linkUrl);
    a.tips = lastText(e, mkf::tips);
    a.content = lastText(e, mkf::content);
    a.activeTime = lastText(e, mkf::activeTime);
    a.endTime = lastText(e, mkf::endTime);
    a.sort = lastInt64(e, mkf::sort);
}

// One record per item of the last list element, or nothing without items.
template <class Record, class Fill>
std::optional<std::vector<std::shared_ptr<Record>>> advertList(const Node& root, ndreply::Element list, ndreply::Element item,
                                                               Fill fill) {
    std::vector<std::shared_ptr<Record>> out;
    for (const auto& e : entries(root, list, item)) {
        auto record = std::make_shared<Record>();
        readAdvertCommon(e, *record);
        fill(e, *record);
        out.push_back(record);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace

std::shared_ptr<NDHttpRequest> NDUtils::createGetMissionInfoXml(const std::shared_ptr<GetMissionInfoInput>& input) {
    auto root = C::element("getMissionInfo");
    C::addText(root, "account", input->account);
    return marketDeclaredRequest(root, "createGetMissionInfoXml, XMLString:%@");
}

std::shared_ptr<NDHttpRequest> NDUtils::createRptMissionXml(const std::shared_ptr<RptMissionInput>& input) {
    auto root = C::element("rptMission");
    C::addText(root, "account", input->account);
    C::addText(root, "missionId", input->missionId);
    C::addNumber(root, "finishCount", input->finishCount);
    return marketDeclaredRequest(root, "createRptMissionXml, XMLString:%@");
}

std::shared_ptr<NDHttpRequest> NDUtils::createRptInvitationXml(const std::shared_ptr<RptInvitationInput>& input) {
    auto root = C::element("rptInvitation");
    C::addText(root, "inviteCode", input->inviteCode);
    return marketDeclaredRequest(root, "createRptInvitationXml, XMLString:%@");
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetPushMsgXml(const std::shared_ptr<GetPushMsgInput>& input) {
    auto root = C::element("getPushMsg");
    C::addText(root, "account", input->account);
    return marketDeclaredRequest(root, nullptr);
}

std::shared_ptr<NDHttpRequest> NDUtils::createGetAdvertXml(const std::shared_ptr<GetAdvertInput>& input) {
    auto root = C::element("getAdvert");
    C::addText(root, "advertPos", input->advertPos);
    if (input->provCode && !input->provCode->empty()) C::addText(root, "provCode", input->provCode);
    if (input->areaCode && !input->areaCode->empty()) C::addText(root, "areaCode", input->areaCode);
    C::addNumber(root, "startNumber", input->startNumber);
    C::addNumber(root, "endNumber", input->endNumber);
    return marketDeclaredRequest(root, "createGetAdvertXml, XMLString:%@");
}

std::shared_ptr<NDHttpRequest> NDUtils::createRptClickMsgXml(const std::shared_ptr<RptClickMsgInput>& input) {
    auto root = C::element("rptClickMsg");
    C::addText(root, "account", input->account);
    C::addText(root, "msgInfoId", input->msgInfoId);
    // POST all the same: the accessor sends every request of the service so.
    return marketDeclaredRequest(root, "createRptClickMsgXml, XMLString:%@", false);
}

std::int32_t NDUtils::parseGetMissionInfoXmlOutput(Reply reply, Output output) {
    return marketReadReply(reply, output, "parseGetMissionInfoXml", "GetMissionInfo", false,
                     [](const Node& root, const std::shared_ptr<FXDictionary>& out) {
                         auto info = std::make_shared<GetMissionInfoOutput>();
                         info->inviteCode = lastText(root, mkf::inviteCode);
                         for (const auto& e : entries(root, mkf::freeMissionInfos, mkf::freeMissionInfo)) {
                             auto m = std::make_shared<FreeMissionInfo>();
                             m->missionId = lastText(e, mkf::missionId);
                             m->missionName = lastText(e, mkf::missionName);
                             m->describe = lastText(e, mkf::describe);
                             m->terminal = lastText(e, mkf::terminal);
                             m->freeSpace = lastInt64(e, mkf::freeSpace);
                             m->activeTime = lastInt64(e, mkf::activeTime);
                             m->maxTimes = lastInt64(e, mkf::maxTimes);
                             m->finishTimes = lastInt64(e, mkf::finishTimes);
                             info->freeMissionInfos.push_back(m);
                         }
                         out->setObjectForKey(FXWrap(info), kNDGetMissionInfoOut);
                     });
}

std::int32_t NDUtils::parseRptMissionXmlOutput(Reply reply, Output output) {
    return marketReadReply(reply, output, "parseRptMissionXml", "RptMission", false,
                     [](const Node& root, const std::shared_ptr<FXDictionary>& out) {
                         auto info = std::make_shared<RptMissionOutput>();
                         info->finishedTimes = lastInt64(root, mkf::finishedTimes);
                         out->setObjectForKey(FXWrap(info), kNDRptMissionOut);
                     });
}

std::int32_t NDUtils::parseRptInvitationXmlOutput(Reply reply, Output output) {
    return marketReadReply(reply, output, "parseRptInvitationXml", "RptInvitation", false, readNothing);
}

std::int32_t NDUtils::parseGetPushMsgXmlOutput(Reply reply, Output output) {
    return marketReadReply(reply, output, "parseGetPushMsgXml", "GetPushMsg", false,
                     [](const Node& root, const std::shared_ptr<FXDictionary>& out) {
                         auto items = entries(root, mkf::pushMsgInfos, mkf::pushMsgInfo);
                         if (items.empty()) return;
                         auto info = std::make_shared<GetPushMsgOutput>();
                         for (const auto& e : items) {
                             auto m = std::make_shared<PushMsgInfo>();
                             m->pushMsgID = lastText(e, mkf::pushMsgId);
                             m->title = lastText(e, mkf::title);
                             m->content = lastText(e, mkf::content);
                             m->url = lastText(e, mkf::url);
                             m->terminal = lastInt64(e, mkf::terminal);
                             m->endTime = lastText(e, mkf::endTime);
                             info->pushMsgInfos.push_back(m);
                         }
                         out->setObjectForKey(FXWrap(info), ND_COMPONET_KEY_RESPONSE_INFO);
                     });
}

std::int32_t NDUtils::parseGetAdvertXmlOutput(Reply reply, Output output) {
    return marketReadReply(
        reply, output, "parseGetAdvertXml", "GetAdvert", false,
        [](const Node& root, const std::shared_ptr<FXDictionary>& out) {
            auto info = std::make_shared<GetAdvertOutput>();
            info->totalCount = lastInt64(root, mkf::totalCount);
            info->advertInfos = advertList<AdvertInfo>(root, mkf::advertInfos, mkf::advertInfo, [](const Node&, AdvertInfo&) {});
            info->webHPAdvertInfos = advertList<WebHPAdvertInfo>(
                root, mkf::webHPAdvertInfos, mkf::webHPAdvertInfo, [](const Node& e, WebHPAdvertInfo& a) {
                    a.bgImgUrl = lastText(e, mkf::bgImgUrl);
                    a.bgImgDigest = lastText(e, mkf::bgImgDigest);
                    a.bgColour = lastText(e, mkf::bgColour);
                });
            info->marketAdvertInfos = advertList<MarketAdvertInfo>(
                root, mkf::marketAdvertInfos, mkf::marketAdvertInfo, [](const Node& e, MarketAdvertInfo& a) {
                    a.isEnd = lastInt64(e, mkf::isEnd);
                    a.playCount = lastInt64(e, mkf::playCount);
                    a.enableShare = lastInt64(e, mkf::enableShare);
                });
            out->setObjectForKey(FXWrap(info), ND_COMPONET_KEY_RESPONSE_INFO);
        });
}

std::int32_t NDUtils::parseRptClickMsgXmlOutput(Reply reply, Output output) {
    return marketReadReply(reply, output, "parseRptClickMsgXml", "parseRptClickMsgXml", true, readNothing);
}
