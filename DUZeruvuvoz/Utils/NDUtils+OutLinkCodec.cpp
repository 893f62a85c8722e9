// Bodies and replies of the outlink requests: creating, listing, reading,
// deleting and changing public links.
#include "DUZeruvuvoz/Model/CommDefine/NDHttpRequest.h"
#include "DUZeruvuvoz/Model/DelOutLinkParam.h"
#include "DUZeruvuvoz/Model/GetOutLinkInfoParam.h"
#include "DUZeruvuvoz/Model/GetOutLinkLstParam.h"
#include "DUZeruvuvoz/Model/GetOutLinkParam.h"
#include "DUZeruvuvoz/Model/ModOutLinkParam.h"
#include "DUZeruvuvoz/Utils/NDCodecFields.h"
#include "DUZeruvuvoz/Utils/NDConfigInfo.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDReplyReader.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/XmlParser/FXXmlComposer.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace {

using C = NDXmlCodec;
using Node = std::shared_ptr<FXXmlNode>;

// Read from the configuration at each call, so a request carries the user signed in at that
// moment. The value may be absent or empty; only createGetOutLinkLst tests for that, the other
// callers hand it on as it is.
NDUtils::Text signedInUser() { return NDUtils::getConfigInfo()->strUserID; }

// Types 7 to 10 are whole documents; the accessor's row traces the body (masked).
std::shared_ptr<NDHttpRequest> outLinkDocumentRequest(const C::Element& root) {
    // The list, folder, delete and change requests all end here, so the trailing line break
    // belongs to all four bodies. The create request does not come this way, since it sends a bare
    // node.
    return C::requestWithBody(C::documentText(root) + "\n");
}

// Puts the request element under a root named for the operation, for example getOutLinkLst around
// getOutLinkLstReq. The request should be filled before it is passed in.
C::Element rootWith(const char* rootName, const C::Element& request) {
    auto root = C::element(rootName);
    C::add(root, request);
    return root;
}

// Inside a list entry the last child of a name counts.
using ndcodec::lastText;
using ndcodec::lastInt32;

}  // namespace

// ============================================================ type 6, create links

std::shared_ptr<NDHttpRequest> NDUtils::createGetOutLink(const std::shared_ptr<GetOutLinkInput>& input) {
    // r is read without a null check from here on, so a null input or a null inner request relies
    // on orEmpty to yield something readable. The other create methods open the same way.
    auto r = C::orEmpty(input ? input->getOutLinkReq : nullptr);
    // One ID in either list is enough. With both lists empty there is nothing to link to, and the
    // caller gets a null request that it must test for.
    if (r->coIDLst.empty() && r->caIDLst.empty()) return nullptr;
    auto req = C::element("getOutLinkReq");
    C::addText(req, "account", signedInUser());
    // The one field here that goes through the IfPresent form; the account, pubType, desc and the
    // three lists are added without that condition.
    C::addTextIfPresent(req, "encrypt", r->encrypt);
    C::add(req, C::list("coIDLst", "item", r->coIDLst));
    C::add(req, C::list("caIDLst", "item", r->caIDLst));
    C::addNumber(req, "pubType", r->pubType);
    C::addText(req, "desc", r->desc);
    C::add(req, C::list("viewerLst", "item", r->viewerLst));
    // A node of no document: no declaration, no line breaks.
    return C::requestWithBody(C::bareText(rootWith("getOutLink", req)));
}

