#include "DUZeruvuvoz/Utils/NDZipArchive.h"

#include <unzip.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/Files.h"

namespace {
struct ZipCloser {
    void operator()(void* z) const { zipClose(static_cast<zipFile>(z), nullptr); }
};
struct UnzipCloser {
    void operator()(void* z) const { unzClose(static_cast<unzFile>(z)); }
};
}  // namespace

bool NDZipArchive::create(const std::string& archive, const std::vector<Entry>& entries) {
    std::unique_ptr<void, ZipCloser> zip(zipOpen64(archive.c_str(), APPEND_STATUS_CREATE));
    if (!zip) return false;
    bool ok = true;
    for (const auto& entry : entries) {
        auto bytes = platform::Files::read(entry.path);
        if (!bytes) {
            ok = false;
            continue;
        }
        zip_fileinfo info{};
        if (zipOpenNewFileInZip(zip.get(), entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                Z_DEFAULT_COMPRESSION) != ZIP_OK) {
            ok = false;
            continue;
        }
        if (!bytes->empty() &&
            zipWriteInFileInZip(zip.get(), bytes->data(), static_cast<unsigned>(bytes->size())) != ZIP_OK)
            ok = false;
        if (zipCloseFileInZip(zip.get()) != ZIP_OK) ok = false;
    }
    return ok;
}

bool NDZipArchive::extract(const std::string& archive, const std::string& folder) {
    std::unique_ptr<void, UnzipCloser> unzip(unzOpen64(archive.c_str()));
    if (!unzip) return false;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    int status = unzGoToFirstFile(unzip.get());
    if (status != UNZ_OK) return status == UNZ_END_OF_LIST_OF_FILE;
    bool ok = true;
    do {
        char name[1024] = {0};
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(unzip.get(), &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            return false;
        auto path = NDUtils::pathOfPlainName(folder, name);
        if (!path) continue;
        if (unzOpenCurrentFile(unzip.get()) != UNZ_OK) return false;
        std::string bytes;
        char buffer[16384];
        int read = 0;
        while ((read = unzReadCurrentFile(unzip.get(), buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(read));
        bool complete = read == 0 && unzCloseCurrentFile(unzip.get()) == UNZ_OK;
        if (!complete || !platform::Files::writeAtomically(*path, std::string_view(bytes))) ok = false;
    } while ((status = unzGoToNextFile(unzip.get())) == UNZ_OK);
    return ok && status == UNZ_END_OF_LIST_OF_FILE;
}
