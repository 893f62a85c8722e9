#pragma once
// A plain web server for the HTTP engine's tests. Its routes:
//
//   GET  /status/<code>[?body=TEXT]      that status (200, 404, 490, 500, ...), body "status <code>" or TEXT
//   GET  /redirect?to=PATH[&status=302]  a redirect to PATH
//   GET  /files/<name>?size=N            N bytes of payload(N, name) (default 65536) with an ETag and
//                                        Accept-Ranges; a single "Range: bytes=a-b" gives 206 with
//                                        Content-Range (If-Range honoured), an unsatisfiable one 416.
//        &disposition=1 | VALUE          Content-Disposition "attachment; filename=<name>" or VALUE as given
//        &gzip=1                         the whole body gzip-compressed (Content-Encoding: gzip)
//        &chunk=C&pause=MS               trickled: C bytes, then MS milliseconds, and so on
//        &cut=K                          announces the full length but hangs up after K bytes
//   POST /form                           echoes a urlencoded or multipart form as JSON:
//                                        {"contentType", "fields": {name: value}, "files": [{"name",
//                                        "fileName", "contentType", "size", "content"}]}
//   *    /echo                           echoes {"method", "path", "query", "headers", "body"} as JSON
//   GET  /cookies/set?NAME=VALUE...      Set-Cookie for each pair; /cookies echoes the Cookie header
#include <string>
#include <string_view>

#include "sandbox/StandInServer.h"

namespace sandbox {

class GenericHttpStandIn : public StandInServer {
public:
    ~GenericHttpStandIn() override { stop(); }
    GenericHttpStandIn();
    explicit GenericHttpStandIn(Options options);

    // The bytes /files/<name>?size=N serves.
    static std::string payload(std::size_t size, std::string_view name);
    // The ETag of /files/<name>?size=N.
    static std::string etag(std::size_t size, std::string_view name);
    static std::string gzip(std::string_view data);

private:
    void install();
    void serveFile(const httplib::Request& request, httplib::Response& response);
    void echoForm(const httplib::Request& request, httplib::Response& response);
};

}  // namespace sandbox
