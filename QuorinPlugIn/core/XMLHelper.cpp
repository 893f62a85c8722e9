/*
 * Feeds the whole buffer to libxml2's push parser as one final chunk; the SAX callbacks get the
 * XMLHelper back from the user context and pass it text and closing tags, from which it fills the
 * map.
 */
#include "QuorinPlugIn/core/XMLHelper.h"

#include <libxml/parser.h>

namespace {

void onCharacters(void* context, const xmlChar* text, int length) {
    static_cast<XMLHelper*>(context)->characters(std::string(reinterpret_cast<const char*>(text), length));
}

void onEndElement(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*) {
    static_cast<XMLHelper*>(context)->endElement(reinterpret_cast<const char*>(localName));
}

void quiet(void*, const char*, ...) {}

}  // namespace

void XMLHelper::endElement(const std::string& name) {
    if (current_ == "\n" || name == "root") return;
    dict_[name] = current_;
}

void XMLHelper::startParse(const platform::Bytes& data) {
    dict_.clear();
    current_.clear();
    xmlSAXHandler sax{};
    // Without this mark libxml2 does not use the namespace-aware endElementNs handler.
    sax.initialized = XML_SAX2_MAGIC;
    sax.characters = onCharacters;
    sax.endElementNs = onEndElement;
    sax.warning = quiet;
    // Malformed input is not reported: the map holds just what closed before the parser stopped.
    sax.error = quiet;
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&sax, this, nullptr, 0, nullptr);
    if (!context) return;
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    xmlParseChunk(context, reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()), 1);
    xmlFreeParserCtxt(context);
}
