// The contacts backup end to end: the address book into volumes and back,
// validation, and the upload, listing, download and delete of backups
// through the cloud stand-in's contacts-backup folder.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "DUZeruvuvoz/Action/Contact/PBToFilesAction.h"
#include "DUZeruvuvoz/Action/NDContactActions.h"
#include "DUZeruvuvoz/Manager/NDManager.h"
#include "DUZeruvuvoz/Model/CommDefine/NDContactBackupParam.h"
#include "DUZeruvuvoz/Model/NDContentInfo.h"
#include "DUZeruvuvoz/tests/NDCloudServiceTestSupport.h"
#include "platform/device/addressbook/ABAddressBook.h"
#include "platform/foundation/Files.h"
#include "platform/testing/TestSupport.h"

namespace {
namespace fs = std::filesystem;
using namespace platform;

class NDContactBackupTest : public NDCloudServiceTest {
protected:
    void SetUp() override {
        static int serial = 0;
        home = platform::testing::testHome() / ("contacts-" + std::to_string(++serial));
        fs::remove_all(home);
        fs::create_directories(home);
        const char* old = std::getenv("PELIX_HOME");
        oldHome = old ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("PELIX_HOME", home.c_str(), 1);
        NDCloudServiceTest::SetUp();
        NDContactActions::registerActionClasses();
        NDManager::registerTransferActions();
        service->transfer().reset();
        work = home / "work";
        fs::create_directories(work);
    }
    void TearDown() override {
        ABAddressBook::setSaveFailure(nullptr);
        NDCloudServiceTest::TearDown();
        if (oldHome)
            ::setenv("PELIX_HOME", oldHome->c_str(), 1);
        else
            ::unsetenv("PELIX_HOME");
    }

    static std::shared_ptr<ABAddressBook> book() { return ABAddressBook::createWithOptions(); }

    // `n` persons "Given<i>" "Family" with a phone and an e-mail; every one with an image when asked.
    static void addPeople(int n, std::size_t imageBytes = 0, int from = 0) {
        auto b = book();
        for (int i = from; i < from + n; ++i) {
            auto p = ABPerson::create();
            p->setValue(kABPersonFirstNameProperty, ABScalar("Given" + std::to_string(i)));
            p->setValue(kABPersonLastNameProperty, ABScalar(std::string("Family")));
            auto phones = ABMultiValue::createMutable(kABMultiStringPropertyType);
            phones.addValueAndLabel(ABScalar("+86 138 " + std::to_string(10000 + i)), kABPersonPhoneMobileLabel);
            p->setValue(kABPersonPhoneProperty, phones);
            auto mails = ABMultiValue::createMutable(kABMultiStringPropertyType);
            mails.addValueAndLabel(ABScalar("p" + std::to_string(i) + "@example.org"), kABWorkLabel);
            p->setValue(kABPersonEmailProperty, mails);
            auto addresses = ABMultiValue::createMutable(kABMultiDictionaryPropertyType);
            Value address = Value::object();
            address[kABPersonAddressStreetKey] = "1 Main St";
            address[kABPersonAddressCityKey] = "Kestal";
            addresses.addValueAndLabel(ABScalar(address), kABHomeLabel);
            p->setValue(kABPersonAddressProperty, addresses);
            if (imageBytes) p->setImageData(Bytes(imageBytes, static_cast<std::uint8_t>(i)));
            b->addRecord(p);
        }
        ASSERT_TRUE(b->save());
    }

    std::shared_ptr<PBToFilesOutput> backUp(bool avatars, std::vector<std::shared_ptr<FXDictionary>>* reports = nullptr) {
        auto input = make<PBToFilesInput>();
        input->localPath = work.string();
        input->backupAvatar = avatars;
        auto done = finished(manager->pbToFilesAndError(input, nullptr));
        if (reports) *reports = done;
        EXPECT_FALSE(done.empty());
        if (done.empty()) return nullptr;
        EXPECT_EQ(operationOf(done.back())->resultCode, "0");
        return responseOf<PBToFilesOutput>(done.back());
    }

