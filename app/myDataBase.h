#pragma once
// The usage-statistics client's store: the SQLite file Library/Caches/
// "DovraSDK.db" with one table SDKTable(groupID integer, body text), at most
// five documents. Every operation opens the file, runs one statement with
// bound parameters and closes it again; a failed statement changes nothing.
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class myDataBase {
public:
    static constexpr const char* kFileName = "DovraSDK.db";
    static constexpr std::size_t kMaxDocuments = 5;

    // Created on first call, under a lock.
    static myDataBase& sharedMyDataBase();

    std::filesystem::path path() const;

    // Inserts a document, first deleting the one with the smallest number
    // while five are stored. False when it could not be stored.
    bool insertDataGroupID(const std::string& body, std::int64_t groupID);
    // Every row, in row order; refreshes dataArray().
    std::vector<std::pair<std::int64_t, std::string>> fillData();
    const std::vector<std::int64_t>& dataArray() const { return dataArray_; }
    // The largest (smallest) stored number; 0 when empty.
    std::int64_t getGroupID();
    std::int64_t getID();
    bool removeDataWithId(std::int64_t groupID);
    std::size_t count();

private:
    myDataBase() = default;
    std::vector<std::int64_t> dataArray_;
};
