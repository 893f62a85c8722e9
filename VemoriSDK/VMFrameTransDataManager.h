#pragma once
// The shared translation list: source and translation entries in pairs, in
// the order the translations came. It outlives the screen, which empties it
// when it loads.
#include <memory>
#include <string>
#include <vector>

#include "VemoriSDK/VMFrameTransDataObject.h"

class VMFrameTransDataManager {
public:
    static VMFrameTransDataManager& shareInstance();
    static void addTransDataType(const std::string& content, int type) { shareInstance().addTransDataTypeInstance(content, type); }
    void addTransDataTypeInstance(const std::string& content, int type);
    std::vector<std::shared_ptr<VMFrameTransDataObject>>& transDataArr() { return transDataArr_; }

private:
    VMFrameTransDataManager() { transDataArr_.reserve(5); }
    std::vector<std::shared_ptr<VMFrameTransDataObject>> transDataArr_;
};