    std::vector<std::shared_ptr<FXDictionary>> restore(const std::string& index, bool avatars) {
        auto input = make<PBFileRestoreInput>();
        input->localPath = work.string();
        input->indexFileName = index;
        input->needAvatar = avatars;
        return finished(manager->pbFileRestoreAndError(input, nullptr));
    }

    std::uint32_t upload(const std::string& index, std::int32_t oper) {
        auto input = make<PBFileUploadInput>();
        input->localPath = work.string();
        input->indexFileName = index;
        input->oper = oper;
        return manager->uploadAddressBackupFilesToServerWithReqAndError(input, nullptr);
    }

    std::vector<std::string> cloudNames() const {
        std::vector<std::string> out;
        for (const auto& c : service->disk().contentsOf(sandbox::CloudDiskModel::kContactsBackupCatalog))
            out.push_back(c.name);
        return out;
    }

    fs::path home, work;
    std::optional<std::string> oldHome;
    platform::testing::ScopedSetting authorized{"device.contacts_authorization", "authorized"};
};

TEST(NDContactVolumes, VolumeCounts) {
    struct Case {
        std::int64_t persons, volumes, avatars;
    } cases[] = {{0, 1, 1}, {1, 1, 2}, {500, 1, 2}, {501, 2, 3}, {1000, 2, 3}, {1001, 3, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(PBToFilesAction::calculateVolumeCount(c.persons), c.volumes) << c.persons;
        EXPECT_EQ(PBToFilesAction::calculateAvatarVolumeCountAvatar(c.persons, true), c.avatars) << c.persons;
        EXPECT_EQ(PBToFilesAction::calculateAvatarVolumeCountAvatar(c.persons, false), 0);
    }
}

TEST_F(NDContactBackupTest, RefusalsNameTheMissingFileOrTheRange) {
    platform::Error error;
    EXPECT_EQ(manager->pbToFilesAndError(nullptr, &error), 0u);
    EXPECT_EQ(error.code, 8);
    auto list = make<PBFilesListInput>();
    list->localPath = "/nowhere";
    list->startIndex = list->endIndex = 3;
    EXPECT_EQ(manager->pbFilesListAndError(list, &error), 0u);
    EXPECT_EQ(error.code, 6);
    auto remove = make<PBFileDeleteInput>();
    remove->localPath = "/nowhere";
    EXPECT_EQ(manager->pbFileDeleteActionAndError(remove, &error), 0u);
    EXPECT_EQ(error.code, 8);
    auto up = make<PBFileUploadInput>();
    up->oper = -1;
    EXPECT_EQ(manager->uploadAddressBackupFilesToServerWithReqAndError(up, &error), 0u);
    EXPECT_EQ(error.code, 6);
    EXPECT_EQ(manager->pauseBackUpTaskError(12345, nullptr), 4294967295u);
    // No person: nothing to back up.
    auto input = make<PBToFilesInput>();
    input->localPath = work.string();
    auto done = finished(manager->pbToFilesAndError(input, nullptr));
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(operationOf(done[0])->resultCode, "-1");
}

TEST_F(NDContactBackupTest, FiveHundredAndOnePersonsMakeTwoVolumes) {
    addPeople(501);
    auto out = backUp(false);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->bakFilesNameArr.size(), 2u);
    EXPECT_NE(out->bakFilesNameArr[0].find("_0001.bak"), std::string::npos);
    EXPECT_NE(out->bakFilesNameArr[1].find("_0002.bak"), std::string::npos);
    EXPECT_TRUE(out->zipFilesNameArr.empty());
    auto index = NDUtils::parseVcardConfigXML(*Files::readText(work / *out->indexFileName));
    EXPECT_EQ(index["totalcount"], "501");
    EXPECT_EQ(index["platform"], "iPhone");
    // Only the enciphered volumes and the index stay.
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(work)) {
        ++files;
        auto name = entry.path().filename().string();
        EXPECT_TRUE(name.ends_with(".bak") || name.ends_with(".xml")) << name;
    }
    EXPECT_EQ(files, 3u);
}

