// Remote paths to cached folder and file nodes and back, walking the local
// folder cache from the user's root catalog.
#include <algorithm>
#include <map>

#include "DUZeruvuvoz/Manager/NDDatabaseManager.h"
#include "DUZeruvuvoz/Model/FileNode.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"

namespace {
// Components between "/" separators; repeated separators count as one.
std::vector<std::string> components(const std::string& path) {
    // Examples: "/a//b/" gives "a" and "b", "a/b" gives the same, and "/" gives an empty vector.
    // Callers must be ready for the empty case before they use back().
    std::vector<std::string> out;
    std::string current;
    for (char c : path) {
        if (c == '/') {
            if (!current.empty()) out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // A path without a closing "/" leaves its last component in current, so it has to be added
    // after the loop.
    if (!current.empty()) out.push_back(current);
    return out;
}

const std::map<std::string, std::string>& fixedFolders() {
    // The keys end in "/", so a look-up needs the path as the caller gave it, not the shortened
    // form. The map is built once, on first use.
    static const std::map<std::string, std::string> folders = {
        {"/Phone Folder/", "00019700101000000041"},        {"/Phone Folder/Photo/", "00019700101000000043"},
        {"/Phone Folder/Video/", "00019700101000000044"},  {"/Phone Folder/Music/", "00019700101000000045"},
        {"/Phone Folder/Document/", "00019700101000000046"}};
    return folders;
}

std::shared_ptr<FileNode> folderNode(const NDUtils::Text& id, const NDUtils::Text& name) {
    // Sets the ID, name and folder flag alone. A caller that needs remotePath sets it afterwards.
    auto node = std::make_shared<FileNode>();
    node->fileNodeID = id;
    node->name = name;
    node->isFile = false;
    return node;
}
}  // namespace

std::shared_ptr<FileNode> NDUtils::convertPathToID(const Text& path) {
    // Most branches below dereference path, so they rely on getNDPathType giving a negative kind
    // for an absent one.
    auto kind = getNDPathType(path);
    if (kind < 0) return nullptr;
    auto db = NDDatabaseManager::shareInstance();
    // Kinds 3 and 4 skip the walk, as the path itself holds the ID. For kind 3 the last character
    // is cut off before the catalog look-up; for kind 4 the whole text is the content ID.
    if (kind == 3) return db->queryFolderViewFolderCacheByCatalogID(path->substr(0, path->size() - 1));
    if (kind == 4) return db->queryFolderViewFileCacheByContentID(path);
    auto config = getConfigInfo();
    // A folder path loses its last character: "/a/b/" becomes "/a/b". The path "/" is exempt, as
    // cutting it would leave an empty text that the root test below does not match.
    std::string working = kind == 1 && *path != "/" ? path->substr(0, path->size() - 1) : *path;
    if (working == "/") {
        auto rootID = config->getStrNdUserRootid();
        auto node = db->queryFolderViewFolderCacheByCatalogID(rootID);
        // With no cached row for the root, a node is made from the configured root ID, so the root
        // resolves even when the cache is empty.
        if (!node) node = folderNode(rootID, std::string("/"));
        node->remotePath = std::string("/");
        return node;
    }
    auto parts = components(working);
    if (kind == 1) return queryFileWithPathArrayAndConfigInfoAndPathAndTmpPath(parts, config, *path, working);
    Text current = config->getStrNdUserRootid();
    // Resolves the parent folders and leaves the last component for the file look-up: for
    // "/a/b/c.txt" it finds a, then b inside a. Writing i + 1 < size() instead of subtracting
    // avoids unsigned wrap-around when parts is empty.
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        auto folder = db->queryFolderViewFolderCacheByParentCatalogIDName(current, parts[i]);
        if (!folder) return nullptr;
        current = folder->fileNodeID;
    }
    // Must stay ahead of parts.back(), which is undefined on an empty vector.
    if (parts.empty()) return nullptr;
    auto node = db->queryFolderViewFileCacheByParentCatalogIDName(current, parts.back());
    if (!node) return nullptr;
    node->isFile = true;
    node->remotePath = path;
    return node;
}

std::shared_ptr<FileNode> NDUtils::queryFileWithPathArrayAndConfigInfoAndPathAndTmpPath(
    const std::vector<std::string>& parts, const std::shared_ptr<NDConfigInfo>& config, const std::string& path,
    const std::string& tmpPath) {
    auto db = NDDatabaseManager::shareInstance();
    Text current = config->getStrNdUserRootid();
    std::shared_ptr<FileNode> found;
    for (const auto& part : parts) {
        found = db->queryFolderViewFolderCacheByParentCatalogIDName(current, part);
        if (!found) {
            // A miss at any component ends the walk, and the whole original path is tried in the
            // fixed table. For "/Phone Folder/Photo/" this works whether the first or the second
            // folder is not cached. The node made here has no name and no remotePath.
            auto fixed = fixedFolders().find(path);
            if (fixed == fixedFolders().end()) return nullptr;
            return folderNode(queryCloudCatalogID(fixed->second), std::nullopt);
        }
        current = found->fileNodeID;
    }
    // Reached with nothing found when parts is empty, since the loop then never ran.
    if (!found) return nullptr;
    found->isFile = false;
    // This is the path without its closing "/", so "/a/b/" is recorded as "/a/b", whereas
    // convertIDToPath ends folder paths with "/".
    found->remotePath = tmpPath;
    return found;
}

std::shared_ptr<FileNode> NDUtils::convertPathToParentID(const Text& path) {
    if (!path || path->empty() || path->front() != '/') return nullptr;
    auto parts = components(*path);
    if (parts.empty()) return nullptr;
    auto config = getConfigInfo();
    auto db = NDDatabaseManager::shareInstance();
    Text current = config->getStrNdUserRootid();
    std::size_t stop = 0;
    if (parts.size() > 1) {
        // Goes down as far as the cache reaches and stops at the first unknown folder. The last
        // component is never looked up, as it is the item whose parent is wanted.
        for (; stop + 1 < parts.size(); ++stop) {
            auto folder = db->queryFolderViewFolderCacheByParentCatalogIDName(current, parts[stop]);
            if (!folder) break;
            current = folder->fileNodeID;
        }
    }
    std::string name;
    // Everything not resolved becomes the name. With "/a/b/c.txt" and only a cached, stop is 1,
    // parentID is the ID of a, and name is "b/c.txt". With b cached too, name is just "c.txt".
    for (std::size_t i = stop; i < parts.size(); ++i) name += (i == stop ? "" : "/") + parts[i];
    auto node = std::make_shared<FileNode>();
    node->isFile = false;
    node->parentID = current;
    node->name = name;
    node->remotePath = path;
    return node;
}

NDUtils::Text NDUtils::convertIDToPath(const std::shared_ptr<FileNode>& node) {
    if (!node) return std::nullopt;
    auto db = NDDatabaseManager::shareInstance();
    auto rootID = getConfigInfo()->getStrNdUserRootid();
    std::string sofar;
    Text current;
    // A file starts with its own name and goes on from its parent; a folder starts from itself and
    // gets its name in the loop. Names and parents come from the cache, not from the node passed
    // in.
    if (node->isFile) {
        auto row = db->queryFolderViewFileCacheByContentID(node->fileNodeID);
        if (!row) return std::nullopt;
        sofar = row->name.value_or("");
        current = row->parentID;
    } else {
        current = node->fileNodeID;
    }
    // Climbs to the root and puts each name in front. One folder missing from the cache makes the
    // whole result absent, not a partial path.
    while (current != rootID) {
        auto folder = db->queryFolderViewFolderCacheByCatalogID(current);
        if (!folder) return std::nullopt;
        sofar = folder->name.value_or("") + (sofar.empty() ? "" : "/" + sofar);
        current = folder->parentID;
    }
    std::string out = "/" + sofar;
    // File c.txt in folder a gives "/a/c.txt", folder a gives "/a/", and the root gives "/". The
    // test for an empty sofar keeps the root from becoming "//".
    if (!node->isFile && !sofar.empty()) out += "/";
    return out;
}

NDUtils::Text NDUtils::queryFullCatalogIDPathByCatalogID(const Text& catalogID) {
    if (!catalogID || catalogID->empty()) return std::nullopt;
    auto db = NDDatabaseManager::shareInstance();
    auto rootID = getConfigInfo()->getStrNdUserRootid();
    std::vector<std::string> chain;
    Text current = catalogID;
    while (current != rootID) {
        auto folder = db->queryFolderViewFolderCacheByCatalogID(current);
        if (!folder) return std::nullopt;
        // Parents are found last but must come first, hence the insertion at the front. The root
        // ID is not part of the chain; it is put in front after the loop.
        chain.insert(chain.begin(), *current);
        current = folder->parentID;
    }
    // For catalog C inside B inside root R the result is "R/B/C", without a leading "/". For the
    // root's own ID it is just "R".
    std::string out = rootID.value_or("");
    for (const auto& id : chain) out += "/" + id;
    return out;
}

std::vector<std::string> NDUtils::removeMultiIDs(const std::vector<std::string>& ids) {
    std::vector<std::string> out(ids);
    // Sorting comes first because std::unique drops only neighbouring duplicates. The caller's
    // order is lost: "b", "a", "b" becomes "a", "b".
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}
