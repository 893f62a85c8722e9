#include "sandbox/WebPages.h"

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

}  // namespace

std::optional<std::string> webPage(std::string_view standIn, const std::string& path) {
    const auto text = readFixture(fixturesFolder("web") / (std::string(standIn) + ".json"));
    if (!text) return std::nullopt;
    const auto pages = platform::Value::parse(*text, nullptr, false);
    if (!pages.is_object()) return std::nullopt;
    const auto* page = pageEntry(pages, path);
    if (!page || !page->is_object()) return std::nullopt;
    const std::string title = page->value("title", "");
    std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + escapedMarkup(title) +
                       "</title></head>\n<body><h1>" + escapedMarkup(title) + "</h1>\n";
    if (auto it = page->find("text"); it != page->end() && it->is_array())
        for (const auto& paragraph : *it)
            if (paragraph.is_string()) html += "<p>" + escapedMarkup(paragraph.get<std::string>()) + "</p>\n";
    return html + "</body></html>\n";
}

void serveWebPage(std::string_view standIn, const httplib::Request& request, httplib::Response& response) {
    if (auto html = webPage(standIn, request.path)) {
        response.status = 200;
        response.set_content(*html, "text/html; charset=utf-8");
        return;
    }
    response.status = 404;
    response.set_content("<html><body><h1>404</h1><p>no page " + escapedMarkup(request.path) + "</p></body></html>",
                         "text/html; charset=utf-8");
}

}  // namespace sandbox
