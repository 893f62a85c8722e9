// The manager's operations on catalogs, contents and search by server IDs.
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Action/CatalogActionRegistry.h"
#include "DUZeruvuvoz/Manager/NDManagerSelectorRegistry.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/AdvanceSearchParam.h"
#include "DUZeruvuvoz/Model/CopyContentCatalogParam.h"
#include "DUZeruvuvoz/Model/CreatCatalogParam.h"
#include "DUZeruvuvoz/Model/CreatMultiCatalogParam.h"
#include "DUZeruvuvoz/Model/DelCatalogContentParam.h"
#include "DUZeruvuvoz/Model/GetAllContentInfosBySuffixParam.h"
#include "DUZeruvuvoz/Model/GetCatalogInfosParam.h"
#include "DUZeruvuvoz/Model/GetContentInfoParam.h"
#include "DUZeruvuvoz/Model/GetContentInfosByTypeParam.h"
#include "DUZeruvuvoz/Model/GetDiskInfoParam.h"
#include "DUZeruvuvoz/Model/GetDiskParam.h"
#include "DUZeruvuvoz/Model/GetMultiCtnThbnlURLsParam.h"
#include "DUZeruvuvoz/Model/GetWholeCatalogParam.h"
#include "DUZeruvuvoz/Model/MgtVirDirInfoParam.h"
#include "DUZeruvuvoz/Model/MoveContentCatalogParam.h"
#include "DUZeruvuvoz/Model/MultiGetCatalogInfosParam.h"
#include "DUZeruvuvoz/Model/QryCtnCtlgCountParam.h"
#include "DUZeruvuvoz/Model/SearchCtlgCntntParam.h"
#include "DUZeruvuvoz/Model/SimpleSearchParam.h"
#include "DUZeruvuvoz/Model/SyncDirFileInfoParam.h"
#include "DUZeruvuvoz/Model/UpdateCatalogInfoParam.h"
#include "DUZeruvuvoz/Model/UpdateContentInfoParam.h"
#include "DUZeruvuvoz/Utils/NDTextChecks.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXSchedule/X/Action/FXActionExecutingItem.h"
#include "FXSchedule/X/Action/FXGeneralActionBase.h"

namespace {
using ndtext::given;
constexpr const char* kCatalogIllegal = "IllegalInputParam!";
}  // namespace

std::uint32_t NDManager::getDiskInfoError(const std::shared_ptr<GetDiskInfoInput>& input, platform::Error* error) {
    return startOperation<GetDiskInfoAction>(ndkey::getDiskInfoInput, input, input && given(input->msisdn), error,
                          fxSelector<&NDManager::getDiskInfoError>());
}

std::uint32_t NDManager::getContentInfosByTypeError(const std::shared_ptr<GetContentInfosByTypeInput>& input,
                                                    platform::Error* error) {
    return startOperation<GetContentInfosByTypeAction>(ndkey::getContentInfosByTypeInput, input,
                          input && given(input->msisdn), error, fxSelector<&NDManager::getContentInfosByTypeError>(), "",
                          "handleGetContentInfosByTypeActionSesssion");
}

std::uint32_t NDManager::getAllContentInfosBySuffixError(const std::shared_ptr<GetAllContentInfosBySuffixInput>& input,
                                                         platform::Error* error) {
    bool valid = input && given(input->msisdn) &&
                 (!input->contentSuffix || FXSplit(*input->contentSuffix, '|').size() <= 30);
    return startOperation<GetAllContentInfosBySuffixAction>(ndkey::getAllContentInfosBySuffixInput, input, valid, error,
                          fxSelector<&NDManager::getAllContentInfosBySuffixError>(), "",
                          "handleGetAllContentInfosBySuffixActionSesssion");
}

std::uint32_t NDManager::getContentInfoError(const std::shared_ptr<GetContentInfoInput>& input, platform::Error* error) {
    return startOperation<GetContentInfoAction>(ndkey::getContentInfoInput, input,
                          input && given(input->ownerMSISDN) && given(input->contentID), error, fxSelector<&NDManager::getContentInfoError>());
}

std::uint32_t NDManager::updateContentInfoError(const std::shared_ptr<UpdateContentInfoInput>& input,
                                                platform::Error* error) {
    bool valid = input && given(input->msisdn) && given(input->contentID) && given(input->contentName) &&
                 !NDUtils::isContainsIllegalChar(input->contentName);
    return startOperation<UpdateContentInfoAction>(ndkey::updateContentInfoInput, input, valid, error,
                          fxSelector<&NDManager::updateContentInfoError>(), "", "handleUpdateContentInfoActionSesssion");
}

