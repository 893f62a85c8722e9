#include "DUZeruvuvoz/Action/Contact/PBToFilesAction.h"


#include "DUZeruvuvoz/Action/Contact/NDContactSteps.h"
#include "DUZeruvuvoz/Action/ContactActionRegistry.h"
#include "DUZeruvuvoz/Action/Transfer/TransferActionSupport.h"
#include "DUZeruvuvoz/Manager/NDOperationSession.h"
#include "DUZeruvuvoz/Manager/NDSessionKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/ContactBaseInfo.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDContactBackupParam.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "DUZeruvuvoz/Utils/NDZipArchive.h"
#include "DUZeruvuvoz/Utils/VCard.h"
#include "FXCore/X/Crypto/FXAesUtil.h"
#include "FXCore/X/Foundation/FXFormat.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "FXCore/X/XmlParser/FXXmlComposer.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "FXSchedule/X/Manager/FXManagerBase.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/foundation/Files.h"
#include "platform/ui/Device.h"
#include <filesystem>

namespace {
namespace fs = std::filesystem;
constexpr std::int64_t kVolume = 500;
constexpr std::int64_t kAvatarBytes = 0x200000;

std::string volumeName(const std::string& stamp, std::int64_t number, const char* ending) {
    return FXFormat("pabdatabackup_%@_%04lld", stamp, static_cast<long long>(number)) + ending;
}

void addPackage(const NDXmlCodec::Element& root, const std::string& folder, const char* type, const std::string& name,
                std::int64_t count) {
    std::error_code ec;
    auto size = fs::file_size(fs::path(folder) / name, ec);
    // A volume whose file is not there gets no entry.
    if (ec) return;
    auto package = NDXmlCodec::element("package");
    package->addAttributeValue("type", type);
    package->addAttributeValue("size", std::to_string(size));
    package->addAttributeValue("name", name);
    package->addAttributeValue("count", std::to_string(count));
    NDXmlCodec::add(root, package);
}
}  // namespace

std::int64_t PBToFilesAction::calculateVolumeCount(std::int64_t persons) {
    return persons == 0 ? 1 : (persons + kVolume - 1) / kVolume;
}

std::int64_t PBToFilesAction::calculateAvatarVolumeCountAvatar(std::int64_t persons, bool avatar) {
    if (!avatar) return 0;
    return persons / kVolume + (persons % kVolume == 0 ? 1 : 2);
}

void PBToFilesAction::generateAvatarZIPFileWithArrAndAvatarVolumeAndFoldPath(const std::vector<std::string>& avatars,
                                                                             std::int64_t volume,
                                                                             const std::string& folder,
                                                                             std::string* outPath,
                                                                             std::string* outName) {
    auto name = volumeName(ndtransfer::nowText(), volume, ".zip");
    auto path = (fs::path(folder) / name).string();
    std::vector<NDZipArchive::Entry> entries;
    for (const auto& avatar : avatars) entries.push_back({avatar, (fs::path(folder) / avatar).string()});
    if (!NDZipArchive::create(path, entries))
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "making the avatar archive %@ failed", name);
    std::error_code ec;
    for (const auto& e : entries) fs::remove(e.path, ec);
    if (outPath) *outPath += path;
    if (outName) *outName += name;
}

void PBToFilesAction::generateBAKFileWithVolumeCntAndSectionCntAndVcardInfoAndFoldPath(
    std::int64_t volume, std::int64_t contacts, const std::string& vcards, const std::string& folder,
    std::string* outPath, std::string* outName) {
    auto stamp = ndtransfer::nowText();
    auto base = fs::path(folder);
    auto vcf = (base / volumeName(stamp, volume, ".vcf")).string();
    auto zip = (base / volumeName(stamp, volume, ".zip")).string();
    auto bakName = volumeName(stamp, volume, ".bak");
    auto bak = (base / bakName).string();
    std::error_code ec;
    if (!platform::Files::writeAtomically(vcf, std::string_view(vcards)))
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "writing the volume %@ failed", vcf);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "压缩文件一卷（%d）联系人开始。", static_cast<int>(contacts));
    if (!NDZipArchive::create(zip, {{fs::path(vcf).filename().string(), vcf}}))
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "zipping the volume %@ failed", vcf);
    fs::remove(vcf, ec);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "压缩文件一卷（%d）联系人结束。加密开始。", static_cast<int>(contacts));
    if (auto plain = platform::Files::read(zip)) {
        auto cipher = FXAesUtil::encryptWithKey(*plain, ndcontact::volumeKey(stamp));
        if (!platform::Files::writeAtomically(bak, cipher))
            FXTRACE(FXTraceLevelError, kNDTraceCategory, "writing the volume %@ failed", bakName);
    }
    fs::remove(zip, ec);
    FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "加密结束。");
    if (outPath) *outPath += bak;
    if (outName) *outName += bakName;
}

