/*
 * Runs the XML parser's initialisation once per process; concurrent callers wait for it.
 */
#include "platform/foundation/XmlLibrary.h"

#include <libxml/parser.h>

#include <mutex>

namespace platform {

void prepareXmlLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

}  // namespace platform
