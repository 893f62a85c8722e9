#pragma once
// A vector whose first N elements live inside the object itself, and only
// more of them on the heap. For values that mostly hold a handful of
// elements and are made by the thousand: each then costs no allocation of
// its own. Elements must move without throwing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace platform {

template <class T, std::size_t N>
class InlineVector {
    static_assert(N > 0, "an InlineVector holds at least one element inline");
    static_assert(std::is_nothrow_move_constructible_v<T>, "elements move without throwing");

public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;

    InlineVector() noexcept = default;
    InlineVector(const InlineVector& other) {
        reserve(other.size_);
        std::uninitialized_copy(other.begin(), other.end(), data_);
        size_ = other.size_;
    }
    InlineVector(InlineVector&& other) noexcept { take(other); }
    InlineVector& operator=(const InlineVector& other) {
        if (this != &other) {
            InlineVector copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    InlineVector& operator=(InlineVector&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }
    ~InlineVector() { release(); }

    size_type size() const noexcept { return size_; }
    bool empty() const noexcept { return size_ == 0; }
    size_type capacity() const noexcept { return capacity_; }
    // True while the elements are the object's own (no heap block).
    bool isInline() const noexcept { return data_ == inlineData(); }

    T* data() noexcept { return data_; }
    const T* data() const noexcept { return data_; }
    iterator begin() noexcept { return data_; }
    iterator end() noexcept { return data_ + size_; }
    const_iterator begin() const noexcept { return data_; }
    const_iterator end() const noexcept { return data_ + size_; }
    T& operator[](size_type i) noexcept { return data_[i]; }
    const T& operator[](size_type i) const noexcept { return data_[i]; }
    T& back() noexcept { return data_[size_ - 1]; }
    const T& back() const noexcept { return data_[size_ - 1]; }

    void reserve(size_type wanted) {
        if (wanted > capacity_) moveTo(allocate(wanted), wanted);
    }

    template <class... Args>
    T& emplace_back(Args&&... args) {
        if (size_ < capacity_) {
            T* made = ::new (static_cast<void*>(data_ + size_)) T(std::forward<Args>(args)...);
            ++size_;
            return *made;
        }
        // Made in the new block before the others move: the arguments may be one of them.
        const size_type grown = grownCapacity();
        T* block = allocate(grown);
        T* made;
        try {
            made = ::new (static_cast<void*>(block + size_)) T(std::forward<Args>(args)...);
        } catch (...) {
            deallocate(block, grown);
            throw;
        }
        moveTo(block, grown);
        ++size_;
        return *made;
    }
    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }

    // `value` before the element at `at`; the element made.
    iterator insert(const_iterator at, T value) {
        const auto index = static_cast<size_type>(at - data_);
        emplace_back(std::move(value));
        std::rotate(data_ + index, data_ + size_ - 1, data_ + size_);
        return data_ + index;
    }
    iterator erase(const_iterator at) {
        const auto index = static_cast<size_type>(at - data_);
        std::move(data_ + index + 1, data_ + size_, data_ + index);
        std::destroy_at(data_ + size_ - 1);
        --size_;
        return data_ + index;
    }
    void clear() noexcept {
        std::destroy(data_, data_ + size_);
        size_ = 0;
    }

    friend bool operator==(const InlineVector& a, const InlineVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    T* inlineData() noexcept { return reinterpret_cast<T*>(inline_); }
    const T* inlineData() const noexcept { return reinterpret_cast<const T*>(inline_); }
    static T* allocate(size_type n) {
        if (n > std::allocator_traits<std::allocator<T>>::max_size(std::allocator<T>()) || n > UINT32_MAX)
            throw std::length_error("InlineVector");
        return std::allocator<T>().allocate(n);
    }
    static void deallocate(T* block, size_type n) { std::allocator<T>().deallocate(block, n); }
    size_type grownCapacity() const { return std::max<size_type>(2 * size_type(capacity_), size_type(size_) + 1); }

    // The elements into `block` (of `n`), which the vector then owns.
    void moveTo(T* block, size_type n) noexcept {
        std::uninitialized_move(data_, data_ + size_, block);
        std::destroy(data_, data_ + size_);
        if (!isInline()) deallocate(data_, capacity_);
        data_ = block;
        capacity_ = static_cast<std::uint32_t>(n);
    }
    void release() noexcept {
        clear();
        if (!isInline()) deallocate(data_, capacity_);
        data_ = inlineData();
        capacity_ = N;
    }
    // Takes `other`'s elements (this one empty and inline): its heap block as it is, its own ones moved.
    void take(InlineVector& other) noexcept {
        if (other.isInline()) {
            std::uninitialized_move(other.begin(), other.end(), data_);
            size_ = other.size_;
            other.clear();
        } else {
            data_ = other.data_;
            size_ = other.size_;
            capacity_ = other.capacity_;
            other.data_ = other.inlineData();
            other.size_ = 0;
            other.capacity_ = N;
        }
    }

    T* data_ = inlineData();
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
    alignas(T) unsigned char inline_[N * sizeof(T)];
};

}  // namespace platform