TEST_F(NDContactBackupTest, ABackupWithAvatarsRestoresNamesPhonesMailsAddressesAndImages) {
    addPeople(3, 2000);
    auto out = backUp(true);
    ASSERT_TRUE(out);
    ASSERT_EQ(out->zipFilesNameArr.size(), 1u);
    EXPECT_NE(out->zipFilesNameArr[0].find("_0002.zip"), std::string::npos);
    // Into an empty address book.
    auto b = book();
    for (const auto& p : b->copyArrayOfAllPeople()) b->removeRecord(p);
    ASSERT_TRUE(b->save());
    auto done = restore(*out->indexFileName, true);
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(operationOf(done.back())->resultCode, "0");
    auto handle = book();
    auto people = handle->copyArrayOfAllPeople();
    ASSERT_EQ(people.size(), 3u);
    std::set<std::string> names;
    for (const auto& p : people) {
        names.insert(p->copyString(kABPersonFirstNameProperty).value_or(""));
        EXPECT_EQ(p->copyString(kABPersonLastNameProperty), "Family");
        auto phones = p->copyMultiValue(kABPersonPhoneProperty);
        ASSERT_TRUE(phones && phones->getCount() == 1);
        EXPECT_EQ(phones->copyLabelAtIndex(0), std::string(kABPersonPhoneMobileLabel));
        EXPECT_EQ(std::get<std::string>(*phones->copyValueAtIndex(0)).rfind("+86138", 0), 0u);
        auto mails = p->copyMultiValue(kABPersonEmailProperty);
        ASSERT_TRUE(mails && mails->getCount() == 1);
        auto addresses = p->copyMultiValue(kABPersonAddressProperty);
        ASSERT_TRUE(addresses && addresses->getCount() == 1);
        EXPECT_EQ(std::get<Value>(*addresses->copyValueAtIndex(0))[kABPersonAddressCityKey], "Kestal");
        auto image = p->copyImageData();
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), 2000u);
    }
    EXPECT_EQ(names, (std::set<std::string>{"Given0", "Given1", "Given2"}));
    EXPECT_FALSE(fs::exists(work));
}

TEST_F(NDContactBackupTest, RestoreSavesInTensAndRemovesTheFormerContacts) {
    addPeople(25);
    auto out = backUp(false);
    ASSERT_TRUE(out);
    // Two of the backed-up persons are gone before the restore: 23 former contacts.
    auto b = book();
    auto people = b->copyArrayOfAllPeople();
    b->removeRecord(people[0]);
    b->removeRecord(people[1]);
    ASSERT_TRUE(b->save());
    std::atomic<int> saves{0};
    ABAddressBook::setSaveFailure([&] {
        ++saves;
        return false;
    });
    auto done = restore(*out->indexFileName, false);
    ABAddressBook::setSaveFailure(nullptr);
    EXPECT_EQ(saves, 6);  // after 10, 20 and 25 added; after 10, 20 and 23 removed
    ASSERT_GE(done.size(), 2u);
    auto last = done.back();
    EXPECT_EQ(operationOf(last)->resultCode, "0");
    auto final = responseOf<PBFileRestoreOutput>(last);
    ASSERT_TRUE(final);
    EXPECT_EQ(final->resultCode, "0");
    EXPECT_EQ(final->finishCount + final->totalCount + final->finishDelCount + final->totalDelCount, 0);
    auto removal = responseOf<PBFileRestoreOutput>(done[done.size() - 2]);
    ASSERT_TRUE(removal);
    EXPECT_EQ(removal->finishDelCount, 23);
    EXPECT_EQ(removal->totalDelCount, 23);
    EXPECT_EQ(book()->getPersonCount(), 25);
    EXPECT_FALSE(fs::exists(work));
}

TEST_F(NDContactBackupTest, AnUnreadableVolumeKeepsTheFormerContactsAndTheFolder) {
    addPeople(3);
    auto out = backUp(false);
    ASSERT_TRUE(out);
    auto volume = work / out->bakFilesNameArr[0];
    auto bytes = *Files::read(volume);
    bytes.pop_back();
    ASSERT_TRUE(Files::writeAtomically(volume, bytes));
    NDTraceTail trace;
    auto done = restore(*out->indexFileName, false);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(operationOf(done[0])->resultCode, "-1");
    EXPECT_EQ(responseOf<PBFileRestoreOutput>(done[0])->resultCode, "-1");
    EXPECT_TRUE(trace.contains("File Restore fail****"));
    EXPECT_EQ(book()->getPersonCount(), 3);
    EXPECT_TRUE(fs::exists(volume));
}

