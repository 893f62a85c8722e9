#include "sandbox/generic/GenericHttpStandIn.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <zlib.h>

#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "sandbox/ByteRange.h"
#include "sandbox/StandInRegistry.h"

namespace sandbox {
namespace {

std::uint32_t nameSeed(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

std::size_t sizeParam(const httplib::Request& request, const char* key, std::size_t fallback) {
    if (!request.has_param(key)) return fallback;
    try {
        return static_cast<std::size_t>(std::stoull(request.get_param_value(key)));
    } catch (const std::exception&) {
        return fallback;
    }
}

}  // namespace

GenericHttpStandIn::GenericHttpStandIn() : GenericHttpStandIn(Options{}) {}

GenericHttpStandIn::GenericHttpStandIn(Options options) : StandInServer(std::move(options)) { install(); }

std::string GenericHttpStandIn::payload(std::size_t size, std::string_view name) {
    std::string out(size, '\0');
    std::uint32_t x = nameSeed(name) | 1u;
    for (std::size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        out[i] = static_cast<char>(x & 0xff);
    }
    return out;
}

std::string GenericHttpStandIn::etag(std::size_t size, std::string_view name) {
    return fmt::format("\"{:08x}-{:x}\"", nameSeed(name), size);
}

std::string GenericHttpStandIn::gzip(std::string_view data) {
    z_stream z{};
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string out(deflateBound(&z, data.size()) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

void GenericHttpStandIn::install() {
    route("GET", "/status/*", [](const httplib::Request& req, httplib::Response& res) {
        std::string code = req.path.substr(std::string("/status/").size());
        int status = 0;
        try {
            status = std::stoi(code);
        } catch (const std::exception&) {
        }
        if (status < 100 || status > 999) {
            res.status = 400;
            res.set_content("not a status: " + code, "text/plain");
            return;
        }
        res.status = status;
        if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)
            res.set_header("Location", "/status/200");
        // 1xx, 204 and 304 replies carry no body: one would be read as the
        // start of the next reply on a kept-alive connection.
        if (status < 200 || status == 204 || status == 304) return;
        res.set_content(req.has_param("body") ? req.get_param_value("body") : "status " + code, "text/plain");
    });
    route("GET", "/redirect", [](const httplib::Request& req, httplib::Response& res) {
        int status = req.has_param("status") ? std::atoi(req.get_param_value("status").c_str()) : 302;
        res.status = status >= 300 && status < 400 ? status : 302;
        res.set_header("Location", req.has_param("to") ? req.get_param_value("to") : "/status/200");
        res.set_content("redirect", "text/plain");
    });
    route("GET", "/files/*", [this](const httplib::Request& req, httplib::Response& res) { serveFile(req, res); });
    route("POST", "/form", [this](const httplib::Request& req, httplib::Response& res) { echoForm(req, res); });
    route("*", "/echo", [](const httplib::Request& req, httplib::Response& res) {
        platform::Value headers = platform::Value::object();
        for (const auto& [name, value] : clientHeaders(req)) headers[name] = value;
        auto q = req.target.find('?');
        platform::Value out = {{"method", req.method},
                               {"path", req.path},
                               {"query", q == std::string::npos ? "" : req.target.substr(q + 1)},
                               {"headers", headers},
                               {"body", req.body}};
        res.set_content(out.dump(), "application/json");
    });
    route("GET", "/cookies/set", [](const httplib::Request& req, httplib::Response& res) {
        for (const auto& [name, value] : req.params) res.headers.emplace("Set-Cookie", name + "=" + value + "; Path=/");
        res.set_content("cookies set", "text/plain");
    });
    route("GET", "/cookies", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.get_header_value("Cookie"), "text/plain");
    });
}

void GenericHttpStandIn::serveFile(const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.path.substr(std::string("/files/").size());
    const std::size_t size = sizeParam(req, "size", 65536);
    const std::string tag = etag(size, name);
    auto data = std::make_shared<std::string>(payload(size, name));

    res.set_header("ETag", tag);
    res.set_header("Accept-Ranges", "bytes");
    if (req.has_param("disposition")) {
        std::string d = req.get_param_value("disposition");
        res.set_header("Content-Disposition", d == "1" ? "attachment; filename=" + name : d);
    }
    if (req.has_param("gzip")) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(gzip(*data), "application/octet-stream");
        return;
    }

    std::size_t first = 0, last = size ? size - 1 : 0;
    bool partial = false;
    std::string range = req.get_header_value("Range");
    std::string ifRange = req.get_header_value("If-Range");
    if (!range.empty() && (ifRange.empty() || ifRange == tag)) {
        auto r = parseByteRange(range, size);
        if (r && r->first > r->last) {
            res.status = 416;
            res.set_header("Content-Range", fmt::format("bytes */{}", size));
            res.set_content("", "text/plain");
            return;
        }
        if (r) {
            first = r->first;
            last = r->last;
            partial = true;
            res.status = 206;
            res.set_header("Content-Range", fmt::format("bytes {}-{}/{}", first, last, size));
        }
    }
    const std::size_t length = size ? last - first + 1 : 0;
    const std::size_t chunk = sizeParam(req, "chunk", 0);
    const auto pauseTime = std::chrono::milliseconds(sizeParam(req, "pause", 0));
    const std::size_t cut = sizeParam(req, "cut", length);

    if (!partial && chunk == 0 && cut >= length) {
        res.set_content(*data, "application/octet-stream");
        return;
    }
    // Written by hand: the slice, trickled or cut short.
    res.set_content_provider(
        length, "application/octet-stream",
        [this, data, first, length, chunk, pauseTime, cut](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset >= cut) return false;  // hang up
            std::size_t n = std::min(length - offset, cut - offset);
            if (chunk) n = std::min(n, chunk);
            if (!sink.write(data->data() + first + offset, n)) return false;
            if (chunk && pauseTime.count() > 0 && offset + n < length && !pause(pauseTime)) return false;
            return true;
        });
}

void GenericHttpStandIn::echoForm(const httplib::Request& req, httplib::Response& res) {
    platform::Value fields = platform::Value::object();
    platform::Value files = platform::Value::array();
    if (req.is_multipart_form_data()) {
        for (const auto& [key, part] : req.files) {
            if (part.filename.empty()) {
                fields[key] = part.content;
            } else {
                files.push_back({{"name", part.name},
                                 {"fileName", part.filename},
                                 {"contentType", part.content_type},
                                 {"size", part.content.size()},
                                 {"content", part.content}});
            }
        }
    } else {
        httplib::Params params;
        httplib::detail::parse_query_text(req.body, params);
        for (const auto& [key, value] : params) fields[key] = value;
    }
    platform::Value out = {{"contentType", req.get_header_value("Content-Type")}, {"fields", fields}, {"files", files}};
    res.set_content(out.dump(), "application/json");
}

namespace {
StandInRegistration registeredGenericHttpStandIn{"generic-http", "sandbox.generic_http_port", {}, [](int port) {
    StandInServer::Options options;
    options.scheme = StandInServer::Scheme::Https;
    options.port = port;
    return std::make_unique<GenericHttpStandIn>(std::move(options));
}};
}  // namespace

}  // namespace sandbox
