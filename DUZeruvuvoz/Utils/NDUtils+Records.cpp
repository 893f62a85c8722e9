// Reading the content, catalog and catalog-node descriptions that many
// replies of the cloud service share, and their two dictionary forms.
#include <libxml/tree.h>

#include <cstring>

#include "DUZeruvuvoz/Model/CatalogInfo.h"
#include "DUZeruvuvoz/Model/CatalogNode.h"
#include "DUZeruvuvoz/Model/LiteCatalogInfo.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/Model/NDGetDiskResult.h"
#include "DUZeruvuvoz/Reply/NDReplySchema.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace {

using C = NDXmlCodec;
using Node = std::shared_ptr<FXXmlNode>;

// The first child of each name, found in one pass over the children.
class FirstChildren {
public:
    FirstChildren(const Node& element, std::initializer_list<const char*> names) : names_(names) {
        // Done before the null test, so text() has a slot for each name and finds nothing when the
        // element is null.
        found_.assign(names_.size(), nullptr);
        if (!element || !element->xmlElement()) return;
        for (xmlNodePtr child = element->xmlElement()->children; child; child = child->next) {
            // Skips text nodes, such as the white space between tags, and comments.
            if (child->type != XML_ELEMENT_NODE) continue;
            const char* name = reinterpret_cast<const char*>(child->name);
            if (!name) continue;
            // A slot that is already filled is passed over, which is what makes the first child
            // win. Comparing the first letter spares most strcmp calls. For children a, b, a and
            // the names a, b, the second a changes nothing.
            for (std::size_t i = 0; i < names_.size(); ++i)
                if (!found_[i] && names_[i][0] == name[0] && std::strcmp(names_[i], name) == 0) {
                    found_[i] = child;
                    break;
                }
        }
    }
    // The text of the first child of the i-th name; nothing without one.
    std::optional<std::string> text(std::size_t i) const {
        // The index is not checked, so i must be smaller than the number of names given to the
        // constructor.
        if (!found_[i]) return std::nullopt;
        return FXXmlNode::textOf(found_[i]);
    }

private:
    // The pointers are kept and the characters not copied, so the names must outlive this object.
    std::vector<const char*> names_;
    // Borrowed nodes of the libxml tree: they stay valid only while the document lives and is not
    // changed, and are not to be freed here.
    std::vector<xmlNodePtr> found_;
};

// The names a content record reads, in the order of its fields.
enum ContentField {
    // Each value is the position of a name in the list that parseContentInfoFromXml gives to
    // FirstChildren; kContentSize is 4 and contentSize is the fifth name there. Nothing ties the
    // two at compile time, so add, move or remove entries in both places together. The moved field
    // is absent because it is read by last child.
    kContentID, kDigest, kContentName, kContentSuffix, kContentSize, kContentDesc, kContentType, kIsShared,
    kThumbnailURL, kUpdateTime, kContentOrigin, kSafestate, kBigthumbnailURL, kPresentURL, kPresentLURL,
    kPresentHURL, kTransferstate, kCommentCount, kUploadTime, kShareDoneeCount, kOpenType, kUpdateShareTime,
    kEtagOprType, kAuditResult, kChannel, kParentCatalogId, kFileVersion, kFileEtag, kVersion, kTombstoned,
    kProxyID, kShareType, kOwner, kModifier,
};

enum CatalogField {
    // Must match the name list in parseCatalogInfoFromXml in the same way. kUpdataTime and
    // kCatUpdateTime stand for two different element names that fill one field.
    kCatalogName, kCatalogID, kPath, kCatalogType, kCatIsShared, kCreateTime, kUpdataTime, kCatUpdateTime,
    kCatalogLevel, kCatShareDoneeCount, kETagOprType, kCatOpenType, kDirEtag, kCatTombstoned, kCatProxyID,
    kCatParentCatalogId, kIsFixedDir, kIsSynced, kCatShareType,
};

}  // namespace

std::string NDUtils::setContentInfoValueWithXMLAndKey(const std::shared_ptr<FXXmlNode>& element,
                                                      const std::string& key) {
    // A missing child and an empty one both come back as the empty text; a caller that must tell
    // them apart cannot use this method.
    return C::firstChildText(element, key.c_str()).value_or("");
}

