// The readers of compressed data from outside: a contacts backup's zip
// archive extracted into an empty folder, and a gzip or zlib reply inflated.
#include "DUZeruvuvoz/Utils/NDZipArchive.h"
#include "FuzzSupport.h"
#include "SyncLibary/CVGzipUtility.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CVGzipUtility::cv_ungzipData(platform::Bytes(data, data + size));
    auto archive = pelix_fuzz::storeFile("backup.zip", data, size);
    auto folder = archive.parent_path() / "out";
    std::error_code ec;
    std::filesystem::create_directory(folder, ec);
    NDZipArchive::extract(archive.string(), folder.string());
    // Nothing may land beside the folder it was extracted into.
    for (const auto& entry : std::filesystem::directory_iterator(archive.parent_path(), ec)) {
        pelix_fuzz::require(entry.path() == archive || entry.path() == folder);
    }
    return 0;
}