std::uint32_t NDManager::getMutiCtnThbnlURLsError(const std::shared_ptr<GetMultiCtnThbnlURLsInput>& input,
                                                  platform::Error* error) {
    bool valid = input && given(input->msisdn) && !input->contentID.empty() && !input->picSize.empty();
    return startOperation<GetMutiCtnThbnlURLsAction>(ndkey::getMultiCtnThbnlURLsInput, input, valid, error,
                          fxSelector<&NDManager::getMutiCtnThbnlURLsError>(), "", "handleGetMutiCtnThbnlURLsActionSesssion");
}

std::uint32_t NDManager::searchCtlgCntntError(const std::shared_ptr<SearchCtlgCntntInput>& input,
                                              platform::Error* error) {
    auto req = input ? input->searchCtlgCntntReq : nullptr;
    bool valid = req && given(req->account) && given(req->parentCtlgID);
    return startOperation<SearchCtlgCntntAction>(ndkey::searchCtlgCntntInput, input, valid, error,
                          fxSelector<&NDManager::searchCtlgCntntError>(), "", "handleSearchCtlgCntntActionSesssion");
}

std::uint32_t NDManager::getWholeCatalogError(const std::shared_ptr<GetWholeCatalogInput>& input,
                                              platform::Error* error) {
    return startOperation<GetWholeCatalogAction>(ndkey::getWholeCatalogInput, input, input && given(input->ownerMSISDN),
                          error, fxSelector<&NDManager::getWholeCatalogError>());
}

std::uint32_t NDManager::getDiskError(const std::shared_ptr<GetDiskInput>& input, platform::Error* error) {
    return startOperation<GetDiskAction>(ndkey::getDiskInput, input,
                          input && given(input->msisdn) && given(input->catalogID), error, fxSelector<&NDManager::getDiskError>());
}

std::uint32_t NDManager::creatCatalogError(const std::shared_ptr<CreatCatalogInput>& input, platform::Error* error) {
    bool valid = input && given(input->parentcatalogID) && given(input->newcatalogName) && given(input->ownerMSISDN) &&
                 !NDUtils::isContainsIllegalChar(input->newcatalogName);
    return startOperation<CreatCatalogAction>(ndkey::creatCatalogInput, input, valid, error, fxSelector<&NDManager::creatCatalogError>());
}

std::uint32_t NDManager::creatMultiCatalogError(const std::shared_ptr<CreatMultiCatalogInput>& input,
                                                platform::Error* error) {
    auto req = input ? input->creatMultiCatalogReq : nullptr;
    if (req)
        for (const auto& entry : req->newctlgLst)
            if (entry)
                for (const auto& name : entry->childCtlgNmLst)
                    if (NDUtils::isContainsIllegalChar(name)) return refuse(error, kCatalogIllegal);
    bool valid = req && given(req->account) && !req->newctlgLst.empty();
    return startOperation<CreatMultiCatalogAction>(ndkey::creatMultiCatalogInput, input, valid, error,
                          fxSelector<&NDManager::creatMultiCatalogError>());
}

std::uint32_t NDManager::moveContentCatalogError(const std::shared_ptr<MoveContentCatalogInput>& input,
                                                 platform::Error* error) {
    if (!input || !given(input->msisdn) || !given(input->newcatalogID) ||
        (input->catalogInfoList.empty() && input->contentInfoList.empty()))
        return refuse(error, kCatalogIllegal);
    input->catalogInfoList = NDUtils::removeMultiIDs(input->catalogInfoList);
    input->contentInfoList = NDUtils::removeMultiIDs(input->contentInfoList);
    return startOperation<MoveContentCatalogAction>(ndkey::moveContentCatalogInput, input, true, error,
                          fxSelector<&NDManager::moveContentCatalogError>(), kCatalogIllegal, "handleMoveContentCatalogActionSesssion");
}

std::uint32_t NDManager::multiGetCatalogFileInfosError(const std::shared_ptr<MultiGetCatalogInfosInput>& input,
                                                       platform::Error* error) {
    auto req = input ? input->multiGetCatalogInfosReq : nullptr;
    bool valid = req && given(req->account) && !(req->ctlgIDList.empty() && req->fileIDList.empty());
    return startOperation<MultiGetCatalogFileInfosAction>(ndkey::multiGetCatalogInfosInput, input, valid, error,
                          fxSelector<&NDManager::multiGetCatalogFileInfosError>());
}

std::uint32_t NDManager::syncDirFileInfoInputError(const std::shared_ptr<SyncDirFileInfoInput>& input,
                                                   platform::Error* error) {
    auto req = input ? input->syncDirFileInfoReq : nullptr;
    bool valid = req && given(req->account) && !req->catalogIDList.empty();
    return startOperation<SyncDirFileInfoAction>(ndkey::syncDirFileInfoInput, input, valid, error,
                          fxSelector<&NDManager::syncDirFileInfoInputError>());
}