std::shared_ptr<NDExif> NDUtils::parseExifFromXml(const std::shared_ptr<FXXmlNode>& element) {
    namespace f = ndreply::content;
    // The last exif child counts, and the time inside it is again the last of its name. Without an
    // exif element the result is null, while an exif element without a time still gives a record.
    auto exif = C::lastChild(element, f::exif.name);
    if (!exif) return nullptr;
    auto record = std::make_shared<NDExif>();
    record->createTime = C::lastChildText(exif, f::exifCreateTime.name);
    return record;
}

std::shared_ptr<NDContentInfo> NDUtils::parseContentInfoFromXml(const std::shared_ptr<FXXmlNode>& element) {
    namespace n = ndreply::content;
    // The order of this list is the order of ContentField, which supplies the indices below.
    FirstChildren f(element, {n::contentID.name, n::digest.name, n::contentName.name, n::contentSuffix.name,
                              n::contentSize.name, n::contentDesc.name, n::contentType.name, n::isShared.name,
                              n::thumbnailURL.name, n::updateTime.name, n::contentOrigin.name, n::safestate.name,
                              n::bigthumbnailURL.name, n::presentURL.name, n::presentLURL.name, n::presentHURL.name,
                              n::transferstate.name, n::commentCount.name, n::uploadTime.name,
                              n::shareDoneeCount.name, n::openType.name, n::updateShareTime.name,
                              n::etagOprType.name, n::auditResult.name, n::channel.name, n::parentCatalogId.name,
                              n::fileVersion.name, n::fileEtag.name, n::version.name, n::tombstoned.name,
                              n::proxyID.name, n::shareType.name, n::owner.name, n::modifier.name});
    // A missing text is the empty text here, not an absent one.
    auto t = [&](std::size_t i) { return std::optional<std::string>(f.text(i).value_or("")); };
    // A missing number is converted like an empty text and is assigned in any case, so the
    // starting value of the field does not survive. The catalog reader keeps that value instead.
    auto i32 = [&](std::size_t i) { return C::int32Of(f.text(i).value_or("")); };
    auto i64 = [&](std::size_t i) { return C::int64Of(f.text(i).value_or("")); };
    auto c = std::make_shared<NDContentInfo>();
    c->contentID = t(kContentID);
    c->digest = t(kDigest);
    c->contentName = C::nameOf(t(kContentName));
    c->contentSuffix = t(kContentSuffix);
    c->contentSize = i64(kContentSize);
    c->contentDesc = t(kContentDesc);
    c->contentType = i32(kContentType);
    c->isShared = C::boolOf(f.text(kIsShared).value_or(""));
    c->thumbnailURL = t(kThumbnailURL);
    c->updateTime = t(kUpdateTime);
    c->contentOrigin = i32(kContentOrigin);
    c->safestate = i32(kSafestate);
    c->bigthumbnailURL = t(kBigthumbnailURL);
    c->presentURL = t(kPresentURL);
    c->presentLURL = t(kPresentLURL);
    c->presentHURL = t(kPresentHURL);
    c->transferstate = i32(kTransferstate);
    c->commentCount = i32(kCommentCount);
    c->uploadTime = t(kUploadTime);
    c->shareDoneeCount = i32(kShareDoneeCount);
    c->openType = i32(kOpenType);
    c->updateShareTime = t(kUpdateShareTime);
    c->ETagOprType = i32(kEtagOprType);
    c->auditResult = i32(kAuditResult);
    c->channel = t(kChannel);
    c->parentCatalogId = t(kParentCatalogId);
    c->fileVersion = i64(kFileVersion);
    c->fileEtag = i64(kFileEtag);
    c->version = t(kVersion);
    c->tombstoned = i32(kTombstoned);
    // Read apart from the single pass because the last child counts here: with two moved children
    // holding 1 and 2 the field becomes 2, where FirstChildren would have given 1.
    c->moved = C::int64Of(C::lastChildText(element, n::moved.name).value_or(""));
    c->proxyID = t(kProxyID);
    c->shareType = i32(kShareType);
    c->owner = t(kOwner);
    c->modifier = t(kModifier);
    // Set before the element is looked for, so a record from this method has a map, perhaps empty,
    // and readers need not test for its presence.
    c->extInfo.emplace();
    if (auto ext = C::lastChild(element, n::extInfo.name)) {
        for (const auto& item : C::children(ext, n::extItem.name)) {
            // When a key occurs in several items, the later value replaces the earlier one.
            auto key = C::lastChildText(item, n::extKey.name);
            auto value = C::lastChildText(item, n::extValue.name);
            // An item without its key or its value adds nothing.
            if (key && value) (*c->extInfo)[*key] = *value;
        }
    }
    // Stays null for a content without an exif element, so test it before use.
    c->exif = parseExifFromXml(element);
    return c;
}

