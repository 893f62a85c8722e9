#pragma once
// A request BODY's elements as the senders write them: each after `Gap`
// blanks, the value escaped, `Gap` blanks at the end.
#include <string>

#include "QuorinPlugIn/core/QuorinText.h"

template <int Gap>
class QuorinXmlBody {
public:
    QuorinXmlBody& add(const char* name, const std::string& value) {
        text_.append(Gap, ' ');
        text_ += "<";
        element(name, value);
        return *this;
    }
    // Directly after the element before, without blanks.
    QuorinXmlBody& addTight(const char* name, const std::string& value) {
        text_ += "<";
        element(name, value);
        return *this;
    }
    std::string str() const { return text_.empty() ? text_ : text_ + std::string(Gap, ' '); }

private:
    void element(const char* name, const std::string& value) {
        text_ += name;
        text_ += ">" + QuorinText::xmlEscaped(value) + "</";
        text_ += name;
        text_ += ">";
    }
    std::string text_;
};