std::int64_t NDUtils::parseGetOutLinkOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    // A missing or empty reply gives -1 and leaves output untouched, so -1 can come back without a
    // result code having been stored.
    if (!reply || reply->empty()) return -1;
    // A reply can carry a passwd for each link, so the text goes through masked before it reaches
    // the trace. Keep that when changing this line.
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "parseGetOutLink, strXml:%@.", C::masked(*reply));
    FXXmlParser parser(*reply);
    Node root = parser.xmlNode(ndreply::resultRoot.name);
    // Stays 0 when the reply has no result code attribute; the parse then goes on as for a
    // success.
    std::int64_t code = 0;
    if (auto attribute = ndreply::read(root, ndreply::frame::resultCode)) {
        // The attribute is stored as text and before the code is tested, so a caller also finds it
        // after a failure. output may be null in this method, hence the test before each store.
        if (output) output->setObjectForKey(*attribute, kNDReplyResultCode);
        code = resultCodeValue(*attribute);
    }
    // A failed reply ends here without a link list in output, so callers should look at the
    // returned code before they look for the list.
    if (code != 0) return code;
    // Down by first child at every level.
    std::vector<std::shared_ptr<GetOutLinkResOne>> links;
    namespace f = ndreply::link;
    auto set = ndreply::first(ndreply::first(root, f::made), f::madeSet);
    for (const auto& e : ndreply::all(set, f::madeOne)) {
        auto one = std::make_shared<GetOutLinkResOne>();
        // The first child of a name counts here, while parseGetOutLinkLstOutput takes the last. An
        // entry with two linkID children would therefore read differently in the two replies.
        one->objID = ndreply::first(e, f::objID);
        one->linkID = ndreply::first(e, f::linkID);
        one->linkUrl = ndreply::first(e, f::linkUrl);
        one->passwd = ndreply::first(e, f::passwd);
        one->linkUrlMin = ndreply::first(e, f::linkUrlMin);
        links.push_back(one);
    }
    // Stored even when no entry was found, so after a success the key holds a vector, perhaps an
    // empty one. The list parser differs: it leaves the key unset when the list element is
    // missing.
    if (output) output->setObjectForKey(links, kNDRequestContentIdArray);
    return 0;
}

// ============================================================ type 7, list links

std::shared_ptr<NDHttpRequest> NDUtils::createGetOutLinkLst(const std::shared_ptr<GetOutLinkLstInput>& input) {
    auto user = signedInUser();
    // Without a signed-in user no request is made, whatever the input holds. The test comes before
    // the input is read, and a null input alone does not stop the request.
    if (!user || user->empty()) return nullptr;
    auto r = C::orEmpty(input ? input->getOutLinkLstReq : nullptr);
    auto req = C::element("getOutLinkLstReq");
    C::addText(req, "account", user);
    // Sorting and range values go out without any check in this method, so a caller has to pass a
    // bNum and eNum that fit together.
    C::addNumber(req, "srt", r->srt);
    C::addNumber(req, "srtDr", r->srtDr);
    C::addNumber(req, "bNum", r->bNum);
    C::addNumber(req, "eNum", r->eNum);
    C::addText(req, "bTime", r->bTime);
    C::addText(req, "eTime", r->eTime);
    return outLinkDocumentRequest(rootWith("getOutLinkLst", req));
}