std::shared_ptr<CatalogInfo> NDUtils::parseCatalogInfoFromXml(const std::shared_ptr<FXXmlNode>& element) {
    namespace n = ndreply::catalog;
    // The order here is that of CatalogField. Both have to change together.
    FirstChildren f(element, {n::catalogName.name, n::catalogID.name, n::path.name, n::catalogType.name,
                              n::isShared.name, n::createTime.name, n::updataTime.name, n::updateTime.name,
                              n::catalogLevel.name, n::shareDoneeCount.name, n::eTagOprType.name, n::openType.name,
                              n::dirEtag.name, n::tombstoned.name, n::proxyID.name, n::parentCatalogId.name,
                              n::isFixedDir.name, n::isSynced.name, n::shareType.name});
    auto c = std::make_shared<CatalogInfo>();
    // Assigns only when the child exists, so a missing number leaves the field as CatalogInfo set
    // it up.
    auto i32 = [&](std::size_t i, std::int64_t& field) {
        if (auto v = f.text(i)) field = C::int32Of(*v);
    };
    // Missing texts stay absent in a catalog, whereas the content reader turns them into empty
    // ones. Code that handles both records has to allow for this.
    c->catalogName = C::nameOf(f.text(kCatalogName));
    c->catalogID = f.text(kCatalogID);
    c->path = f.text(kPath);
    i32(kCatalogType, c->catalogType);
    if (auto v = f.text(kCatIsShared)) c->isShared = C::boolOf(*v);
    c->createTime = f.text(kCreateTime);
    // The order of these two steps decides which spelling wins. With updataTime "A" and updateTime
    // "B" the field ends as "B", whichever comes first in the XML; with updataTime alone it is
    // "A".
    if (auto v = f.text(kUpdataTime)) c->updateTime = v;
    if (auto v = f.text(kCatUpdateTime)) c->updateTime = v;
    i32(kCatalogLevel, c->catalogLevel);
    i32(kCatShareDoneeCount, c->shareDoneeCount);
    i32(kETagOprType, c->ETagOprType);
    i32(kCatOpenType, c->openType);
    if (auto v = f.text(kDirEtag)) c->dirEtag = C::int64Of(*v);
    i32(kCatTombstoned, c->tombstoned);
    // The exception among the numbers of this record: the last child counts, and the field is
    // assigned even when there is none.
    c->moved = C::int64Of(C::lastChildText(element, n::moved.name).value_or(""));
    c->proxyID = f.text(kCatProxyID);
    c->parentCatalogId = f.text(kCatParentCatalogId);
    i32(kIsFixedDir, c->isFixedDir);
    i32(kIsSynced, c->isSynced);
    i32(kCatShareType, c->shareType);
    return c;
}

std::shared_ptr<CatalogNode> NDUtils::parseCreatMultiCtgListGXMLElement(const std::shared_ptr<FXXmlNode>& element) {
    // The method calls itself for each child, so one call on the top element returns the whole
    // tree. A null element gives null.
    if (!element) return nullptr;
    namespace f = ndreply::node;
    auto node = std::make_shared<CatalogNode>();
    node->catalogID = C::firstChildText(element, f::catalogID.name);
    node->catalogName = C::nameOf(C::firstChildText(element, f::catalogName.name));
    // A node without an etag keeps the starting value of dirEtag.
    if (auto etag = C::firstChildText(element, f::dirEtag.name)) node->dirEtag = C::int64Of(*etag);
    if (auto list = C::firstChild(element, f::childNodeList.name)) {
        // Set as soon as the list element exists. An empty list thus gives an empty vector, and a
        // node without the element keeps childNodeList unset.
        node->childNodeList.emplace();
        for (const auto& child : C::children(list, f::element.name))
            node->childNodeList->push_back(parseCreatMultiCtgListGXMLElement(child));
    }
    return node;
}

