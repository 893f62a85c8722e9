#pragma once
// What the file transfer queue may ask its owner when it reports a batch.
#include <optional>
#include <string>

class NDFileTimeLineDelegate {
public:
    virtual ~NDFileTimeLineDelegate() = default;

    virtual bool respondsToGetFileParentName() const { return false; }
    // The display name of a folder, asked for by the last component of its ID or path.
    virtual std::optional<std::string> getFileParentName(const std::string& folder) {
        (void)folder;
        return std::nullopt;
    }
};
