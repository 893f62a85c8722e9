// The manager's outlink operations and the link shorthands over them.
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Action/LinkActionRegistry.h"
#include "DUZeruvuvoz/Manager/NDManagerSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/AddShareParam.h"
#include "DUZeruvuvoz/Model/DelOutLinkParam.h"
#include "DUZeruvuvoz/Model/DelShareParam.h"
#include "DUZeruvuvoz/Model/DirectLinkParam.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Model/GetOutLinkInfoParam.h"
#include "DUZeruvuvoz/Model/GetOutLinkLstParam.h"
#include "DUZeruvuvoz/Model/GetOutLinkParam.h"
#include "DUZeruvuvoz/Model/ListShareParam.h"
#include "DUZeruvuvoz/Model/ModOutLinkParam.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"

namespace {
using ndtext::given;
bool longerThan(const std::optional<std::string>& text, std::size_t n) { return text && text->size() > n; }
bool anyEmpty(const std::vector<std::string>& list) {
    for (const auto& item : list)
        if (item.empty()) return true;
    return false;
}
}  // namespace

bool NDManager::isValidNumberWindow(std::int64_t begin, std::int64_t end) {
    return begin != 0 && begin >= -1 && end >= begin && (begin == -1 || end >= 1);
}

bool NDManager::takeOrderedWindow(std::int64_t& begin, std::int64_t& end, std::int32_t orderType) {
    if (!isValidNumberWindow(begin, end) || orderType < 0 || orderType > 5) return false;
    if (begin == -1) {
        begin = 1;
        end = 200;
    }
    return true;
}

std::uint32_t NDManager::getOutLinksWithLinkReqError(const std::shared_ptr<GetOutLinkInput>& input,
                                                     platform::Error* error) {
    auto req = input ? input->getOutLinkReq : nullptr;
    bool valid = req && !(req->coIDLst.empty() && req->caIDLst.empty()) && req->coIDLst.size() + req->caIDLst.size() <= 50;
    return startOperation<GetOutLinksAction>(ndkey::getOutLinkReq, input, valid, error, fxSelector<&NDManager::getOutLinksWithLinkReqError>());
}

std::uint32_t NDManager::getOutLinksListWithLinkReqError(const std::shared_ptr<GetOutLinkLstInput>& input,
                                                         platform::Error* error) {
    auto req = input ? input->getOutLinkLstReq : nullptr;
    if (!req || !isValidNumberWindow(req->bNum, req->eNum)) return refuse(error, "IllegalInputParam!");
    if (req->bNum == -1) {
        req->bNum = 1;
        req->eNum = 200;
    }
    return startOperation<GetOutLinkLstAction>(ndkey::getOutLinkLstReq, input, true, error,
                          fxSelector<&NDManager::getOutLinksListWithLinkReqError>());
}

std::uint32_t NDManager::getOutLinksInfoWithLinkReqError(const std::shared_ptr<GetOutLinkInfoInput>& input,
                                                         platform::Error* error) {
    auto req = input ? input->getOutLinkInfoReq : nullptr;
    if (!req || !isValidNumberWindow(req->bNum, req->eNum) || longerThan(req->account, 128) ||
        longerThan(req->linkID, 32) || longerThan(req->pCaID, 32) || !given(req->linkID) || !given(req->pCaID))
        return refuse(error, "IllegalInputParam!");
    if (req->bNum == -1) {
        req->bNum = 1;
        req->eNum = 200;
    }
    return startOperation<GetOutLinkInfoAction>(ndkey::getOutLinkInfoInput, input, true, error,
                          fxSelector<&NDManager::getOutLinksInfoWithLinkReqError>());
}

std::uint32_t NDManager::delOutLinksWithLinkIDsError(const std::shared_ptr<DelOutLinkInput>& input,
                                                     platform::Error* error) {
    auto req = input ? input->delOutLinkReq : nullptr;
    return startOperation<DelOutLinksAction>(ndkey::delOutLinkReq, input, req && !req->linkIDs.empty(), error,
                          fxSelector<&NDManager::delOutLinksWithLinkIDsError>());
}

std::uint32_t NDManager::modOutLinkError(const std::shared_ptr<ModOutLinkInput>& input, platform::Error* error) {
    auto req = input ? input->modOutLinkReq : nullptr;
    return startOperation<ModOutLinkAction>(ndkey::modOutLinkInput, input, req && given(req->account), error,
                          fxSelector<&NDManager::modOutLinkError>());
}

std::uint32_t NDManager::addLinkError(const std::shared_ptr<AddShareInput>& input, platform::Error* error) {
    if (!input || input->path.empty() || input->path.size() > 50 || anyEmpty(input->path))
        return refuse(error, "IllegalInputParam!");
    auto links = std::make_shared<GetOutLinkInput>();
    links->callbackTarget = input->callbackTarget;
    links->callbackSelector = input->callbackSelector;
    links->getOutLinkReq = std::make_shared<GetOutLinkReq>();
    auto& req = *links->getOutLinkReq;
    req.account = NDUtils::getConfigInfo()->strUserID;
    req.desc = input->desc;
    req.pubType = 1;
    for (const auto& element : input->path) {
        switch (NDUtils::getNDPathType(element)) {
            case 4: req.coIDLst.push_back(element); break;
            case 3: req.caIDLst.push_back(element.substr(0, element.size() - 1)); break;
            case 1:
            case 2: {
                // A path the cache cannot resolve is left out.
                auto node = NDUtils::convertPathToID(element);
                if (node && node->fileNodeID) (node->isFile ? req.coIDLst : req.caIDLst).push_back(*node->fileNodeID);
                break;
            }
            default: break;
        }
    }
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "批量创建文件和目录外链开始");
    return getOutLinksWithLinkReqError(links, error);
}

std::uint32_t NDManager::delLinkError(const std::shared_ptr<DelShareInput>& input, platform::Error* error) {
    return startOperation<DelLinkAction>(ndkey::delShareInput, input,
                          input && !input->shareIDs.empty() && !anyEmpty(input->shareIDs), error, fxSelector<&NDManager::delLinkError>());
}

std::uint32_t NDManager::listLinkError(const std::shared_ptr<ListShareInput>& input, platform::Error* error) {
    if (!input || !takeOrderedWindow(input->beginIndex, input->endIndex, input->orderType))
        return refuse(error, "IllegalInputParam!");
    return startOperation<ListLinkAction>(ndkey::listShareInput, input, true, error, fxSelector<&NDManager::listLinkError>());
}

std::uint32_t NDManager::directLinkError(const std::shared_ptr<DirectLinkInput>& input, platform::Error* error) {
    return startOperation<DirectLinkAction>(ndkey::directLinkInput, input,
                          input && !input->pathOrID.empty() && !anyEmpty(input->pathOrID), error, fxSelector<&NDManager::directLinkError>());
}
