#pragma once
// Text operations of the cloud framework: blank test, query strings, URL
// encoding, version comparison and digests.
#include <string>

#include "platform/foundation/ValueForward.h"

enum FXComparisonResult { FXOrderedAscending = -1, FXOrderedSame = 0, FXOrderedDescending = 1 };

struct NSStringAdditions {
    static bool isWhitespaceAndNewlines(const std::string& text);
    // {key: [value or null, ...]} in the order the keys first appear.
    static platform::Value queryContentsUsingEncoding(const std::string& text);
    // `query` is a dictionary of texts, in its own order.
    static std::string stringByAddingQueryDictionary(const std::string& text, const platform::Value& query);
    // Raises "NSInternalInconsistencyException" when a value is not a text.
    static std::string stringByAddingURLEncodedQueryDictionary(const std::string& text, const platform::Value& query);
    static std::string urlEncoded(const std::string& text);
    // Ascending when the receiver is the earlier version.
    static FXComparisonResult versionStringCompare(const std::string& receiver, const std::string& other);
    static std::string md5Hash(const std::string& text);
    static std::string sha1Hash(const std::string& text);

    static std::string percentDecoded(const std::string& text);
};
