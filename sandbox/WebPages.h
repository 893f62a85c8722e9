#pragma once
// The operator's web pages that the application opens in its web container
// (statements, merchant pages, help and activity pages). A stand-in that
// stands for a web server serves them from its fixture "web/<stand-in>.json":
//
//   {"/app/ios_statement.html": {"title": "特别声明", "text": ["paragraph", ...]},
//    "/mall/jump/*": {...}}
//
// keyed by path; a key ending in "*" takes every path that begins with the
// rest. A page is HTML with the title as its heading, under the operator's
// banner and style sheet; an entry {"file": "name"} is instead the file
// web/pages/name as the operator wrote it (a page, or the JSON a page's
// script asks for). What pages share (style sheet, pictures) is served
// from web/static/ under "/static/".
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <httplib.h>

namespace sandbox {

// The page at `path` (no query), or nullopt when the fixture has none.
std::optional<std::string> webPage(std::string_view standIn, const std::string& path);

// The page web/pages/`file` with each "{{field:NAME}}" of `values` replaced by
// its value as markup text: a page the server writes for one request.
std::optional<std::string> filledWebPage(const std::string& file, const std::map<std::string, std::string>& values);

// A page as the fixture's {"title", "text"} entries are written: the banner,
// the style sheet, the title as heading, a paragraph for each text, and
// `more` (markup) after them.
std::string operatorPage(const std::string& title, const std::vector<std::string>& paragraphs,
                         const std::string& more = "");

// The fields of a form a page posted (application/x-www-form-urlencoded); a
// field it did not send reads as empty.
std::map<std::string, std::string> postedForm(const httplib::Request& request);

// Answers `request` with its page, or 404 naming the path.
void serveWebPage(std::string_view standIn, const httplib::Request& request, httplib::Response& response);

}  // namespace sandbox
