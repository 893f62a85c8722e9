#include "SyncLibary/CVGzipUtility.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include "SyncLibary/CVSyncLog.h"
#include "platform/net/HttpClient.h"

namespace {

const char* initialisationText(int result) {
    switch (result) {
        case Z_STREAM_ERROR: return "Invalid parameter passed in to function.";
        case Z_MEM_ERROR: return "Insufficient memory.";
        case Z_VERSION_ERROR: return "The version of zlib.h and the version of the library linked do not match.";
        default: return "Unknown error code.";
    }
}

const char* compressionText(int result) {
    switch (result) {
        case Z_ERRNO: return "Error occured while reading file.";
        case Z_STREAM_ERROR: return "The stream state was inconsistent (e.g., next_in or next_out was NULL).";
        case Z_DATA_ERROR: return "The deflate data was invalid or incomplete.";
        case Z_MEM_ERROR: return "Memory could not be allocated for processing.";
        case Z_BUF_ERROR: return "Ran out of output buffer for writing compressed bytes.";
        case Z_VERSION_ERROR: return "The version of zlib.h and the version of the library linked do not match.";
        default: return "Unknown error code.";
    }
}

}  // namespace

std::optional<platform::Bytes> CVGzipUtility::cv_gzipData(const platform::Bytes& data) {
    static constexpr const char* kFunction = "+[CVGzipUtility cv_gzipData:]";
    if (data.empty()) {
        CV_SYNC_LOG("{}: Error: Can't compress an empty or null NSData object.", kFunction);
        return std::nullopt;
    }
    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    int result = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    if (result != Z_OK) {
        CV_SYNC_LOG("{}: deflateInit2() Error: \"{}\" Message: \"{}\"", kFunction, initialisationText(result),
                    stream.msg ? stream.msg : "");
        return std::nullopt;
    }
    platform::Bytes out(static_cast<std::size_t>(static_cast<double>(data.size()) * 1.01 + 12));
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    while ((result = deflate(&stream, Z_FINISH)) == Z_OK) {
    }
    if (result != Z_STREAM_END) {
        CV_SYNC_LOG("{}: zlib error while attempting compression: \"{}\" Message: \"{}\"", kFunction,
                    compressionText(result), stream.msg ? stream.msg : "");
        deflateEnd(&stream);
        return std::nullopt;
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::optional<platform::Bytes> CVGzipUtility::cv_ungzipData(const platform::Bytes& data) {
    if (data.empty()) return data;
    // A reply inflates to at most the bound of a reply read into memory: a
    // few kilobytes can say gigabytes.
    const std::uint64_t bound = platform::HttpClient::replyBound(platform::HttpReplyKind::Other);
    const std::size_t room = bound ? static_cast<std::size_t>(std::min<std::uint64_t>(bound, SIZE_MAX - 1)) + 1 : SIZE_MAX;
    const std::size_t step = data.size() / 2;
    platform::Bytes out(std::min(data.size() + step, room));
    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    if (inflateInit2(&stream, 47) != Z_OK) return std::nullopt;
    int result = Z_OK;
    do {
        if (stream.total_out >= out.size()) {
            if (out.size() >= room) {
                CV_SYNC_LOG("+[CVGzipUtility cv_ungzipData:]: the reply inflates to more than {} bytes", bound);
                inflateEnd(&stream);
                return std::nullopt;
            }
            out.resize(std::min(out.size() + step, room));
        }
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        result = inflate(&stream, Z_SYNC_FLUSH);
    } while (result == Z_OK);
    if (result != Z_STREAM_END) {
        inflateEnd(&stream);
        return std::nullopt;
    }
    out.resize(stream.total_out);
    inflateEnd(&stream);
    return out;
}