TEST_F(NDContactBackupTest, ValidationChecksSizesOrArchives) {
    addPeople(2);
    auto out = backUp(false);
    ASSERT_TRUE(out);
    auto indexPath = work / *out->indexFileName;
    auto validate = [&](bool full) {
        auto input = make<PBFileValidateInput>();
        input->localPath = work.string();
        input->indexFileName = *out->indexFileName;
        input->fullCheck = full;
        return finished(manager->PBFileValidateAndError(input, nullptr));
    };
    auto done = validate(false);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(responseOf<PBFileValidateOutput>(done[0])->resultCode, "0");
    EXPECT_EQ(operationOf(done[1])->resultCode, "0");
    // The index promises one byte more than the volume holds.
    auto text = *Files::readText(indexPath);
    auto size = std::to_string(fs::file_size(work / out->bakFilesNameArr[0]));
    auto at = text.find("size=\"" + size + "\"");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, size.size() + 7, "size=\"" + std::to_string(std::stoll(size) + 1) + "\"");
    ASSERT_TRUE(Files::writeAtomically(indexPath, std::string_view(text)));
    done = validate(false);
    ASSERT_EQ(done.size(), 2u);
    auto failed = responseOf<PBFileValidateOutput>(done[0]);
    EXPECT_EQ(failed->resultCode, "20121221");
    EXPECT_EQ(failed->fileName, out->bakFilesNameArr[0]);
    EXPECT_EQ(operationOf(done[1])->resultCode, "-1");
    done = validate(true);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_EQ(operationOf(done[1])->resultCode, "0");
}

TEST_F(NDContactBackupTest, UploadListDownloadAndDeleteThroughTheBackupFolder) {
    addPeople(3, 1000);
    auto out = backUp(true);
    ASSERT_TRUE(out);
    auto index = *out->indexFileName;
    auto done = finished(upload(index, 1));
    ASSERT_FALSE(done.empty());
    EXPECT_TRUE(operationOf(done.back())->isSuccess);
    auto names = cloudNames();
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names.back(), index);  // the index goes last
    auto progress = responseOf<PBFileUploadOutput>(done.back());
    EXPECT_EQ(progress->finishFilesCount, 3);
    EXPECT_EQ(progress->totalFilesCount, 3);

    // All there already: one callback, no transfer.
    auto before = requestsOf("pcUploadFileRequest");
    done = finished(upload(index, 0));
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(responseOf<PBFileUploadOutput>(done[0])->resultCode, "20121221");
    EXPECT_EQ(requestsOf("pcUploadFileRequest"), before);

    // The backup list fetches the index files into another folder.
    auto listing = home / "list";
    fs::create_directories(listing);
    auto query = make<PBFilesListInput>();
    query->localPath = listing.string();
    query->startIndex = 1;
    query->endIndex = 200;
    done = finished(manager->pbFilesListAndError(query, nullptr));
    ASSERT_FALSE(done.empty());
    auto list = responseOf<PBFilesListOutput>(done.back());
    ASSERT_TRUE(list && list->lastBackUpInfo);
    EXPECT_EQ(list->lastBackUpInfo->contentName, index);
    EXPECT_EQ(list->finishFileCount, 1);
    EXPECT_TRUE(fs::exists(listing / index));

    // A download into an empty folder fetches the index first, then what it lists.
    auto target = home / "download";
    fs::create_directories(target);
    auto download = make<PBFileDownloadInput>();
    download->localPath = target.string();
    download->indexFileName = index;
    done = finished(manager->downloadAddressBackupFilesFromServerWithReqAndError(download, nullptr));
    std::vector<std::pair<std::int64_t, std::int64_t>> counts;
    for (const auto& d : done)
        if (auto o = responseOf<PBFileDownloadOutput>(d); o && operationOf(d)->resultCode == "0" && o->finishFilesCount > 0)
            if (counts.empty() || counts.back() != std::make_pair(o->finishFilesCount, o->totalFilesCount))
                counts.emplace_back(o->finishFilesCount, o->totalFilesCount);
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.front(), std::make_pair(std::int64_t{1}, std::int64_t{3}));
    EXPECT_EQ(counts.back(), std::make_pair(std::int64_t{3}, std::int64_t{3}));
    EXPECT_TRUE(operationOf(done.back())->isSuccess);
    for (const auto& name : names) EXPECT_TRUE(fs::exists(target / name)) << name;

    // Deleting the backup empties the folder and removes the local copies.
    auto remove = make<PBFileDeleteInput>();
    remove->localPath = work.string();
    remove->indexFileNameArr = {index};
    done = finished(manager->pbFileDeleteActionAndError(remove, nullptr));
    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(operationOf(done[0])->isSuccess);
    EXPECT_EQ(responseOf<PBFileDeleteOutput>(done[0])->finishFilesCount, 3);
    EXPECT_TRUE(cloudNames().empty());
    EXPECT_FALSE(fs::exists(work / index));
}

