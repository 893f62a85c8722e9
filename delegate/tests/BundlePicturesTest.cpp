// Every picture the code asks the image loader for is in the bundle. The names
// come from the source tree itself: what each call of Image::named is given, and
// of each function that hands its parameter on to it (found by reading the
// functions, not listed here), read back through constants, tables, small
// functions that return a name and the loops that number frames, or taken
// from the table of bill kinds where the code reads a kind's picture; and the
// picture properties of the interface files. Each name is then asked of the
// loader itself, so the lookup (@2x, extensions, bundle folders) is its own.
// A call whose name the reading cannot work out fails too, unless it is one
// of the few that take their name from a server's data and fall back on
// nothing or on a picture the code names elsewhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "messages/billkinds/BillKinds.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"
#include "platform/testing/TestSupport.h"
#include "platform/ui/Image.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) { return platform::Files::readText(path).value_or(""); }

// The position of the quote that ends the string or character that opens at `i`.
std::size_t endOfQuote(const std::string& text, std::size_t i) {
    const char quote = text[i];
    for (++i; i < text.size() && text[i] != quote; ++i)
        if (text[i] == '\\') ++i;
    return i;
}

// The text with its comments blanked out (lines kept), strings and characters untouched.
std::string withoutComments(const std::string& text) {
    std::string out = text;
    for (std::size_t i = 0; i < out.size(); ++i) {
        char c = out[i];
        if (c == '"' || c == '\'') {
            if (c == '"' && i > 0 && out[i - 1] == 'R') {  // a raw string: R"d( ... )d"
                auto open = out.find('(', i);
                if (open == std::string::npos) break;
                const std::string close = ")" + out.substr(i + 1, open - i - 1) + "\"";
                auto end = out.find(close, open);
                i = end == std::string::npos ? out.size() : end + close.size() - 1;
                continue;
            }
            for (++i; i < out.size() && out[i] != c && out[i] != '\n'; ++i)
                if (out[i] == '\\') ++i;
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '/') {
            for (; i < out.size() && out[i] != '\n'; ++i) out[i] = ' ';
        } else if (c == '/' && i + 1 < out.size() && out[i + 1] == '*') {
            for (; i + 1 < out.size() && !(out[i] == '*' && out[i + 1] == '/'); ++i)
                if (out[i] != '\n') out[i] = ' ';
            if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
        }
    }
    return out;
}

std::string trim(std::string s) {
    auto b = s.find_first_not_of(" \t\r\n");
    auto e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The position just after the bracket that closes the one at `open`, skipping strings.
std::size_t closing(const std::string& text, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"' || c == '\'') {
            i = endOfQuote(text, i);
        } else if (c == '(' || c == '[' || c == '{') {
            ++depth;
        } else if (c == ')' || c == ']' || c == '}') {
            if (--depth == 0) return i + 1;
        }
    }
    return std::string::npos;
}

// The positions of the characters outside every string and bracket; with
// `angles`, outside template arguments too ("std::pair<long, const char*>{...}").
std::vector<std::size_t> topLevel(const std::string& expr, bool angles = false) {
    std::vector<std::size_t> out;
    int depth = 0;
    for (std::size_t i = 0; i < expr.size(); ++i) {
        const char c = expr[i];
        if (c == '"' || c == '\'') i = endOfQuote(expr, i);
        else if (c == '(' || c == '[' || c == '{' || (angles && c == '<')) ++depth;
        else if (c == ')' || c == ']' || c == '}' || (angles && c == '>')) --depth;
        else if (depth == 0) out.push_back(i);
    }
    return out;
}

// The expression split at the top level by `sep` (',', '+'; not "++").
std::vector<std::string> splitTop(const std::string& expr, char sep, bool angles = false) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (const std::size_t i : topLevel(expr, angles)) {
        if (expr[i] != sep) continue;
        if (sep == '+' && ((i + 1 < expr.size() && expr[i + 1] == '+') || (i > 0 && expr[i - 1] == '+'))) continue;
        parts.push_back(trim(expr.substr(from, i - from)));
        from = i + 1;
    }
    parts.push_back(trim(expr.substr(from)));
    return parts;
}

// A top-level "c ? a : b": its two branches (a nested "?:" in the first one kept whole).
std::optional<std::pair<std::string, std::string>> ternary(const std::string& expr) {
    std::size_t question = std::string::npos;
    int pending = 0;
    for (const std::size_t i : topLevel(expr)) {
        if (expr[i] == '?') {
            if (question == std::string::npos) question = i;
            else ++pending;
        } else if (expr[i] == ':' && question != std::string::npos) {
            if ((i + 1 < expr.size() && expr[i + 1] == ':') || (i > 0 && expr[i - 1] == ':')) continue;  // a scope
            if (pending > 0) {
                --pending;
                continue;
            }
            return std::pair{trim(expr.substr(question + 1, i - question - 1)), trim(expr.substr(i + 1))};
        }
    }
    return std::nullopt;
}

