#pragma once
// A photo of the browser made from a cloud file: it shows the file's large
// preview and keeps the file.
#include <memory>

#include "shell/photos/PhotoBrowser.h"

class FileNode;

class FileNodePhoto : public BrowserPhoto {
public:
    explicit FileNodePhoto(std::shared_ptr<FileNode> node);
    const std::shared_ptr<FileNode>& photoFile() const { return photoFile_; }

private:
    std::shared_ptr<FileNode> photoFile_;
};