std::vector<std::shared_ptr<LiteContentInfo>> NDUtils::setLiteContentInfoListWith(
    const std::shared_ptr<FXXmlNode>& element) {
    std::vector<std::shared_ptr<LiteContentInfo>> out;
    namespace f = ndreply::lite;
    // Entries of several contentList children are joined into one vector: lists of two and one
    // entries give three. The result does not show which list an entry came from, nor tell a
    // missing list from an empty one.
    for (const auto& list : C::children(element, f::contentList.name))
        for (const auto& entry : C::children(list, f::content.name)) {
            auto lite = std::make_shared<LiteContentInfo>();
            lite->contentID = C::firstChildText(entry, f::contentID.name);
            // An entry without an etag is still added, its etag converted from an empty text. The
            // entry's ID is not tested either, so callers should not take it for granted.
            lite->fileEtag = C::int64Of(C::firstChildText(entry, f::fileEtag.name).value_or(""));
            out.push_back(lite);
        }
    return out;
}

std::vector<std::shared_ptr<LiteCatalogInfo>> NDUtils::setLiteCatalogInfoListWith(
    const std::shared_ptr<FXXmlNode>& element) {
    std::vector<std::shared_ptr<LiteCatalogInfo>> out;
    namespace f = ndreply::lite;
    // Works like the content form above, with the catalogs of all catalogList children in one flat
    // vector.
    for (const auto& list : C::children(element, f::catalogList.name))
        for (const auto& entry : C::children(list, f::catalog.name)) {
            auto lite = std::make_shared<LiteCatalogInfo>();
            lite->catalogID = C::firstChildText(entry, f::catalogID.name);
            lite->dirEtag = C::int64Of(C::firstChildText(entry, f::dirEtag.name).value_or(""));
            out.push_back(lite);
        }
    return out;
}

namespace {

// Whole trees come this way: one look-up per key, the children read in place.
std::shared_ptr<CatalogNode> catalogTreeOf(const FXDictionary& dictionary) {
    // Static, so the key strings are built once and not again for each node of a large tree.
    static const std::string idKey = ndreply::node::catalogID.name, nameKey = ndreply::node::catalogName.name,
                             listKey = ndreply::node::childNodeList.name;
    // This is a reference into the dictionary, not a copy, so the dictionary must not change while
    // it is in use.
    const FXId& id = dictionary.objectRefForKey(idKey);
    // A node without an ID is given up before its children are read, so its whole subtree is left
    // out, even where the children have IDs of their own.
    if (!id.has_value()) return nullptr;
    auto node = std::make_shared<CatalogNode>();
    if (const auto* text = FXCast<std::string>(id))
        node->catalogID = *text;  // the usual case, without a temporary
    else
        node->catalogID = C::textOf(id);
    // The name is optional: without one the node is kept and catalogName stays as it was set up.
    if (const FXId& name = dictionary.objectRefForKey(nameKey); name.has_value())
        node->catalogName = C::nameOf(C::textOf(name));
    if (const auto* children = FXCast<FXArray>(dictionary.objectRefForKey(listKey))) {
        node->childNodeList.emplace();
        // An upper bound, as children that are not dictionaries or have no ID are skipped and
        // leave the vector shorter.
        node->childNodeList->reserve(children->size());
        // Each child's temporaries are released before the next one is read.
        for (const auto& child : *children)
            if (const auto* inner = FXObjectIn<FXDictionary>(child))
                if (auto made = catalogTreeOf(*inner)) node->childNodeList->push_back(std::move(made));
    }
    return node;
}

}  // namespace

std::shared_ptr<CatalogNode> NDUtils::parseSContentsAndCatalogsWithDictionary(
    const std::shared_ptr<FXDictionary>& dictionary) {
    // A null result has two causes: no dictionary, or a top node without an ID.
    return dictionary ? catalogTreeOf(*dictionary) : nullptr;
}