// The text of a plain string literal, escapes read.
std::optional<std::string> literal(const std::string& expr) {
    if (expr.size() < 2 || expr.front() != '"' || expr.back() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i + 1 < expr.size(); ++i) {
        if (expr[i] == '"') return std::nullopt;  // two literals side by side, or more than one
        if (expr[i] == '\\' && i + 2 < expr.size()) ++i;
        out += expr[i];
    }
    return out;
}

// Patterns compiled once: the reading asks for the same ones at every call
// site, and compiling a pattern costs far more than matching a short text.
const std::regex& re(const std::string& pattern) {
    static std::map<std::string, std::regex> compiled;
    auto it = compiled.find(pattern);
    if (it == compiled.end()) it = compiled.emplace(pattern, std::regex(pattern)).first;
    return it->second;
}

bool isIdentifier(const std::string& s) { return std::regex_match(s, re(R"(\w+)")); }

struct Source {
    fs::path path;
    std::string rel;
    std::string text;  // comments blanked
};

struct Use {
    std::string name;
    std::string where;
};

// What the reading could not work out: a call and why.
struct Unread {
    std::string where;
    std::string expression;
    std::string why;
};

using Bindings = std::map<std::string, std::set<std::string>>;

// A function that hands (some of) its parameters on towards the loader: the
// expression there, read again for each call with what the call gives.
struct Forwarder {
    std::vector<std::string> parameters;
    std::string expression;
    const Source* file = nullptr;
    std::size_t at = 0;
    std::set<const Source*> callers;  // the files that can call it: its own, and those that include its header
};

class PictureScan {
public:
    explicit PictureScan(fs::path root) : root_(std::move(root)) {}

    void run();
    std::vector<Use> uses;
    std::vector<Unread> unread;

private:
    struct Context {
        const Source* file;
        std::size_t at;  // where the expression stands in the file's text
        int depth = 0;
        const Bindings* bindings = nullptr;
    };
    using Names = std::optional<std::set<std::string>>;  // nothing: could not be read
    struct Enclosing {
        std::string name;
        std::vector<std::string> parameters;
        std::size_t bodyStart = 0, bodyEnd = 0;
        bool lambda = false, qualified = false;
    };

    void readSources();
    void scanCalls(const std::string& function);
    void readSite(const std::string& expression, const Context& c);
    Names evaluate(const std::string& expr, const Context& c, std::string& why);
    Names evaluateOperand(const std::string& expr, const Context& c, std::string& why);
    Names callOf(const Forwarder& f, const std::string& args, const Context& c, std::string& why);
    // A variable's names; `position`: its place in a structured binding.
    Names variable(const std::string& name, const std::string& rest, const Context& c, std::string& why,
                   std::optional<std::size_t> position = {});
    // The names of a brace list: all, or the field's (or `position`'s) element of each record.
    Names fromInitializer(const std::string& init, const std::string& field, const std::string& type,
                          const Context& c, std::string& why, std::optional<std::size_t> position = {});
    std::optional<std::string> constant(const std::string& name, const Source& file);
    // What a function returns; of a returned record ("{a, b}"), its element `element`.
    Names returnsOf(const std::string& function, const Context& c, std::size_t element, std::string& why);
    std::optional<std::pair<int, int>> loopRange(const std::string& var, const Context& c, std::string& why);
    std::vector<Enclosing> enclosing(const Source& file, std::size_t at);
    std::vector<const Source*> related(const Source& file);
    std::set<const Source*> callersOf(const Enclosing& function, const Source& file);
    std::string lineOf(const Source& file, std::size_t at) const;

    fs::path root_;
    std::vector<Source> sources_;
    std::map<std::string, Forwarder> forwarders_;
    std::set<std::string> scanned_;
    std::optional<Enclosing> needsCaller_;  // set when a parameter without a binding was met
};

std::string PictureScan::lineOf(const Source& file, std::size_t at) const {
    return file.rel + ":" + std::to_string(1 + std::count(file.text.begin(), file.text.begin() + long(at), '\n'));
}

void PictureScan::readSources() {
    static const std::set<std::string> skipped{".git", "sandbox", "bench", "fuzz", "tools", "messages", "platform",
                                               "engine", "docs", "resources", "cmake", "scripts", "tests", "pending"};
    for (auto it = fs::recursive_directory_iterator(root_); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path rel = fs::relative(it->path(), root_);
        if (it->is_directory()) {
            const std::string name = rel.filename().string();
            if (skipped.count(name) || name.starts_with("build")) it.disable_recursion_pending();
            continue;
        }
        const auto ext = it->path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        sources_.push_back({it->path(), rel.string(), withoutComments(readFile(it->path()))});
    }
}