TEST_F(NDContactBackupTest, NothingInTheCloud) {
    // A query of a folder without index files.
    service->disk().addStoredContent(sandbox::CloudDiskModel::kContactsBackupCatalog, "F-only", "x_1_0001.bak", 16);
    auto query = make<PBFilesListInput>();
    query->localPath = work.string();
    query->startIndex = -1;
    query->endIndex = 0;
    auto done = finished(manager->pbFilesListAndError(query, nullptr));
    ASSERT_EQ(done.size(), 1u);
    EXPECT_FALSE(operationOf(done[0])->isSuccess);
    EXPECT_EQ(responseOf<PBFilesListOutput>(done[0])->totalFileCount, 0);

    // A download whose files the cloud does not hold.
    ASSERT_TRUE(Files::writeAtomically(work / "pabdatabackup_20260101000000.xml",
                                       std::string_view("<packages><package type=\"contacts\" size=\"16\" "
                                                        "name=\"pabdatabackup_20260101000000_0001.bak\" count=\"1\"/>"
                                                        "</packages>")));
    auto download = make<PBFileDownloadInput>();
    download->localPath = work.string();
    download->indexFileName = "pabdatabackup_20260101000000.xml";
    auto before = requestsOf("downloadRequest");
    done = finished(manager->downloadAddressBackupFilesFromServerWithReqAndError(download, nullptr));
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(responseOf<PBFileDownloadOutput>(done[0])->resultCode, "20121221");
    EXPECT_EQ(requestsOf("downloadRequest"), before);
}

TEST_F(NDContactBackupTest, BrokenRemainsGoInBatchesOf200) {
    for (int i = 0; i < 450; ++i)
        service->disk().addStoredContent(sandbox::CloudDiskModel::kContactsBackupCatalog, "F-" + std::to_string(i),
                                         "old_" + std::to_string(i) + ".bak", 16);
    ASSERT_TRUE(Files::writeAtomically(work / "pabdatabackup_20260101000000.xml", std::string_view("<packages/>")));
    auto remove = make<PBFileDeleteInput>();
    remove->localPath = work.string();
    remove->indexFileNameArr = {"pabdatabackup_20260101000000.xml", "missing.xml"};
    remove->isDelBroken = true;
    auto done = finished(manager->pbFileDeleteActionAndError(remove, nullptr));
    ASSERT_EQ(done.size(), 4u);
    auto local = responseOf<PBFileDeleteOutput>(done[0]);
    EXPECT_TRUE(local->isLocalOutput);
    EXPECT_EQ(local->notExistFilesArr, (std::vector<std::string>{"missing.xml"}));
    std::vector<std::int64_t> finishedCounts;
    for (std::size_t i = 1; i < done.size(); ++i)
        finishedCounts.push_back(responseOf<PBFileDeleteOutput>(done[i])->finishFilesCount);
    EXPECT_EQ(finishedCounts, (std::vector<std::int64_t>{200, 400, 450}));
    EXPECT_TRUE(cloudNames().empty());
}

