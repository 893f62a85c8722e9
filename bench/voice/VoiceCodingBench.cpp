// The voice assistant's coding of a request of about 4 KB of XML (build,
// gzip, scramble) and of its reply (un-scramble, inflate, read into the
// dictionary), against raw libxml2 and zlib doing the same steps.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zlib.h>

#include <optional>
#include <string>

#include "bench/harness/Harness.h"
#include "VemoriSDK/VMFrameRequest.h"
#include "VemoriSDK/VMFrameUtil.h"
#include "platform/foundation/Value.h"

using platform::Bytes;
using platform::Value;

namespace {

const std::string kT = "20261227031500";

// Both request benchmarks take their parameters from here, so they code the same 40 texts.
Value params() {
    Value p = Value::object();
    for (int i = 0; i < 40; ++i) p["field" + std::to_string(i)] = "翻译的文字内容 text " + std::to_string(i) + " abcdefghij";
    return p;
}

// The result points into the string and lives no longer than it does. A temporary made from a
// literal lasts until the end of the full call, which is enough because libxml2 copies the names
// and texts it is given.
const xmlChar* x(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

Bytes rawGzip(const Bytes& in) {
    z_stream z{};
    // Window bits of 31 are 15 for the largest window plus 16 for a gzip wrapper instead of the
    // zlib one.
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    // The buffer is sized from deflateBound so that the single deflate call with Z_FINISH can
    // complete the stream; a smaller one would need a loop. The surplus is cut off afterwards by
    // total_out.
    Bytes out(deflateBound(&z, uLong(in.size())) + 18);
    z.next_in = const_cast<Bytef*>(in.data());
    z.avail_in = uInt(in.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

void scramble(Bytes& b) {
    // The key is kT followed by the body's size in decimal, and only as many leading bytes as the
    // key has are changed. For a body of 900 bytes the key has 14 + 3 = 17 characters, so bytes 0
    // to 16 are XORed and the rest stay. The size does not change, so a second call restores the
    // bytes.
    const std::string key = kT + std::to_string(b.size());
    for (std::size_t i = 0; i < std::min(b.size(), key.size()); ++i) b[i] ^= std::uint8_t(key[i]);
}

Bytes replyBody() {
    std::string xml = "<?xml version=\"1.0\"?><response><error_code>000000</error_code><result>";
    // The repeated elements make the decoders build an array, and the lang attribute makes them
    // build an object with "_lang" and "__text" instead of a plain string.
    for (int i = 0; i < 40; ++i)
        xml += "<object><original lang=\"中\">早上好 " + std::to_string(i) + "</original><translated>Good morning</translated></object>";
    xml += "</result></response>";
    Bytes body = rawGzip(Bytes(xml.begin(), xml.end()));
    // Scrambling comes after compression because the key depends on the compressed size.
    scramble(body);
    return body;
}

void BM_CodeRequest(benchmark::State& state) {
    const Value p = params();
    std::size_t size = 0;
    for (auto _ : state) {
        auto body = VMFrameUtil::encodeDataAndXor(VMFrameRequest::buildRequestXmlWithCmdParam("text_search_new", p), kT);
        size = body->size();
        benchmark::DoNotOptimize(body);
    }
    // The XML is built once more after the timed loop, only to report its size; the body's size is
    // that of the last iteration.
    state.counters["xml_bytes"] = double(VMFrameRequest::buildRequestXmlWithCmdParam("text_search_new", p).size());
    state.counters["body_bytes"] = double(size);
}
BENCHMARK(BM_CodeRequest);

void BM_RawCodeRequest(benchmark::State& state) {
    const Value p = params();
    for (auto _ : state) {
        xmlDocPtr doc = xmlNewDoc(x("1.0"));
        xmlNodePtr root = xmlNewNode(nullptr, x("request"));
        xmlDocSetRootElement(doc, root);
        // Texts go in through xmlNewTextChild, which escapes characters such as "&"; xmlNewChild
        // would read them as entity references, so it serves only for the containers without
        // content.
        xmlNewTextChild(root, nullptr, x("cmd"), x("text_search_new"));
        xmlNodePtr base = xmlNewChild(root, nullptr, x("base"), nullptr);
        for (const char* f : {"appid", "appkey", "pkgname", "ver", "clientver", "apn", "imei", "imsi", "token", "uid", "df", "osid", "ua"})
            xmlNewTextChild(base, nullptr, x(f), x("value"));
        xmlNodePtr param = xmlNewChild(root, nullptr, x("param"), nullptr);
        for (const auto& [key, value] : p.items()) xmlNewTextChild(param, nullptr, x(key), x(value.get<std::string>()));
        xmlChar* text = nullptr;
        int size = 0;
        xmlDocDumpMemory(doc, &text, &size);
        // The dump is libxml2's own allocation: it is copied into Bytes, then released with
        // xmlFree. Freeing the document releases all the nodes attached to it, so none is freed by
        // itself.
        Bytes xml(text, text + size);
        xmlFree(text);
        xmlFreeDoc(doc);
        Bytes body = rawGzip(xml);
        scramble(body);
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_RawCodeRequest);

void BM_DecodeReply(benchmark::State& state) {
    const Bytes body = replyBody();
    for (auto _ : state) {
        auto reply = VMFrameUtil::dictionaryFromXmlData(*VMFrameUtil::decodeDataAndXor(body, kT));
        benchmark::DoNotOptimize(reply);
    }
}
BENCHMARK(BM_DecodeReply);

// The same dictionary on libxml2 and nlohmann-json alone: texts trimmed, attributes as "_"-keys and
// "__text" beside them, repeated elements as arrays, empty elements dropped.
std::optional<Value> rawValueOf(const xmlNode* node) {
    Value object = Value::object();
    // Set by any attribute or child element, even a child that is then dropped as empty. It
    // decides the result's form: "<a>hi</a>" becomes the string "hi", while an element with an
    // attribute becomes an object.
    bool structured = false;
    for (const xmlAttr* a = node->properties; a; a = a->next) {
        // The returned string is allocated for the caller and may be null for an empty attribute,
        // which is stored as "".
        xmlChar* v = xmlNodeListGetString(node->doc, a->children, 1);
        object[std::string("_") + reinterpret_cast<const char*>(a->name)] = v ? reinterpret_cast<const char*>(v) : "";
        xmlFree(v);
        structured = true;
    }
    std::string text;
    for (const xmlNode* c = node->children; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE) {
            structured = true;
            auto child = rawValueOf(c);
            if (!child) continue;
            const char* key = reinterpret_cast<const char*>(c->name);
            // The first element of a name is stored as it is, the second turns the entry into an
            // array of two, and later ones are appended. The array test is unambiguous because
            // this function returns only strings and objects, so an array here always comes from
            // repetition.
            auto it = object.find(key);
            if (it == object.end()) object[key] = std::move(*child);
            else if (it->is_array()) it->push_back(std::move(*child));
            else *it = Value::array({std::move(*it), std::move(*child)});
        } else if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content) {
            // Pieces of text around child elements are joined first and trimmed only at the outer
            // ends.
            text += reinterpret_cast<const char*>(c->content);
        }
    }
    auto first = text.find_first_not_of(" \t\r\n");
    // A text of white space alone has no first character to keep, and substr would throw on npos.
    // For "  hi " the first is 2 and the last 3, giving a length of 2.
    text = first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (!structured) return text.empty() ? std::nullopt : std::optional<Value>(text);
    if (!text.empty()) object["__text"] = text;
    // The object can still be empty here when every child was dropped, so emptiness passes
    // upwards: "<a><b/></a>" gives nothing at all.
    return object.empty() ? std::nullopt : std::optional<Value>(std::move(object));
}

Value rawDecode(const Bytes& body) {
    // Unscrambling works in place, and the caller decodes the same body in every iteration, so it
    // is done on a copy.
    Bytes copy = body;
    scramble(copy);
    z_stream z{};
    // Window bits of 47 are 15 plus 32, which lets zlib recognise a gzip or a zlib header by
    // itself.
    inflateInit2(&z, 47);
    Bytes out(copy.size() * 4);  // the inflated size is not known ahead: doubled as it fills
    z.next_in = copy.data();
    z.avail_in = uInt(copy.size());
    int status = Z_OK;
    while (status == Z_OK) {
        if (z.total_out == out.size()) out.resize(out.size() * 2);
        // Resizing may move the buffer, so the output pointer is worked out again from total_out
        // on every turn. A body of 500 bytes starts with room for 2,000 and goes to 4,000 once
        // that is full. Any status but Z_OK, the end of the stream included, ends the loop.
        z.next_out = out.data() + z.total_out;
        z.avail_out = uInt(out.size() - z.total_out);
        status = inflate(&z, Z_NO_FLUSH);
    }
    out.resize(z.total_out);
    inflateEnd(&z);
    xmlDocPtr doc = xmlReadMemory(reinterpret_cast<const char*>(out.data()), int(out.size()), nullptr, "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const xmlNode* root = xmlDocGetRootElement(doc);
    Value dictionary = rawValueOf(root).value_or(Value::object());
    // Only the root's name is recorded. It belongs to the document, so it must be copied before
    // the document is freed.
    dictionary["__name"] = reinterpret_cast<const char*>(root->name);
    xmlFreeDoc(doc);
    return dictionary;
}

void BM_RawDecodeReply(benchmark::State& state) {
    const Bytes body = replyBody();
    // Both decoders must give equal dictionaries before anything is timed; otherwise the pair
    // would compare different work.
    if (rawDecode(body) != VMFrameUtil::dictionaryFromXmlData(*VMFrameUtil::decodeDataAndXor(body, kT))) {
        state.SkipWithError("the bare walk builds another dictionary than ours");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(rawDecode(body));
}
BENCHMARK(BM_RawDecodeReply);

}  // namespace

PELIX_BENCH_PAIR(BM_CodeRequest, BM_RawCodeRequest, "coding a 4 KB translation request (build, gzip, scramble)", "raw libxml2 and zlib");
PELIX_BENCH_PAIR(BM_DecodeReply, BM_RawDecodeReply, "decoding a reply of 40 translations into its dictionary", "a bare inflate, parse and walk into the same dictionary");
PELIX_BENCH_MAIN();
