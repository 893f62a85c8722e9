#include "FXSchedule/X/IFAccessor/FXAccessorEngineSupport.h"

#include <filesystem>
#include <fstream>

#include "FXCore/X/Foundation/FXUtils.h"
#include "FXCore/X/HttpEngine/FXHTTPResponse.h"
#include "FXSchedule/X/Common/FXScheduleDefines.h"
#include "FXSchedule/X/IFAccessor/FXHttpFormDataEntity.h"
#include "platform/foundation/Files.h"

namespace {

// `length` bytes of the file from `offset` on (fewer at its end; none when it cannot be read).
platform::Bytes readRange(const std::string& path, std::uint64_t offset, std::uint64_t length) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in) return {};
    platform::Bytes bytes(static_cast<std::size_t>(length));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::string textOf(const platform::Value& entry, const char* key) {
    return entry.contains(key) && entry[key].is_string() ? entry[key].get<std::string>() : std::string();
}

void addFormParts(const FXAccessorFormFields& form, FXFormRequest& engine, std::vector<std::string>& temporaryFiles) {
    engine.setPostFormat(form.postFormat());
    if (!form.formData()) return;
    for (const auto& file : form.formData()->fileData()) {
        std::string path;
        if (file.contains("data") && file["data"].is_binary()) {
            // The engine uploads file parts from disk.
            path = (platform::Files::tmpDir() / ("fx-form-" + FXUtils::createUUID())).string();
            platform::Files::writeAtomically(
                path, platform::Bytes(file["data"].get_binary().begin(), file["data"].get_binary().end()));
            temporaryFiles.push_back(path);
        } else {
            path = textOf(file, "data");
        }
        if (!file.contains("fileName") && !file.contains("contentType"))
            engine.addFileForKey(path, textOf(file, "key"));
        else
            engine.addFileWithFileNameAndContentTypeForKey(path, textOf(file, "fileName"), textOf(file, "contentType"),
                                                           textOf(file, "key"));
    }
    for (const auto& field : form.formData()->postData())
        engine.addPostValueForKey(textOf(field, "value"), textOf(field, "key"));
}

}  // namespace

std::string FXAccessorEncodingName(std::uint64_t encoding) {
    if (encoding == FXUTF8StringEncoding) return "utf8";
    if (encoding == kFXGB18030StringEncoding) return "gb2312";
    return "unknown";
}

std::optional<std::uint64_t> FXAccessorEncodingForName(const std::string& name) {
    if (name == "utf8") return FXUTF8StringEncoding;
    if (name == "gb2312") return kFXGB18030StringEncoding;
    FXTRACE_FW(1, "NOT support url encoding[%@]", name);
    return std::nullopt;
}

FXEngineRequest FXEngineRequestFromRecord(FXHttpAccessorRecordBase& record, const std::string& fullPath,
                                          const std::string& path, const std::shared_ptr<FXHTTPClient>& client,
                                          const std::shared_ptr<FXHTTPRequestDelegate>& delegate) {
    const char* methodName = FXHttpMethodName(record.method());
    if (!methodName)
        FXRaiseMisuse(FXFormat("unknown HTTP method index[%d] in request[%@]", record.method(), record.description()));

    FXEngineRequest built;
    auto* download = dynamic_cast<FXAccessorDownloadFields*>(&record);
    auto* upload = dynamic_cast<FXAccessorUploadFields*>(&record);
    auto* form = dynamic_cast<FXAccessorFormFields*>(&record);
    if (download) {
        auto engine = FXDownloadRequest::init();
        engine->setSavePath(download->destinationFilePath());
        built.request = engine;
        built.isDownload = true;
    } else if (upload) {
        built.request = FXUploadRequest::init();
    } else if (form) {
        auto engine = FXFormRequest::init();
        addFormParts(*form, *engine, built.temporaryFiles);
        built.request = engine;
    } else {
        built.request = FXHTTPRequest::init();
    }

    auto& engine = *built.request;
    engine.setClient(client);
    engine.setFullPath(fullPath);
    engine.setPath(path);
    engine.setShouldContinueWhenAppEntersBackground(record.shouldContinueWhenAppEntersBackground());
    engine.setShouldCompressRequestBody(record.shouldCompressRequestBody());
    engine.setIsAllowCompressResponse(record.isAllowCompressResponse());
    engine.setShouldUrlEncode(record.shouldUrlEncode());
    engine.setTimeOutSeconds(record.timeout());
    engine.setRequestMethod(methodName);
    for (const auto& [name, value] : record.header()) engine.setValueForHTTPHeaderField(value, name);
    if (record.bodyString())
        engine.setPostData(platform::Bytes(record.bodyString()->begin(), record.bodyString()->end()));
    else if (record.bodyData())
        engine.setPostData(*record.bodyData());
    engine.setDelegate(delegate);

    if (upload) {
        auto& uploading = static_cast<FXUploadRequest&>(engine);
        uploading.setShouldKeepRequestBody(false);
        if (!record.bodyData()) {
            uploading.setFile(upload->localFilePath());
            uploading.setRange(upload->offset());
            // With a batch size exactly that batch is read now and sent as the whole body.
            if (!upload->localFilePath().empty() && upload->uploadBatchSize() != 0) {
                auto batch = readRange(upload->localFilePath(), upload->offset(), upload->uploadBatchSize());
                if (!batch.empty()) {
                    uploading.setPostData(std::move(batch));
                    uploading.setRange(0);
                }
            }
        } else {
            uploading.setRange(0);
        }
        record.setBodyData(std::nullopt);
    }
    return built;
}

FXHeaderMap FXHeaderMapFromHttpHeaders(const platform::HttpHeaders& headers) {
    FXHeaderMap map;
    for (const auto& [name, value] : headers) map.emplace(name, value);
    return map;
}

void FXRemoveTemporaryFiles(const std::vector<std::string>& paths) {
    std::error_code ec;
    for (const auto& path : paths) std::filesystem::remove(path, ec);
}
