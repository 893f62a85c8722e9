#pragma once
// The kinds of key an operation session keeps its records under (the keys
// themselves are in NDSessionKeys.h).

// The name a session keeps a record of type T under.
template <class T>
struct NDSessionKey {
    const char* name;
};

// A plain value (a count, a flag, a list) a session keeps under its name.
template <class T>
struct NDSessionValueKey {
    const char* name;
};

// A record's key whose type its holder need not know: a table row's input,
// handed on as it is. Made only from a typed key.
class NDAnySessionKey {
public:
    template <class T>
    constexpr NDAnySessionKey(NDSessionKey<T> key) : name_(key.name) {}
    constexpr const char* name() const { return name_; }

private:
    const char* name_;
};
