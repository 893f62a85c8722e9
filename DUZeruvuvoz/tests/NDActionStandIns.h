#pragma once
// Stand-ins put in place of action classes for one test. When the holder
// goes, each class gets back what it had, so that the next test meets the
// real classes and not the last test's stand-ins.
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "DUZeruvuvoz/Manager/NDManager.h"

class NDActionStandIns {
public:
    NDActionStandIns() = default;
    NDActionStandIns(std::initializer_list<const char*> names, const NDManager::ActionFactory& factory) {
        for (const char* name : names) put(name, factory);
    }
    NDActionStandIns(const NDActionStandIns&) = delete;
    NDActionStandIns& operator=(const NDActionStandIns&) = delete;
    ~NDActionStandIns() {
        // Last put, first undone: a class stood in for twice gets its own back.
        for (auto it = replaced_.rbegin(); it != replaced_.rend(); ++it) NDManager::exchangeActionClass(it->first, it->second);
    }

    void put(const std::string& name, NDManager::ActionFactory factory) {
        // The manager registers the real classes when it is made: made first,
        // it cannot write them over the stand-in, nor be missing them after.
        NDManager::shareInstance();
        replaced_.emplace_back(name, NDManager::exchangeActionClass(name, std::move(factory)));
    }

private:
    std::vector<std::pair<std::string, NDManager::ActionFactory>> replaced_;
};
