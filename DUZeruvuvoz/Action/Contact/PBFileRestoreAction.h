#pragma once
// Replaces the address book's contents with a local contacts backup: every
// contacts volume of the index is deciphered and unzipped first (and the
// avatar archives on request), then the contacts are added in saves of ten,
// and only then are the former contacts removed. When a contacts volume
// cannot be read, the former contacts and the backup folder stay and the
// restore fails.
#include <memory>
#include <string>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

namespace platform {
class ABAddressBook;
}

class PBFileRestoreAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(PBFileRestoreAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    // Deciphers and unzips one volume into the folder; appends its ".vcf" path.
    // False when the volume cannot be deciphered or unzipped.
    static bool handleBakContactsFileWithFileNameWithFoldStrAndOutFileName(const std::string& name,
                                                                           const std::string& folder,
                                                                           std::string* outPath);
    static bool decompressAvatarsFromFileAndFoldPath(const std::string& name, const std::string& folder);
    static void deleteLocalAddressBookWithAddressBook(const std::shared_ptr<platform::ABAddressBook>& book);

protected:
    PBFileRestoreAction() = default;
};
