// The cloud service core's hot paths against the bare libraries: reading a
// reply of 1,000 contentInfo elements into its dictionaries against a bare
// libxml2 parse and walk, and the MD5 of a 64 MiB file against OpenSSL's MD5
// over the same 4 KiB reads.
#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "FXSchedule/X/Common/FXDictionary.h"

namespace fs = std::filesystem;

namespace {

std::string contentReply() {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?><getDisk resultCode="0"><getDiskResult><contentList>)";
    for (int i = 0; i < 1000; ++i) {
        auto n = std::to_string(i);
        xml += "<contentInfo><contentID>c" + n + "</contentID><contentName>IMG_" + n +
               ".JPG</contentName><contentSuffix>JPG</contentSuffix><contentSize>123456</contentSize>"
               "<contentType>1</contentType><updateTime>20240101120000</updateTime><thumbnailURL>http://t/" +
               n + "</thumbnailURL><bigthumbnailURL>http://b/" + n + "</bigthumbnailURL><parentCatalogId>p"
               "</parentCatalogId><digest>0123456789abcdef0123456789abcdef</digest><fileEtag>7</fileEtag>"
               "<fileVersion>1</fileVersion></contentInfo>";
    }
    return xml + "</contentList></getDiskResult></getDisk>";
}

void BM_ReadReplyOf1000Contents(benchmark::State& state) {
    const auto xml = contentReply();
    for (auto _ : state) {
        auto dict = FXDictionary::dictionary();
        std::shared_ptr<FXXmlNode> root;
        NDUtils::parseRootelementOutputElementOutputDict(xml, &root, dict);
        auto list = root->xmlNode("getDiskResult")->xmlNode("contentList");
        NDUtils::parseLsContentListOutput(list, dict);
        benchmark::DoNotOptimize(dict);
    }
}
BENCHMARK(BM_ReadReplyOf1000Contents)->Unit(benchmark::kMillisecond);

void BM_BareLibxml2ParseAndWalk(benchmark::State& state) {
    const auto xml = contentReply();
    for (auto _ : state) {
        xmlDocPtr doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), nullptr, "UTF-8", XML_PARSE_NOBLANKS);
        std::size_t texts = 0;
        xmlNodePtr list = xmlDocGetRootElement(doc)->children->children;
        for (xmlNodePtr content = list->children; content; content = content->next)
            for (xmlNodePtr field = content->children; field; field = field->next) {
                xmlChar* text = xmlNodeGetContent(field);
                texts += text ? 1 : 0;
                xmlFree(text);
            }
        xmlFreeDoc(doc);
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_BareLibxml2ParseAndWalk)->Unit(benchmark::kMillisecond);

const fs::path& bigFile() {
    static const fs::path path = [] {
        auto p = fs::temp_directory_path() / ("pelix-bench-md5-" + std::to_string(::getpid()));
        std::ofstream out(p, std::ios::binary);
        std::string block(1 << 20, 'x');
        for (int i = 0; i < 64; ++i) {
            block[0] = static_cast<char>(i);
            out << block;
        }
        return p;
    }();
    return path;
}

void BM_DigestOf64MiB(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(NDUtils::FileMD5HashCreateWithPath(bigFile().string()));
    state.SetBytesProcessed(state.iterations() * (64LL << 20));
}
BENCHMARK(BM_DigestOf64MiB)->Unit(benchmark::kMillisecond);

void BM_RawOpenSslMd5Of64MiB(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(bigFile(), std::ios::binary);
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
        char buffer[4096];
        while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
            EVP_DigestUpdate(ctx, buffer, static_cast<std::size_t>(in.gcount()));
        unsigned char digest[16];
        unsigned int length = 0;
        EVP_DigestFinal_ex(ctx, digest, &length);
        EVP_MD_CTX_free(ctx);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * (64LL << 20));
}
BENCHMARK(BM_RawOpenSslMd5Of64MiB)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::error_code ec;
    fs::remove(bigFile(), ec);
    return 0;
}