std::shared_ptr<NDGetDiskResult> NDUtils::parseContentsAndCatalogsWithDictionary(
    const std::shared_ptr<FXDictionary>& dictionary) {
    // The dictionary holds each description's fields under their names.
    namespace cf = ndreply::catalog;
    namespace nf = ndreply::content;
    auto result = std::make_shared<NDGetDiskResult>();
    // The caller gets a result object even for a null dictionary, with both lists and nodeCount as
    // NDGetDiskResult sets them up.
    if (!dictionary) return result;
    // Both helpers dereference d, so they may be called only inside the tests for a usable entry
    // below.
    auto text = [](const std::shared_ptr<FXDictionary>& d, const char* key) {
        return C::textOf(d->objectRefForKey(key));
    };
    auto i32 = [](const std::shared_ptr<FXDictionary>& d, const char* key) {
        return C::int32Of(d->objectRefForKey(key));
    };
    if (auto catalogs = dictionary->objectForKeyAs<FXArray>(ndreply::disk::catalogList.name)) {
        // Set when the key holds an array, even an empty one; with no array there the list is left
        // alone.
        result->catalogList.emplace();
        for (const auto& entry : *catalogs) {
            auto d = FXDictionaryOf(entry);
            // An entry that is not a dictionary still adds a record with its starting values, so
            // positions and length match the source array. catalogTreeOf does the opposite and
            // drops such entries.
            auto c = std::make_shared<CatalogInfo>();
            if (d) {
                c->catalogID = text(d, cf::catalogID.name);
                c->createTime = text(d, cf::createTime.name);
                c->updateTime = text(d, cf::updateTime.name);
                c->parentCatalogId = text(d, cf::parentCatalogId.name);
                c->proxyID = text(d, cf::proxyID.name);
                c->catalogName = C::nameOf(text(d, cf::catalogName.name));
                c->catalogType = i32(d, cf::catalogType.name);
                c->catalogLevel = i32(d, cf::catalogLevel.name);
                c->shareDoneeCount = i32(d, cf::shareDoneeCount.name);
                c->ETagOprType = i32(d, cf::eTagOprType.name);
                c->openType = i32(d, cf::openType.name);
                c->tombstoned = i32(d, cf::tombstoned.name);
                c->moved = i32(d, cf::moved.name);
                c->isFixedDir = i32(d, cf::isFixedDir.name);
                c->isSynced = i32(d, cf::isSynced.name);
                c->dirEtag = C::int64Of(d->objectForKey(cf::dirEtag.name));
                c->isShared = C::boolOf(d->objectForKey(cf::isShared.name));
            }
            result->catalogList->push_back(c);
        }
    }
    if (auto contents = dictionary->objectForKeyAs<FXArray>(ndreply::disk::contentList.name)) {
        result->contentList.emplace();
        for (const auto& entry : *contents) {
            auto d = FXDictionaryOf(entry);
            // As with catalogs, an unreadable entry keeps its place as a record with starting
            // values.
            auto c = std::make_shared<NDContentInfo>();
            if (d) {
                // This form reads fewer fields than the XML one: digest, fileEtag, extInfo and
                // exif, among others, keep what NDContentInfo starts with.
                c->contentID = text(d, nf::contentID.name);
                c->contentSuffix = text(d, nf::contentSuffix.name);
                c->contentDesc = text(d, nf::contentDesc.name);
                c->updateTime = text(d, nf::updateTime.name);
                c->thumbnailURL = text(d, nf::thumbnailURL.name);
                c->bigthumbnailURL = text(d, nf::bigthumbnailURL.name);
                c->presentURL = text(d, nf::presentURL.name);
                c->presentLURL = text(d, nf::presentLURL.name);
                c->presentHURL = text(d, nf::presentHURL.name);
                c->contentName = C::nameOf(text(d, nf::contentName.name));
                c->contentSize = C::int64Of(d->objectForKey(nf::contentSize.name));
                c->contentType = i32(d, nf::contentType.name);
                c->contentOrigin = i32(d, nf::contentOrigin.name);
                c->transferstate = i32(d, nf::transferstate.name);
                c->isShared = C::boolOf(d->objectForKey(nf::isShared.name));
            }
            result->contentList->push_back(c);
        }
    }
    // An unset list and an empty one count the same here: both mean that there are no entries of
    // that kind.
    bool catalogs = result->catalogList && !result->catalogList->empty();
    bool contents = result->contentList && !result->contentList->empty();
    // Despite its name, nodeCount tells which lists have entries: 0 for both, 1 for catalogs
    // alone, 2 for contents alone. Three catalogs and no contents give 1, not 3. With neither, the
    // starting value stays, so 0 must not be read as empty.
    if (catalogs && contents) result->nodeCount = 0;
    else if (contents) result->nodeCount = 2;
    else if (catalogs) result->nodeCount = 1;
    return result;
}