std::int64_t NDUtils::parseGetOutLinkLstOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    Node root;
    // The shared parser handles the reply's frame: it sets root and returns the result code. On
    // any code but 0 the method ends at once, and neither count nor links are stored.
    auto code = parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0) return code;
    namespace f = ndreply::link;
    // The count is stored as text, not as a number, and independently of the list: a reply with a
    // count but no list still delivers the count.
    if (auto count = ndreply::firstOnPath(root, f::listed, f::count))
        output->setObjectForKey(count->stringValue(), kNDLinkListCount);
    auto list = ndreply::firstOnPath(root, f::listed, f::outLinks);
    // A missing list is a success without the link key. An existing list with no entries goes on
    // and stores an empty vector, so a reader of output must allow for both.
    if (!list) return 0;
    std::vector<std::shared_ptr<OutLink>> links;
    for (const auto& e : ndreply::all(list, f::outLink)) {
        auto link = std::make_shared<OutLink>();
        link->linkID = lastText(e, f::linkID);
        link->url = lastText(e, f::url);
        link->linkUrlMin = lastText(e, f::linkUrlMin);
        // The link name passes through nameOf, unlike the other texts of the entry, which are kept
        // as read.
        link->lkName = C::nameOf(lastText(e, f::lkName));
        link->ctTime = lastText(e, f::ctTime);
        link->lastUdTime = lastText(e, f::lastUdTime);
        link->lastAudTime = lastText(e, f::lastAudTime);
        link->fNum = lastInt32(e, f::fNum);
        link->tolSize = lastInt32(e, f::tolSize);
        link->audRes = lastText(e, f::audRes);
        link->audDesc = lastText(e, f::audDesc);
        link->linkType = static_cast<std::int32_t>(lastInt32(e, f::linkType));
        link->objType = static_cast<std::int32_t>(lastInt32(e, f::objType));
        link->coType = lastInt32(e, f::coType);
        link->desc = lastText(e, f::desc);
        link->pubType = lastInt32(e, f::pubType);
        link->dlTimes = lastInt32(e, f::dlTimes);
        link->smallThumbnail = lastText(e, f::smallThumbnail);
        links.push_back(link);
    }
    output->setObjectForKey(links, kNDRequestContentIdArray);
    return 0;
}

// ============================================================ type 8, a folder inside a link

std::shared_ptr<NDHttpRequest> NDUtils::createGetOutLinkInfo(const std::shared_ptr<GetOutLinkInfoInput>& input) {
    // No field is tested in this method: a missing user or linkID does not lead to a null return
    // as it does for a missing user in createGetOutLinkLst. Callers must check these themselves.
    auto r = C::orEmpty(input ? input->getOutLinkInfoReq : nullptr);
    auto req = C::element("getOutLinkInfoReq");
    C::addText(req, "account", signedInUser());
    C::addText(req, "linkID", r->linkID);
    C::addTextIfPresent(req, "passwd", r->passwd);
    C::addText(req, "pCaID", r->pCaID);
    C::addNumber(req, "caSrt", r->caSrt);
    C::addNumber(req, "coSrt", r->coSrt);
    C::addNumber(req, "bNum", r->bNum);
    C::addNumber(req, "eNum", r->eNum);
    return outLinkDocumentRequest(rootWith("getOutLinkInfo", req));
}