void PBToFilesAction::startActionWithSession(const std::shared_ptr<FXSessionBase>& base) {
    auto session = std::dynamic_pointer_cast<NDOperationSession>(base);
    if (!session) return;
    auto input = session->record(ndkey::pbToFilesInput);
    auto operation = ndcontact::record(64, session);
    auto output = std::make_shared<PBToFilesOutput>();
    output->indexFileName = std::string();
    auto folder = input ? input->localPath.value_or("") : std::string();
    bool avatars = input && input->backupAvatar;
    auto book = platform::ABAddressBook::createWithOptions();
    auto people = book ? book->copyArrayOfAllPeople() : std::vector<std::shared_ptr<platform::ABPerson>>{};
    const auto total = static_cast<std::int64_t>(people.size());
    if (total == 0) {
        operation->isSuccess = false;
        operation->resultCode = std::string("-1");
        output->resultCode = std::string("-1");
        ndcontact::callBack(session, operation, FXWrap(input), FXWrap(output));
        ndcontact::fail(*this, session, fxActionName<PBToFilesAction>(), 999);
        return;
    }
    auto root = NDXmlCodec::element("packages");
    auto& device = platform::Device::currentDevice();
    NDXmlCodec::addText(root, "platform", std::string("iPhone"));
    NDXmlCodec::addText(root, "platformversion", device.systemVersion());
    NDXmlCodec::addText(root, "devicename", device.name());
    NDXmlCodec::addText(root, "jorvixversion", std::string("1.0"));

    auto progress = [&](const std::string& current, std::int64_t done, bool throttled, bool forced) {
        auto report = std::make_shared<PBToFilesOutput>();
        report->resultCode = std::string("0");
        report->finishCount = done;
        report->totalCount = total;
        report->curFileName = current;
        report->zipFilesNameArr = output->zipFilesNameArr;
        report->bakFilesNameArr = output->bakFilesNameArr;
        report->indexFileName = output->indexFileName;
        auto d = FXDictionary::dictionary();
        d->setObjectForKey(FXWrap(ndcontact::record(64, session)), ND_COMPONET_KEY_OPERATION_INFO);
        d->setObjectForKey(FXWrap(input), ND_COMPONET_KEY_REQUEST_INFO);
        d->setObjectForKey(FXWrap(report), ND_COMPONET_KEY_RESPONSE_INFO);
        if (throttled)
            NDUtils::compareTimeToReportProgressWithDicWithFinish(session, d, forced);
        else
            session->performCallback(FXWrap(d));
    };

    auto avatarVolume = calculateAvatarVolumeCountAvatar(total, avatars);
    std::vector<std::string> avatarList;
    std::int64_t avatarBytes = 0;
    std::string volumeText;
    std::int64_t inVolume = 0;
    for (std::int64_t i = 0; i < total; ++i) {
        if (session->isCanceled()) {
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "生成备份文件被取消，正在生成第:%d个联系人信息", static_cast<int>(i));
            std::error_code ec;
            fs::remove_all(folder, ec);
            if (ec) FXTRACE(FXTraceLevelError, kNDTraceCategory, "删除本地备份文件失败，错误码:%d", ec.value());
            ndcontact::failQuietly(*this, session);
            return;
        }
        bool last = i == total - 1;
        std::int64_t size = 0;
        auto contact = NDUtils::extractContactBaseInfoFromABPersonAndFoldPathAndImageSize(people[i], folder, &size);
        // The person's record is not needed again; its image goes with it.
        people[i].reset();
        if (size > 0 && avatars && contact->photoData) {
            avatarList.push_back(*contact->photoData);
            avatarBytes += size;
        }
        if (avatarBytes >= kAvatarBytes || (last && avatarBytes > 0)) {
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "联系人头像达到2M左右，生成ZIP文件开始。");
            std::string path, name;
            generateAvatarZIPFileWithArrAndAvatarVolumeAndFoldPath(avatarList, avatarVolume, folder, &path, &name);
            output->zipFilesNameArr.push_back(name);
            progress(name, i + 1, false, false);
            ++avatarVolume;
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "联系人头像达到2M左右，生成ZIP文件结束。");
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "联系人头像XML配置信息文件更新开始。");
            addPackage(root, folder, "avatars", name, static_cast<std::int64_t>(avatarList.size()));
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "联系人头像XML配置信息文件更新结束。");
            avatarList.clear();
            avatarBytes = 0;
        }
        volumeText += VCard::generateStandVCardStringWithContactInfo(contact);
        ++inVolume;
        if (inVolume == kVolume || last) {
            auto number = calculateVolumeCount(i + 1);
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "读取一卷（%d）联系人结束。", static_cast<int>(inVolume));
            std::string path, name;
            generateBAKFileWithVolumeCntAndSectionCntAndVcardInfoAndFoldPath(number, inVolume, volumeText, folder, &path,
                                                                             &name);
            output->bakFilesNameArr.push_back(name);
            progress(name, i + 1, false, false);
            addPackage(root, folder, "contacts", name, inVolume);
            FXTRACE(FXTraceLevelDebug, kNDTraceCategory, "更新XML配置信息。");
            volumeText.clear();
            volumeText.shrink_to_fit();
            inVolume = 0;
        }
        progress("", i + 1, true, last);
    }
    auto indexName = FXFormat("pabdatabackup_%@.xml", ndtransfer::nowText());
    auto document = NDXmlCodec::bareText(root);
    if (!platform::Files::writeAtomically(fs::path(folder) / indexName, std::string_view(document)))
        FXTRACE(FXTraceLevelError, kNDTraceCategory, "writing the index %@ failed", indexName);
    output->indexFileName = indexName;
    operation->isSuccess = true;
    operation->resultCode = std::string("0");
    output->resultCode = std::string("0");
    output->finishCount = total;
    output->totalCount = total;
    output->curFileName = std::string();
    ndcontact::callBack(session, operation, FXWrap(input), FXWrap(output));
    hostManager()->actionExecuteSuccess(session);
}
