#pragma once
// The selectors the space hands the cloud and sign-on clients to call back:
// its sign-on outcome by member, and each cloud answer its block target
// takes by the answer's kind.
#include <utility>

#include "FXCore/X/Foundation/FXSelectorRegistry.h"
#include "space/SpaceCloudTarget.h"
#include "space/SpaceViewController.h"

FX_SELECTOR(&SpaceViewController::nimbraLoginCallbackSelector, "nimbraLoginCallbackSelector:")

inline constexpr std::pair<SpaceCloudAnswer, const char*> kSpaceCloudAnswerSelectors[] = {
    {SpaceCloudAnswer::ListDir, "listDirCallbackSelector:"},
    {SpaceCloudAnswer::Upload, "fileUploadCallbackSelector:"},
    {SpaceCloudAnswer::Download, "fileloadCallbackSelector:"},
    {SpaceCloudAnswer::Delete, "fileDeleteCallbackSelector:"},
    {SpaceCloudAnswer::Search, "searchCallbackSelector:"},
    {SpaceCloudAnswer::ShareFolderList, "callBackForGetShareFolderList:"},
    {SpaceCloudAnswer::Copy, "copyContentCallback:"},
    {SpaceCloudAnswer::DiskSize, "getDiskSizeCallback:"},
};