std::vector<const Source*> PictureScan::related(const Source& file) {
    // The file, its header or source, and the headers it includes.
    std::vector<const Source*> out{&file};
    auto twin = file.path;
    twin.replace_extension(file.path.extension() == ".h" ? ".cpp" : ".h");
    static const std::regex include(R"re(#include\s+"([^"]+\.h)")re");
    std::set<fs::path> wanted{twin};
    for (std::sregex_iterator m(file.text.begin(), file.text.end(), include), end; m != end; ++m)
        wanted.insert(root_ / (*m)[1].str());
    for (const auto& s : sources_)
        if (wanted.count(s.path)) out.push_back(&s);
    return out;
}

std::set<const Source*> PictureScan::callersOf(const Enclosing& function, const Source& file) {
    // A lambda or a function of the file alone is called there; one its header
    // declares, by the files that include the header too.
    std::set<const Source*> out{&file};
    auto header = file.path;
    header.replace_extension(".h");
    const Source* declared = nullptr;
    for (const auto& s : sources_)
        if (s.path == header) declared = &s;
    if (function.lambda || !declared) return out;
    if (!function.qualified && (declared->text.find(function.name) == std::string::npos ||
                                !std::regex_search(declared->text, re(R"(\b)" + function.name + R"(\s*\()"))))
        return out;
    const std::string include = "#include \"" + fs::relative(header, root_).string() + "\"";
    for (const auto& s : sources_)
        if (&s == declared || s.text.find(include) != std::string::npos) out.insert(&s);
    return out;
}

std::optional<std::string> PictureScan::constant(const std::string& name, const Source& file) {
    const std::regex& definition = re(R"(\b)" + name + R"re(\s*(\[\])?\s*=\s*("(?:[^"\\]|\\.)*"|\d+)\s*[;,])re");
    for (const Source* s : related(file)) {
        std::smatch m;
        // A text without the name cannot match; most do not have it.
        if (s->text.find(name) == std::string::npos || !std::regex_search(s->text, m, definition)) continue;
        if (auto text = literal(m[2].str())) return text;
        return m[2].str();
    }
    return std::nullopt;
}

std::vector<PictureScan::Enclosing> PictureScan::enclosing(const Source& file, std::size_t at) {
    // The bodies around `at`, innermost first: functions "name(params) [const] {" and lambdas "[...](params) {".
    static const std::regex head(
        R"re((?:((?:\w+::)*~?\w+)|\[[^\[\]]*\])\s*\(([^;{}()]*(?:\([^()]*\)[^;{}()]*)*)\)\s*(?:const\s*|mutable\s*)?(?:override\s*)?(?:noexcept\s*)?(?:->\s*[\w:<>*& ]+)?\{)re");
    static const std::set<std::string> keywords{"if", "for", "while", "switch", "catch", "return", "sizeof"};
    std::vector<Enclosing> out;
    for (std::sregex_iterator m(file.text.begin(), file.text.begin() + long(at), head), end; m != end; ++m) {
        const std::size_t open = std::size_t(m->position(0) + m->length(0) - 1);
        const std::size_t close = closing(file.text, open);
        if (close == std::string::npos || close < at) continue;
        Enclosing e;
        e.lambda = !(*m)[1].matched;
        if (!e.lambda) {
            const std::string name = (*m)[1].str();
            e.qualified = name.find("::") != std::string::npos;
            e.name = name.substr(name.rfind(':') == std::string::npos ? 0 : name.rfind(':') + 1);
            if (keywords.count(e.name)) continue;
        } else {
            // The lambda's own name: "auto name = [...](...) {".
            std::smatch n;
            const std::string before = file.text.substr(0, std::size_t(m->position(0)));
            if (std::regex_search(before, n, re(R"((\w+)\s*=\s*$)"))) e.name = n[1].str();
        }
        e.bodyStart = open + 1;
        e.bodyEnd = close - 1;
        for (const auto& p : splitTop((*m)[2].str(), ',')) {
            std::smatch id;
            std::string decl = std::regex_replace(p, re(R"(\s*=.*$)"), "");
            e.parameters.push_back(std::regex_search(decl, id, re(R"((\w+)\s*$)")) ? id[1].str() : "");
        }
        out.insert(out.begin(), e);
    }
    return out;
}

std::optional<std::pair<int, int>> PictureScan::loopRange(const std::string& var, const Context& c, std::string& why) {
    const std::regex& loop = re(R"(for\s*\(\s*(?:int|long|std::size_t|size_t|auto)\s+)" + var +
                          R"(\s*=\s*(\d+)\s*;\s*)" + var + R"(\s*(<=|<)\s*(\w+)\s*;)");
    const std::string before = c.file->text.substr(0, c.at);
    std::smatch last;
    for (std::sregex_iterator it(before.begin(), before.end(), loop), end; it != end; ++it) last = *it;
    if (last.empty()) return std::nullopt;
    std::string bound = last[3].str();
    if (!std::regex_match(bound, re(R"(\d+)"))) {
        // A bound named here: a constant, or a count the caller gives.
        auto names = evaluateOperand(bound, c, why);
        if (!names || names->size() != 1 || !std::regex_match(*names->begin(), re(R"(\d+)"))) return std::nullopt;
        bound = *names->begin();
    }
    const int low = std::stoi(last[1].str()), high = std::stoi(bound) - (last[2].str() == "<" ? 1 : 0);
    return std::pair{low, high};
}

PictureScan::Names PictureScan::returnsOf(const std::string& function, const Context& c, std::size_t element,
                                          std::string& why) {
    // Its definition in this file or a related one: every name its returns give.
    const std::regex& head = re(R"((?:^|[^\w.>])(?:\w+::)?)" + function +
                          R"re(\s*\([^;{}]*\)\s*(?:const\s*)?(?:override\s*)?\{)re");
    for (const Source* s : related(*c.file)) {
        std::smatch m;
        if (s->text.find(function) == std::string::npos || !std::regex_search(s->text, m, head)) continue;
        const std::size_t open = std::size_t(m.position(0) + m.length(0) - 1);
        const std::size_t close = closing(s->text, open);
        const std::string body = s->text.substr(open, close - open);
        std::set<std::string> out;
        static const std::regex ret(R"(\breturn\s+([^;]+);)");
        for (std::sregex_iterator r(body.begin(), body.end(), ret), end; r != end; ++r) {
            std::string value = trim((*r)[1].str());
            if (value.starts_with("{") && closing(value, 0) == value.size()) {
                const auto parts = splitTop(value.substr(1, value.size() - 2), ',');
                if (element >= parts.size()) break;
                value = parts[element];
            }
            auto names = evaluate(value, Context{s, open + std::size_t(r->position(0)), c.depth + 1, nullptr}, why);
            if (!names) return std::nullopt;
            out.insert(names->begin(), names->end());
        }
        if (out.empty()) break;
        return out;
    }
    why = "the function " + function + " returns no name this reading finds";
    return std::nullopt;
}

PictureScan::Names PictureScan::fromInitializer(const std::string& init, const std::string& field,
                                                const std::string& type, const Context& c, std::string& why,
                                                std::optional<std::size_t> position) {
    std::size_t index = position.value_or(0);
    const bool records = position || !field.empty();
    if (!field.empty() && !position) {
        std::optional<std::size_t> at;
        const std::regex& record = re(R"((?:struct|class)\s*)" + (type.empty() ? std::string(R"((?:\w+)?)") : type) +
                                R"(\s*\{([^{}]*)\})");
        for (const Source* s : related(*c.file)) {
            if (!type.empty() && s->text.find(type) == std::string::npos) continue;
            for (std::sregex_iterator r(s->text.begin(), s->text.end(), record), end; r != end && !at; ++r) {
                std::size_t i = 0;
                for (const auto& decl : splitTop((*r)[1].str(), ';')) {
                    if (trim(decl).empty() || decl.find('(') != std::string::npos) continue;
                    std::smatch id;
                    const std::string d = std::regex_replace(decl, re(R"(\s*=.*$)"), "");
                    if (std::regex_search(d, id, re(R"((\w+)\s*$)")) && id[1] == field) at = i;
                    ++i;
                }
            }
            if (at) break;
        }
        if (!at) {
            why = "no record with the field " + field + " is declared beside the table";
            return std::nullopt;
        }
        index = *at;
    }
    std::set<std::string> out;
    Context inner{c.file, c.at, c.depth + 1, c.bindings};
    // "std::pair<long, const char*>{...}" is a record as "{...}" is.
    auto bare = [](const std::string& e) {
        return std::regex_replace(trim(e), re(R"(^[\w:]+(?:<[^{}]*>)?\s*(?=\{))"), "");
    };
    std::function<bool(const std::string&)> walk = [&](const std::string& list) -> bool {
        std::string body = bare(list);
        if (body.size() < 2 || body.front() != '{') return false;
        auto elements = splitTop(body.substr(1, body.size() - 2), ',', true);
        for (auto& e : elements) e = bare(e);
        const bool nested = !elements.empty() && elements[0].starts_with("{");
        if (records && !nested) {  // one record: the field's element
            if (index >= elements.size()) return false;
            auto names = evaluate(elements[index], inner, why);
            if (!names) return false;
            out.insert(names->begin(), names->end());
            return true;
        }
        for (const auto& e : elements) {
            if (trim(e).empty()) continue;
            if (trim(e).starts_with("{")) {
                if (!walk(e)) return false;
                continue;
            }
            auto names = evaluate(e, inner, why);
            if (!names) return false;
            out.insert(names->begin(), names->end());
        }
        return true;
    };
    if (!walk(init)) {
        if (why.empty()) why = "a table this reading cannot take apart";
        return std::nullopt;
    }
    return out;
}

PictureScan::Names PictureScan::variable(const std::string& name, const std::string& rest, const Context& c,
                                         std::string& why, std::optional<std::size_t> position) {
    // "name", "name[i]", "name[i][j]", "name[i].field", "name.field", "name->field".
    std::smatch m;
    std::string field;
    if (std::regex_match(rest, m, re(R"((?:\s*\[[^\]]*\])*\s*(?:\.|->)\s*(\w+))"))) {
        field = m[1].str();
    } else if (!std::regex_match(rest, re(R"((?:\s*\[[^\]]*\])*)"))) {
        why = "an expression this reading does not follow";
        return std::nullopt;
    }
    if (field.empty() && c.bindings)
        if (auto b = c.bindings->find(name); b != c.bindings->end()) return b->second;
    const auto bodies = enclosing(*c.file, c.at);
    // A parameter: what the callers give.
    if (field.empty())
        for (const auto& fn : bodies)
            if (std::find(fn.parameters.begin(), fn.parameters.end(), name) != fn.parameters.end()) {
                if (!needsCaller_) needsCaller_ = fn;
                return std::set<std::string>{};
            }
    // A loop's counter: every number it counts.
    if (field.empty()) {
        std::string ignored;
        if (auto range = loopRange(name, c, ignored)) {
            std::set<std::string> out;
            for (int i = range->first; i <= range->second; ++i) out.insert(std::to_string(i));
            return out;
        }
    }
    const std::string& text = c.file->text;
    const std::size_t from = bodies.empty() ? 0 : bodies.back().bodyStart;
    const std::string scope = text.substr(from, c.at - from);
    // A range-for over a table: "for (const auto& e : table)".
    const std::regex& rangeFor = re(R"(for\s*\(\s*(?:const\s+)?(?:auto|[\w:<>]+)\s*&?\s*)" + name + R"(\s*:\s*([\w.]+)\s*\))");
    if (std::regex_search(scope, m, rangeFor))
        return variable(m[1].str(), "[i]" + (field.empty() ? "" : "." + field), c, why, position);
    // A structured binding: "for (auto [a, name] : table or {...})", "auto [a, name] = f(...);".
    static const std::regex binding(R"((for\s*\(\s*)?(?:const\s+)?auto\s*&{0,2}\s*\[([^\]]*)\]\s*([:=]))");
    for (std::sregex_iterator it(scope.begin(), scope.end(), binding), end; it != end; ++it) {
        const auto names = splitTop((*it)[2].str(), ',');
        const auto at = std::find(names.begin(), names.end(), name);
        if (at == names.end()) continue;
        const std::size_t i = std::size_t(at - names.begin());
        const std::size_t valueAt = std::size_t(it->position(0) + it->length(0));
        std::string value;
        if ((*it)[1].matched) {
            const std::size_t open = scope.find('(', std::size_t(it->position(0)));
            value = scope.substr(valueAt, closing(scope, open) - 1 - valueAt);
        } else {
            value = scope.substr(valueAt, scope.find(';', valueAt) - valueAt);
        }
        value = trim(value);
        const Context here{c.file, from + valueAt, c.depth + 1, c.bindings};
        if (value.starts_with("{") || std::regex_search(value, re(R"(^[\w:]+<[^{}]*>\s*\{)")))
            return fromInitializer(value, "", "", here, why, i);
        std::smatch call;
        if (!(*it)[1].matched && std::regex_search(value, call, re(R"(^(?:\w+::)*(\w+)\s*\()")))
            return returnsOf(call[1].str(), here, i, why);
        if ((*it)[1].matched && isIdentifier(value)) return variable(value, "[i]", here, why, i);
        why = "a structured binding this reading does not follow";
        return std::nullopt;
    }
    // Its initialisers and assignments in the function, else in the file and its header (a member, a table).
    const std::regex& assigned = re(R"((?:([\w:]+)(?:<[^;=]*>)?\s*\*?\s+|[\s(,{]|^))" + name +
                              R"(\s*(?:\[\w*\]\s*)*(=\s*|\{)([^;]*);)");
    const std::regex& pushed = re(R"(\b)" + name + R"(\s*\.\s*(?:push_back|emplace_back)\s*\(([^;]*)\)\s*;)");
    std::set<std::string> out;
    bool any = false;
    auto take = [&](const std::string& in, const Source* s, std::size_t base) -> bool {
        for (std::sregex_iterator it(in.begin(), in.end(), assigned), end; it != end; ++it) {
            std::string value = trim((*it)[3].str());
            if ((*it)[2].str() == "{") value = "{" + value;
            if (value.empty() || value.starts_with("=")) continue;  // a comparison
            const Context here{s, base + std::size_t(it->position(0)), c.depth + 1, c.bindings};
            std::string type = (*it)[1].matched ? (*it)[1].str() : "";
            if (type.find("::") != std::string::npos) type = type.substr(type.rfind(':') + 1);
            if (type == "auto" || type == "char" || type == "string") type.clear();
            Names names = value.front() == '{' ? fromInitializer(value, field, type, here, why, position)
                          : field.empty()       ? evaluate(value, here, why)
                                                : std::nullopt;
            if (!names) {
                if (why.empty()) why = "the field " + field + " of " + name;
                return false;
            }
            out.insert(names->begin(), names->end());
            any = true;
        }
        for (std::sregex_iterator it(in.begin(), in.end(), pushed), end; it != end; ++it) {
            const Context here{s, base + std::size_t(it->position(0)), c.depth + 1, c.bindings};
            const std::string value = trim((*it)[1].str());
            Names names = value.starts_with("{") ? fromInitializer(value, field, "", here, why) : evaluate(value, here, why);
            if (!names) return false;
            out.insert(names->begin(), names->end());
            any = true;
        }
        return true;
    };
    if (!take(scope, c.file, from)) return std::nullopt;
    if (!any)
        for (const Source* s : related(*c.file))
            if (!take(s->text, s, 0)) return std::nullopt;
    if (!any) {
        why = "no value of " + name + " is written where this reading looks";
        return std::nullopt;
    }
    return out;
}

PictureScan::Names PictureScan::callOf(const Forwarder& f, const std::string& args, const Context& c,
                                       std::string& why) {
    // The forwarder's expression, its parameters bound to what this call gives.
    Bindings bindings;
    const auto list = splitTop(args, ',');
    for (std::size_t i = 0; i < f.parameters.size() && i < list.size(); ++i) {
        if (f.parameters[i].empty() || trim(list[i]).empty()) continue;
        std::string ignored;
        auto names = evaluate(list[i], Context{c.file, c.at, c.depth + 1, c.bindings}, ignored);
        // A parameter the expression does not use may be anything.
        if (names && !names->empty()) bindings[f.parameters[i]] = *names;
        else if (names) bindings[f.parameters[i]] = {};
    }
    for (auto it = bindings.begin(); it != bindings.end();)
        it = it->second.empty() ? bindings.erase(it) : std::next(it);
    return evaluate(f.expression, Context{f.file, f.at, c.depth + 1, &bindings}, why);
}

PictureScan::Names PictureScan::evaluateOperand(const std::string& raw, const Context& c, std::string& why) {
    std::string expr = trim(raw);
    while (expr.size() > 2 && expr.front() == '(' && closing(expr, 0) == expr.size()) expr = trim(expr.substr(1, expr.size() - 2));
    if (auto text = literal(expr)) return std::set<std::string>{*text};
    if (std::regex_match(expr, re(R"(\d+)"))) return std::set<std::string>{expr};
    std::smatch m;
    // A number made a text: what it is bound to, or the loop that counts it.
    if (std::regex_match(expr, m, re(R"(std::to_string\(\s*std::clamp\([\s\S]*,\s*(\d+)\w*\s*,\s*(\d+)\w*\s*\)\s*\))"))) {
        std::set<std::string> out;  // a number held between two bounds
        for (int i = std::stoi(m[1].str()); i <= std::stoi(m[2].str()); ++i) out.insert(std::to_string(i));
        return out;
    }
    if (std::regex_match(expr, m, re(R"(std::to_string\(\s*(\w+)\s*\))"))) {
        if (c.bindings)
            if (auto b = c.bindings->find(m[1].str()); b != c.bindings->end()) return b->second;
        if (auto range = loopRange(m[1].str(), c, why)) {
            std::set<std::string> out;
            for (int i = range->first; i <= range->second; ++i) out.insert(std::to_string(i));
            return out;
        }
        if (needsCaller_) return std::set<std::string>{};
        for (const auto& fn : enclosing(*c.file, c.at))
            if (std::find(fn.parameters.begin(), fn.parameters.end(), m[1].str()) != fn.parameters.end()) {
                needsCaller_ = fn;
                return std::set<std::string>{};
            }
        why = "a number that no loop here counts";
        return std::nullopt;
    }
    if (std::regex_match(expr, m, re(R"((?:std::string|std::string_view)\s*\(([\s\S]*)\))")))
        return evaluate(m[1].str(), c, why);
    // A text of the string table.
    if (std::regex_match(expr, m, re(R"re((?:\w+::)*localized\(\s*"([^"]+)"\s*\))re"))) {
        const std::string text = platform::localized(m[1].str());
        if (text != m[1].str()) return std::set<std::string>{text};
        why = "no text " + m[1].str() + " in the string table";
        return std::nullopt;
    }
    // A constant.
    if (std::regex_match(expr, m, re(R"((?:\w+::)*(k[A-Z]\w*))")))
        if (auto v = constant(m[1].str(), *c.file)) return std::set<std::string>{*v};
    // A call: of a forwarder, else of a small function that returns a name.
    if (std::regex_search(expr, m, re(R"(^(?:\w+::|\w+\.|\w+->|\w+\(\)->|\w+\(\)\.)*(\w+)\s*\()")) &&
        closing(expr, std::size_t(m.length(0) - 1)) == expr.size()) {
        const std::string args = expr.substr(std::size_t(m.length(0)), expr.size() - std::size_t(m.length(0)) - 1);
        if (auto f = forwarders_.find(m[1].str()); f != forwarders_.end()) return callOf(f->second, args, c, why);
        return returnsOf(m[1].str(), c, 0, why);
    }
    // A picture of a bill kind: that picture of every kind, from the table itself.
    if (std::regex_match(expr, m, re(R"(\w+\s*(?:\.|->)\s*(recordPicture|carouselPicture))"))) {
        std::set<std::string> out;
        for (const auto& kind : billkinds::kBillKinds)
            out.insert(m[1] == "recordPicture" ? kind.recordPicture : kind.carouselPicture);
        return out;
    }
    // A variable, an element of a table or a field of a record.
    if (std::regex_match(expr, m, re(R"(\*?\s*(\w+)((?:\s*\[[^\]]*\])*\s*(?:(?:\.|->)\s*\w+)?))")))
        return variable(m[1].str(), m[2].str(), c, why);
    why = "an expression this reading does not follow";
    return std::nullopt;
}

PictureScan::Names PictureScan::evaluate(const std::string& raw, const Context& c, std::string& why) {
    if (c.depth > 10) {
        why = "a name read through too many steps";
        return std::nullopt;
    }
    std::string expr = trim(raw);
    while (expr.size() > 2 && expr.front() == '(' && closing(expr, 0) == expr.size()) expr = trim(expr.substr(1, expr.size() - 2));
    if (auto t = ternary(expr)) {
        auto a = evaluate(t->first, c, why);
        auto b = a ? evaluate(t->second, c, why) : a;
        if (!a || !b) return std::nullopt;
        a->insert(b->begin(), b->end());
        return a;
    }
    std::set<std::string> out{""};
    for (const auto& p : splitTop(expr, '+')) {
        auto names = evaluateOperand(p, c, why);
        if (!names) return std::nullopt;
        if (names->empty()) return names;  // the callers give it
        std::set<std::string> next;
        for (const auto& a : out)
            for (const auto& b : *names) next.insert(a + b);
        out = std::move(next);
    }
    return out;
}

void PictureScan::readSite(const std::string& expression, const Context& c) {
    needsCaller_.reset();
    std::string why;
    auto names = evaluate(expression, c, why);
    const std::string where = lineOf(*c.file, c.at);
    if (needsCaller_ && !needsCaller_->name.empty()) {
        // Read again at each call of the function around it.
        if (!forwarders_.count(needsCaller_->name))
            forwarders_[needsCaller_->name] = Forwarder{needsCaller_->parameters, expression, c.file, c.at,
                                                        callersOf(*needsCaller_, *c.file)};
        return;
    }
    if (!names || needsCaller_) unread.push_back({where, trim(expression), names ? "a parameter of a nameless function" : why});
    else
        for (const auto& n : *names) uses.push_back({n, where});
}

void PictureScan::scanCalls(const std::string& function) {
    // "Image::named(...)", or a forwarder's calls (not its definition or declaration).
    const bool loader = function == "Image::named";
    const std::regex& call = re(loader ? std::string(R"(\bImage::named\s*\()")
                                 : R"((^|[^\w:])((?:\w+::)*)" + function + R"()\s*\()");
    const Forwarder* f = loader ? nullptr : &forwarders_.at(function);
    for (const auto& s : sources_) {
        if (f && !f->callers.count(&s)) continue;
        if (loader && s.rel == "platform/ui/Image.cpp") continue;
        if (s.text.find(loader ? std::string("Image::named") : function) == std::string::npos) continue;
        for (std::sregex_iterator m(s.text.begin(), s.text.end(), call), end; m != end; ++m) {
            const std::size_t open = std::size_t(m->position(0) + m->length(0) - 1);
            const std::size_t close = closing(s.text, open);
            if (close == std::string::npos) continue;
            if (!loader) {
                // A type just before the name makes it a definition or a declaration.
                const std::size_t nameAt = std::size_t(m->position(0) + (*m)[1].length());
                std::smatch word;
                const std::string before = s.text.substr(nameAt > 80 ? nameAt - 80 : 0, std::min<std::size_t>(nameAt, 80));
                const bool member = std::regex_search(before, re(R"((\.|->)\s*$)"));
                if (!member && std::regex_search(before, word, re(R"(([\w>*&]+)\s*$)")) &&
                    !std::regex_match(word[1].str(), re("return|else|co_return|throw")))
                    continue;
                readSite(s.text.substr(std::size_t(m->position(0) + (*m)[1].length()), close - nameAt),
                         Context{&s, open, 0, nullptr});
            } else {
                readSite(s.text.substr(open + 1, close - open - 2), Context{&s, open, 0, nullptr});
            }
        }
    }
}

void PictureScan::run() {
    readSources();
    scanCalls("Image::named");
    // Forwarders found on the way lead to their callers, and so on.
    for (bool more = true; more;) {
        more = false;
        const auto known = forwarders_;
        for (const auto& [name, f] : known) {
            if (!scanned_.insert(name).second) continue;
            scanCalls(name);
            more = true;
        }
    }
}

// The picture properties of the interface files (per state, too).
std::vector<Use> interfacePictures(const fs::path& resources) {
    std::vector<Use> out;
    static const std::set<std::string> keys{"image", "backgroundImage", "highlightedImage"};
    for (const auto& entry : fs::recursive_directory_iterator(resources)) {
        const std::string file = entry.path().filename().string();
        if (!file.ends_with(".nib.json")) continue;
        const std::string rel = fs::relative(entry.path(), resources.parent_path()).string();
        std::function<void(const platform::Value&)> walk = [&](const platform::Value& v) {
            if (v.is_object()) {
                for (auto it = v.begin(); it != v.end(); ++it) {
                    if (keys.count(it.key())) {
                        if (it.value().is_string()) out.push_back({it.value().get<std::string>(), rel});
                        else if (it.value().is_object())
                            for (const auto& state : it.value())
                                if (state.is_string()) out.push_back({state.get<std::string>(), rel});
                    }
                    walk(it.value());
                }
            } else if (v.is_array()) {
                for (const auto& e : v) walk(e);
            }
        };
        walk(platform::Value::parse(readFile(entry.path())));
    }
    return out;
}

// Calls whose name comes from a server's data or a user's text, each with what it
// falls back on; everything else the code asks for must be read.
const std::map<std::string, std::string> kFromData{
    {"TelvixLibrary/live/TVListCell.cpp: *tvStation_->uuid",
     "a channel's own logo where the bundle has one, else its logo from the server"},
    {"app/widgets/NSAttributedStringEmotion.cpp: text.substr(at + 1, close - at - 1)",
     "an emotion's picture named in a message's text, else the text"},
    {"framework/DavedBeanFactory.cpp: name", "an image bean of an application table (none names one)"},
    {"framework/DavedBeanFactory.cpp: ios6", "the bar background of an application table (none names one)"},
};

}  // namespace

TEST(BundlePictures, EveryPictureTheCodeAsksForIsInTheBundle) {
    const fs::path root = PELIX_SOURCE_DIR;
    PictureScan scan(root);
    scan.run();
    auto uses = scan.uses;
    for (auto& u : interfacePictures(root / "resources")) uses.push_back(u);
    ASSERT_GT(uses.size(), 200u) << "the reading found too few names to be reading the code";
    std::map<std::string, std::set<std::string>> missing;
    for (const auto& u : uses)
        if (!platform::Image::named(u.name)) missing[u.name].insert(u.where);
    std::ostringstream report;
    for (const auto& [name, where] : missing) {
        report << "  \"" << name << "\":";
        for (const auto& w : where) report << " " << w;
        report << "\n";
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " pictures are not in resources/:\n" << report.str();
    std::ostringstream unread;
    for (const auto& u : scan.unread)
        if (!kFromData.count(u.where.substr(0, u.where.rfind(':')) + ": " + u.expression)) unread << "  " << u.where << ": " << u.expression << " (" << u.why << ")\n";
    EXPECT_TRUE(unread.str().empty()) << "names this reading cannot work out:\n" << unread.str();
}

// The reading itself, on a small tree: each way a name reaches the loader, and
// calls it must own it cannot read.
TEST(BundlePictures, TheReadingFollowsNamesToTheLoader) {
    const fs::path root = platform::testing::testRunFolder("tree");
    fs::create_directories(root / "features");
    auto write = [&](const std::string& file, const std::string& text) { std::ofstream(root / "features" / file) << text; };
    write("Helpers.h", R"(#pragma once
struct Helpers { static ImagePtr bundled(const std::string& name); };
ImagePtr framed(const char* stem, int n);
)");
    write("Helpers.cpp", R"(#include "features/Helpers.h"
constexpr const char* kBundle = "Some.bundle";
ImagePtr Helpers::bundled(const std::string& name) { return Image::named(std::string(kBundle) + "/" + name); }
ImagePtr framed(const char* stem, int n) { return Image::named(stem + std::to_string(n)); }
namespace {
ImagePtr local(const char* name) { return Image::named(name); }
}
)");
    write("Screen.cpp", R"(#include "features/Helpers.h"
constexpr const char* kIcon = "constant";
const char* iconFor(int kind) {
    if (kind == 1) return "returned_a";
    return kind == 2 ? "returned_b" : "returned_c";
}
void Screen::build(bool on, double rating) {
    view->setImage(Image::named(on ? "literal_on" : "literal_off"));  // Image::named("in_a_comment")
    view->setImage(Image::named(kIcon));
    view->setImage(Image::named(iconFor(kind_)));
    struct { const char* title; const char* image; } items[] = {{"Title", "field_a"}, {"Other", "field_b"}};
    for (int i = 0; i < 2; ++i) view->setImage(Image::named(items[i].image));
    for (const auto& [caption, picture] : {std::pair<const char*, const char*>{"Caption", "bound_a"}, {"Caption", "bound_b"}})
        view->setImage(Image::named(picture));
    for (int n = 1; n <= 3; ++n) frames.push_back(framed("frame", n));
    view->setImage(Image::named("star_" + std::to_string(std::clamp(std::lround(rating), 0L, 2L))));
    view->setImage(Helpers::bundled("in_bundle"));
    view->setImage(Image::named(serverName()));
}
)");
    write("Other.cpp", R"(ImagePtr local(const char* name) { return nullptr; }
void other() { local("not_a_picture"); }
)");
    PictureScan scan(root);
    scan.run();
    std::set<std::string> names;
    for (const auto& u : scan.uses) names.insert(u.name);
    EXPECT_EQ(names, (std::set<std::string>{"Some.bundle/in_bundle", "bound_a", "bound_b", "constant", "field_a", "field_b",
                                            "frame1", "frame2", "frame3", "literal_off", "literal_on", "returned_a",
                                            "returned_b", "returned_c", "star_0", "star_1", "star_2"}));
    ASSERT_EQ(scan.unread.size(), 1u);
    EXPECT_EQ(scan.unread[0].expression, "serverName()");
    EXPECT_EQ(scan.unread[0].where, "features/Screen.cpp:18");
}
