#include "VemoriSDK/VMFrameTransDataManager.h"

VMFrameTransDataManager& VMFrameTransDataManager::shareInstance() {
    static VMFrameTransDataManager manager;
    return manager;
}

void VMFrameTransDataManager::addTransDataTypeInstance(const std::string& content, int type) {
    transDataArr_.push_back(VMFrameTransDataObject::initWithParmType(content, type));
}