class NDContactTransferTest : public NDContactBackupTest {
protected:
    // A backup of four volumes of its own bytes and its index: five files.
    std::string fiveFiles() {
        const std::string stamp = "20260101000000";
        std::string packages;
        for (int i = 1; i <= 4; ++i) {
            auto name = "pabdatabackup_" + stamp + "_000" + std::to_string(i) + ".bak";
            std::string bytes(64 + i, static_cast<char>('a' + i));
            EXPECT_TRUE(Files::writeAtomically(work / name, std::string_view(bytes)));
            packages += "<package type=\"contacts\" size=\"" + std::to_string(bytes.size()) + "\" name=\"" + name +
                        "\" count=\"1\"/>";
        }
        auto index = "pabdatabackup_" + stamp + ".xml";
        EXPECT_TRUE(Files::writeAtomically(work / index, std::string_view("<packages>" + packages + "</packages>")));
        return index;
    }
    bool sawCode(const std::string& code) {
        std::lock_guard l(lock);
        for (const auto& d : received)
            if (operationOf(d) && operationOf(d)->resultCode == code) return true;
        return false;
    }
};

TEST_F(NDContactTransferTest, AFailedFilePausesAndAResumeSendsItAgain) {
    auto index = fiveFiles();
    using Failure = sandbox::TransferService::Failure;
    service->transfer().failNextRange(Failure::pass());
    service->transfer().failNextRange(Failure::pass());
    service->transfer().failNextRange(Failure::httpStatus(404, "4040404"));
    auto sequence = upload(index, 1);
    ASSERT_TRUE(fxtest::waitFor([&] { return sawCode("4040404"); }));
    EXPECT_TRUE(manager->isOperationStillRunning(sequence)) << "a failed file pauses the upload";
    EXPECT_EQ(cloudNames().size(), 2u);
    auto syncs = requestsOf("syncUploadTaskInfo");
    manager->resumeTaskError(sequence, nullptr);
    auto done = finished(sequence);
    ASSERT_FALSE(done.empty());
    EXPECT_TRUE(operationOf(done.back())->isSuccess);
    EXPECT_GT(requestsOf("syncUploadTaskInfo"), syncs) << "the third file resumes its recorded task";
    auto names = cloudNames();
    ASSERT_EQ(names.size(), 5u);
    EXPECT_EQ(names.back(), index);
    // Each stored file's cache row comes from a refresh started after its
    // upload, on a queue of its own: waited for here, so that it lands in this
    // test's database and not in the one a later test opens.
    EXPECT_TRUE(fxtest::waitFor([&] {
        std::size_t cached = 0;
        for (const auto& row : rows("SELECT contentName FROM OrlentaSdkFileCache"))
            cached += std::find(names.begin(), names.end(), row["contentName"].get<std::string>()) != names.end();
        return cached == names.size();
    })) << platform::Value(rows("SELECT contentName FROM OrlentaSdkFileCache")).dump();
}

TEST_F(NDContactTransferTest, ACancelAfterAFileReachedTheServerDeletesThatBackup) {
    auto index = fiveFiles();
    using Failure = sandbox::TransferService::Failure;
    service->transfer().failNextRange(Failure::pass());
    service->transfer().failNextRange(Failure::silence());
    auto sequence = upload(index, 1);
    // The first file is done once its report came.
    ASSERT_TRUE(fxtest::waitFor([&] {
        std::lock_guard l(lock);
        for (const auto& d : received)
            if (auto o = responseOf<PBFileUploadOutput>(d); o && o->finishFilesCount == 1) return true;
        return false;
    }));
    EXPECT_EQ(cloudNames().size(), 1u);
    manager->cancelBackUpTaskError(sequence, nullptr);
    ASSERT_TRUE(fxtest::waitFor([&] { return !fs::exists(work / index); }));
    EXPECT_TRUE(fxtest::waitFor([&] { return cloudNames().empty(); }));
}

}  // namespace
