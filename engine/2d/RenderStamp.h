#pragma once
// A fingerprint of everything a frame's drawing reads, taken each tick before
// drawing: a frame whose stamp equals the last one's would draw the same
// pixels, so it is not drawn. Each node adds its own fields; a node class that
// draws more than a node does adds what its drawing reads (stampDrawState).
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace cocos2d {

class RenderStamp {
public:
    void addBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 0x100000001b3ULL;  // FNV-1a, 64 bits
        }
    }
    template <class T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "add the fields of a non-trivial value one by one");
        addBytes(&value, sizeof value);
    }
    void add(std::string_view text) {
        add(text.size());
        addBytes(text.data(), text.size());
    }
    void add(const std::string& text) { add(std::string_view(text)); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

}  // namespace cocos2d
