#pragma once
// A record's text member and the reply member it is read from. A record's
// header names its keys with this alone; the files that map replies to
// records include JSONModel.h, and with it the JSON library.
#include <string>

template <class Record>
struct JSONModelKey {
    const char* name;
    std::string Record::*member;
    bool optional = false;
};