std::uint32_t NDManager::delCatalogContentError(const std::shared_ptr<DelCatalogContentInput>& input,
                                                platform::Error* error) {
    bool valid = input && given(input->ownerMSISDN) &&
                 !(input->catalogIDs.empty() && input->contentIDs.empty() && input->contentURLs.empty()) &&
                 input->catalogIDs.size() <= 200 && input->contentIDs.size() <= 200 &&
                 input->contentURLs.size() <= 200;
    return startOperation<DelCatalogContentAction>(ndkey::delCatalogContentInput, input, valid, error,
                          fxSelector<&NDManager::delCatalogContentError>(), "", "handleDelCatalogContentActionSesssion");
}

std::uint32_t NDManager::copyContentCatalogError(const std::shared_ptr<CopyContentCatalogInput>& input,
                                                 platform::Error* error) {
    if (!input || !given(input->msisdn) || !given(input->newcatalogID)) return refuse(error, "");
    input->catalogInfoList = NDUtils::removeMultiIDs(input->catalogInfoList);
    input->contentInfoList = NDUtils::removeMultiIDs(input->contentInfoList);
    return startOperation<CopyContentCatalogAction>(ndkey::cpyContentCatalogInput, input, true, error,
                          fxSelector<&NDManager::copyContentCatalogError>(), "", "handleGetCopyContentCatalogActionSesssion");
}

std::uint32_t NDManager::updateCatalogInfoError(const std::shared_ptr<UpdateCatalogInfoInput>& input,
                                                platform::Error* error) {
    bool valid = input && given(input->msisdn) && given(input->catalogID) && given(input->catalogName) &&
                 !NDUtils::isContainsIllegalChar(input->catalogName);
    return startOperation<UpdateCatalogInfoAction>(ndkey::updateCatalogInfoInput, input, valid, error,
                          fxSelector<&NDManager::updateCatalogInfoError>());
}

std::uint32_t NDManager::mgtVirDirInfoError(const std::shared_ptr<MgtVirDirInfoInput>& input, platform::Error* error) {
    auto req = input ? input->mgtVirDirInfoReq : nullptr;
    bool valid = req && given(req->account) && given(req->virCatalogID) &&
                 !(req->contentIDList.empty() && req->catalogIDList.empty());
    return startOperation<MgtVirDirInfoAction>(ndkey::mgtVirDirInfoInput, input, valid, error, fxSelector<&NDManager::mgtVirDirInfoError>(), "",
                          "handleMgtVirDirInfoActionSesssion");
}

std::uint32_t NDManager::simpleSearchError(const std::shared_ptr<SimpleSearchInput>& input, platform::Error* error) {
    auto req = input ? input->simpleSearchReq : nullptr;
    return startOperation<SimpleSearchAction>(ndkey::simpleSearchInput, input, req && given(req->account), error,
                          fxSelector<&NDManager::simpleSearchError>(), "IllegalInputParam, account in simpleSearchReq is Illegal.");
}

std::uint32_t NDManager::qryCtnCtlgCountError(const std::shared_ptr<QryCtnCtlgCountInput>& input,
                                              platform::Error* error) {
    return startOperation<QryCtnCtlgCountAction>(ndkey::qryCtnCtlgCountInput, input, input && given(input->MSISDN), error,
                          fxSelector<&NDManager::qryCtnCtlgCountError>(), "IllegalInputParam, MSISDN in qryCtnCtlgCountInput is Illegal.");
}

std::uint32_t NDManager::advanceSearchError(const std::shared_ptr<AdvanceSearchInput>& input, platform::Error* error) {
    auto req = input ? input->advanceSearchReq : nullptr;
    return startOperation<AdvanceSearchAction>(ndkey::advanceSearchInput, input, req && given(req->account), error,
                          fxSelector<&NDManager::advanceSearchError>(), "IllegalInputParam, account in advanceSearchReq is Illegal.");
}

std::uint32_t NDManager::getCatalogInfosError(const std::shared_ptr<GetCatalogInfosInput>& input,
                                              platform::Error* error) {
    auto req = input ? input->getCatalogInfosReq : nullptr;
    return startOperation<GetCatalogInfosAction>(ndkey::getCatalogInfosInput, input, req && given(req->account), error,
                          fxSelector<&NDManager::getCatalogInfosError>(), "IllegalInputParam, account in getCatalogInfosReq is Illegal.");
}

std::uint32_t NDManager::emptyCacheError(const std::shared_ptr<NDRequestBase>& input, platform::Error*) {
    auto action = actionOf<ClearCacheAction>();
    auto session = std::dynamic_pointer_cast<NDOperationSession>(
        requestOperationSessionWithActions({FXActionExecutingItem::itemWithAction(action)}, fxSelector<&NDManager::emptyCacheError>()));
    if (!session) return 0;
    // The input is not stored: only its callback is used.
    if (input) {
        session->setCallbackTarget(input->callbackTarget.lock());
        session->setCallbackSelector(input->callbackSelector);
    }
    addDefaultDoneLogicforActionWithSession(action, session);
    return runActionsWithSession(session);
}
