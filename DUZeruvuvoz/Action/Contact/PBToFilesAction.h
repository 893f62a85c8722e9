#pragma once
// Turns the whole address book into the local files of one contacts backup:
// enciphered, zipped vCard volumes of up to 500 contacts, optional avatar
// archives of about 2 MiB and the index file naming them all.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class PBToFilesAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(PBToFilesAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;

    static std::int64_t calculateVolumeCount(std::int64_t persons);
    static std::int64_t calculateAvatarVolumeCountAvatar(std::int64_t persons, bool avatar);
    // Zips the listed files of the folder (removing each once added); the zip's path and name.
    static void generateAvatarZIPFileWithArrAndAvatarVolumeAndFoldPath(const std::vector<std::string>& avatars,
                                                                        std::int64_t volume, const std::string& folder,
                                                                        std::string* outPath, std::string* outName);
    // Writes, zips and enciphers one contacts volume; the ".bak" file's path and name.
    static void generateBAKFileWithVolumeCntAndSectionCntAndVcardInfoAndFoldPath(std::int64_t volume,
                                                                                  std::int64_t contacts,
                                                                                  const std::string& vcards,
                                                                                  const std::string& folder,
                                                                                  std::string* outPath,
                                                                                  std::string* outName);

protected:
    PBToFilesAction() = default;
};
