/*
 * Hands the browser the node's bigThumbURL, or an empty address without one.
 */
#include "space/FileNodePhoto.h"

#include "DUZeruvuvoz/Model/FileNode.h"

FileNodePhoto::FileNodePhoto(std::shared_ptr<FileNode> node)
    : BrowserPhoto(node ? node->bigThumbURL.value_or("") : std::string()), photoFile_(std::move(node)) {}
