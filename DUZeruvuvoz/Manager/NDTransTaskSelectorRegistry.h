#pragma once
// The transfer engine's selectors: the callback every transfer operation
// answers on, the timers' targets, and the members that name their traces.
#include "DUZeruvuvoz/Manager/NDBakTransTaskManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskDataManager.h"
#include "DUZeruvuvoz/Manager/NDTransTaskManager.h"
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

FX_SELECTOR(&NDTransTaskManager::transferCallBack, "transferCallBack:")
FX_SELECTOR(&NDTransTaskManager::reachableDetect, "reachableDetect")
FX_SELECTOR(&NDTransTaskDataManager::sendTransCountChanged, "sendTransCountChanged")
FX_SELECTOR(&NDTransTaskDataManager::loadResource, "loadResource:")
FX_SELECTOR(&NDBakTransTaskManager::backupPhotosQualityAutoFlagAutoTimeline, "backupPhotos:quality:autoFlag:autoTimeline:")
