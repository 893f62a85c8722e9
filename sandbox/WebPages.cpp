#include "sandbox/WebPages.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"
#include "sandbox/Markup.h"
#include "sandbox/StandInRegistry.h"

namespace sandbox {
namespace {

const platform::Value* pageEntry(const platform::Value& pages, const std::string& path) {
    if (auto it = pages.find(path); it != pages.end()) return &*it;
    const platform::Value* best = nullptr;
    std::size_t longest = 0;
    for (const auto& item : pages.items()) {
        const std::string& key = item.key();
        if (key.empty() || key.back() != '*') continue;
        const std::string_view prefix(key.data(), key.size() - 1);
        if (path.starts_with(prefix) && prefix.size() >= longest) best = &item.value(), longest = prefix.size();
    }
    return best;
}

std::string contentTypeOf(const std::string& name) {
    auto ends = [&](const char* ext) { return name.ends_with(ext); };
    if (ends(".css")) return "text/css; charset=utf-8";
    if (ends(".png")) return "image/png";
    if (ends(".jpg")) return "image/jpeg";
    if (ends(".js")) return "application/javascript; charset=utf-8";
    if (ends(".json")) return "application/json; charset=utf-8";
    return "text/html; charset=utf-8";
}

// A file of web/<folder>/ by its bare name only: a request's path never leaves the folder.
// Pages name the stand-ins' addresses; pictures are bytes as they are.
std::optional<std::string> webFile(const std::string& folder, const std::string& name) {
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.front() == '.') return std::nullopt;
    const auto file = fixturesFolder("web") / folder / name;
    if (folder == "pages") return readFixture(file);
    auto bytes = platform::Files::read(file);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace

std::optional<std::string> webPage(std::string_view standIn, const std::string& path) {
    const auto text = readFixture(fixturesFolder("web") / (std::string(standIn) + ".json"));
    if (!text) return std::nullopt;
    const auto pages = platform::Value::parse(*text, nullptr, false);
    if (!pages.is_object()) return std::nullopt;
    const auto* page = pageEntry(pages, path);
    if (!page || !page->is_object()) return std::nullopt;
    if (page->contains("file")) return webFile("pages", page->value("file", ""));
    std::vector<std::string> paragraphs;
    if (auto it = page->find("text"); it != page->end() && it->is_array())
        for (const auto& paragraph : *it)
            if (paragraph.is_string()) paragraphs.push_back(paragraph.get<std::string>());
    return operatorPage(page->value("title", ""), paragraphs);
}

std::string operatorPage(const std::string& title, const std::vector<std::string>& paragraphs, const std::string& more) {
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + escapedMarkup(title) +
                       "</title><link rel=\"stylesheet\" href=\"/static/operator.css\"></head>\n<body>"
                       "<div class=\"banner\"><img src=\"/static/logo.png\" alt=\"Dovra\"></div>\n<h1>" +
                       escapedMarkup(title) + "</h1>\n";
    for (const auto& paragraph : paragraphs) html += "<p>" + escapedMarkup(paragraph) + "</p>\n";
    return html + more + "</body></html>\n";
}

std::optional<std::string> filledWebPage(const std::string& file, const std::map<std::string, std::string>& values) {
    auto html = webFile("pages", file);
    if (!html) return std::nullopt;
    for (const auto& [name, value] : values) {
        const std::string mark = "{{field:" + name + "}}";
        const std::string text = escapedMarkup(value);
        for (auto at = html->find(mark); at != std::string::npos; at = html->find(mark, at + text.size()))
            html->replace(at, mark.size(), text);
    }
    return html;
}

std::map<std::string, std::string> postedForm(const httplib::Request& request) {
    httplib::Params fields;
    httplib::detail::parse_query_text(request.body, fields);
    return {fields.begin(), fields.end()};
}

void serveWebPage(std::string_view standIn, const httplib::Request& request, httplib::Response& response) {
    if (request.path.starts_with("/static/")) {
        const std::string name = request.path.substr(8);
        if (auto file = webFile("static", name)) {
            response.status = 200;
            response.set_content(*file, contentTypeOf(name));
            return;
        }
    } else if (auto html = webPage(standIn, request.path)) {
        response.status = 200;
        response.set_content(*html, contentTypeOf(request.path));
        return;
    }
    response.status = 404;
    response.set_content("<html><body><h1>404</h1><p>no page " + escapedMarkup(request.path) + "</p></body></html>",
                         "text/html; charset=utf-8");
}

}  // namespace sandbox