std::int64_t NDUtils::parseGetOutLinkInfoOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    Node root;
    auto code = parseRootelementOutputElementOutputDict(reply, &root, output);
    if (code != 0) return code;
    namespace f = ndreply::link;
    // Looks for a name directly under the folder element. It holds root by reference, so it may be
    // used only after the shared parser has set root.
    auto top = [&](const char* name) { return C::firstOnPath(root, f::folder.name, name); };
    // Keeps an absent element apart from an empty one: the first gives no text, the second an
    // empty text.
    auto topText = [&](const char* name) -> Text {
        auto e = top(name);
        return e ? Text(e->stringValue()) : std::nullopt;
    };
    auto res = std::make_shared<GetOutLinkInfoRes>();
    res->pCaID = topText(f::pCaID.name);
    // A missing number is converted like an empty text. The result therefore does not tell whether
    // nodNum was in the reply; the same goes for dlTimes further down.
    res->nodNum = C::int32Of(topText(f::nodNum.name).value_or(""));
    if (auto list = top(f::caLst.name)) {
        // Set before the entries are read, so an empty caLst element gives an empty list, while a
        // missing element leaves caLst unset.
        res->caLst.emplace();
        for (const auto& e : ndreply::all(list, f::caInfo)) {
            auto folder = std::make_shared<OutLinkCaInfo>();
            folder->caID = lastText(e, f::caID);
            folder->caName = lastText(e, f::caName);
            folder->ctTime = lastText(e, f::ctTime);
            folder->udTime = lastText(e, f::udTime);
            // Folders keep dlTimes as text, whereas files and the link itself keep it as a number.
            folder->dlTimes = lastText(e, f::dlTimes);
            res->caLst->push_back(folder);
        }
    }
    if (auto list = top(f::coLst.name)) {
        // The same rule as for folders: an empty element gives an empty list, a missing one leaves
        // coLst unset.
        res->coLst.emplace();
        for (const auto& e : ndreply::all(list, f::coInfo)) {
            auto file = std::make_shared<OutLinkCoInfo>();
            file->coID = lastText(e, f::coID);
            file->coName = lastText(e, f::coName);
            file->coType = lastInt32(e, f::coType);
            file->coSuffix = lastText(e, f::coSuffix);
            file->coSize = lastInt32(e, f::coSize);
            file->udTime = lastText(e, f::udTime);
            file->thumbnailURL = lastText(e, f::thumbnailURL);
            file->bthumbnailURL = lastText(e, f::bthumbnailURL);
            file->presentURL = lastText(e, f::presentURL);
            file->safestate = lastInt32(e, f::safestate);
            file->transferstate = lastInt32(e, f::transferstate);
            file->dlTimes = lastInt32(e, f::dlTimes);
            res->coLst->push_back(file);
        }
    }
    res->nikeName = topText(f::nikeName.name);
    res->isCreator = topText(f::isCreator.name);
    res->lkName = topText(f::lkName.name);
    res->ctTime = topText(f::ctTime.name);
    res->dlTimes = C::int32Of(topText(f::dlTimes.name).value_or(""));
    res->desc = topText(f::desc.name);
    auto out = std::make_shared<GetOutLinkInfoOutput>();
    out->getOutLinkInfoRes = res;
    // The key is the one under which the create and list parsers store a vector of links, but here
    // it holds a single wrapped GetOutLinkInfoOutput. A reader must know which request was
    // answered before it casts the value.
    output->setObjectForKey(FXWrap(out), kNDRequestContentIdArray);
    return 0;
}

// ============================================================ types 9 and 10, delete and change

std::shared_ptr<NDHttpRequest> NDUtils::createDelOutLink(const std::shared_ptr<DelOutLinkInput>& input) {
    auto r = C::orEmpty(input ? input->delOutLinkReq : nullptr);
    // The account comes from the request itself, not from the signed-in user, so the caller has to
    // fill it. Without an account or without a link ID the method returns null.
    if (!r->account || r->account->empty() || r->linkIDs.empty()) return nullptr;
    auto req = C::element("delOutLinkReq");
    C::addText(req, "account", r->account);
    C::add(req, C::list("linkIDs", "item", r->linkIDs));
    return outLinkDocumentRequest(rootWith("delOutLink", req));
}

std::shared_ptr<NDHttpRequest> NDUtils::createModOutLink(const std::shared_ptr<ModOutLinkInput>& input) {
    auto r = C::orEmpty(input ? input->modOutLinkReq : nullptr);
    auto req = C::element("modOutLinkReq");
    C::addTextIfPresent(req, "account", r->account);
    C::addTextIfPresent(req, "linkID", r->linkID);
    // Sent with each change, even one meant to alter just desc or linkName. A caller that does not
    // set passwdOpr sends whatever value the field starts with.
    C::addNumber(req, "passwdOpr", r->passwdOpr);
    C::addTextIfPresent(req, "desc", r->desc);
    C::addTextIfPresent(req, "linkName", r->linkName);
    return outLinkDocumentRequest(rootWith("modOutLink", req));
}

std::int64_t NDUtils::parseDelOutLinkOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    // The reply is read for its frame alone: the null pointer tells the shared parser that no root
    // is wanted back. Its code is returned unchanged.
    return parseRootelementOutputElementOutputDict(reply, nullptr, output);
}

std::int64_t NDUtils::parseModOutLinkOutput(const Text& reply, const std::shared_ptr<FXDictionary>& output) {
    // Handled like the delete reply: there are no fields to read beyond the result, so the shared
    // parser's code is the whole answer.
    return parseRootelementOutputElementOutputDict(reply, nullptr, output);
}
