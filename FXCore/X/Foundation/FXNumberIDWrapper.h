#pragma once
#include <cstdint>
#include <functional>
#include <string>

// An unsigned 32-bit sequence number as a table key.
class FXNumberIDWrapper {
public:
    FXNumberIDWrapper() = default;
    explicit FXNumberIDWrapper(std::uint32_t value) : value_(value) {}
    static FXNumberIDWrapper wrapperWithID(std::uint32_t value) { return FXNumberIDWrapper(value); }

    std::uint32_t value() const { return value_; }
    void setValue(std::uint32_t value) { value_ = value; }

    bool operator==(const FXNumberIDWrapper& other) const { return value_ == other.value_; }
    std::size_t hash() const { return value_; }
    std::string description() const;

private:
    std::uint32_t value_ = 0;
};

template <>
struct std::hash<FXNumberIDWrapper> {
    std::size_t operator()(const FXNumberIDWrapper& w) const noexcept { return w.hash(); }
};
