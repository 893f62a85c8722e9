/*
 * Parses predicate format strings into a tree of nodes, evaluates that tree against attribute
 * values and prints it back as text. Parser is a recursive descent over the format, taking
 * arguments from left to right as it meets their markers and raising an exception on anything it
 * cannot read. The resulting nodes are const and shared, so predicates can be combined without
 * copying their trees. Evaluation walks the tree and asks the caller's reader for each attribute
 * it reaches. compareValues supplies the ordering used there and is also open to other callers.
 */
#include "platform/data/Predicate.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Value.h"

namespace platform::data {

// And and Or have two children, Not has one, and only Compare uses key, op, value and
// caseInsensitive. The defaults count: a fresh node is the true predicate, and a Compare node
// whose op is left alone tests equality.
struct Predicate::Node {
    enum class Kind { True, And, Or, Not, Compare } kind = Kind::True;
    // describe() indexes its table of names by these values, so the order here and there must stay
    // the same.
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Contains, BeginsWith, EndsWith, Like, In } op = Op::Eq;
    bool caseInsensitive = false;
    // Height of the tree below and including this node; a leaf is 1. The parser uses it to refuse
    // formats that are too deep.
    int depth = 1;
    std::string key;
    Value value;
    std::vector<std::shared_ptr<const Node>> children;
};

namespace {

using Node = Predicate::Node;

[[noreturn]] void malformed(const std::string& format, const std::string& why) {
    throw Exception("NSInvalidArgumentException", "Unable to parse the format string \"" + format + "\": " + why);
}

// Booleans count as numbers, so a flag stored as true matches "flag == 1".
bool isNumber(const Value& v) { return v.is_number() || v.is_boolean(); }
double asNumber(const Value& v) { return v.is_boolean() ? (v.get<bool>() ? 1.0 : 0.0) : v.get<double>(); }

// Works byte by byte; in the default "C" locale only A to Z change, and the bytes of other UTF-8
// characters stay as they are. The cast to unsigned char is needed because tolower is undefined
// for negative values.
std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Nesting (parentheses, NOT, and chains of AND and OR) beyond this is refused:
// the tree is walked recursively when it is evaluated, described and freed.
constexpr int kMaxDepth = 200;

// One method per level of precedence: parseOr calls parseAnd, which calls parseUnary, which
// reaches a comparison or starts again inside parentheses. pos_ moves forward through the text and
// nextArg_ through the arguments. An instance serves for one parse.
class Parser {
public:
    Parser(const std::string& format, std::vector<Value> args) : f_(format), args_(std::move(args)) {}

    std::shared_ptr<const Node> parse() {
        auto node = parseOr();
        skipSpace();
        // Text left over means the grammar stopped early: "a == 1 b" is refused with "unexpected
        // text at 7".
        if (pos_ != f_.size()) malformed(f_, "unexpected text at " + std::to_string(pos_));
        if (nextArg_ != args_.size()) malformed(f_, "more arguments than %@ markers");
        return node;
    }

private:
    void skipSpace() {
        while (pos_ < f_.size() && std::isspace(static_cast<unsigned char>(f_[pos_]))) ++pos_;
    }
    // Consumes `w` if it comes next, in any letter case, and `w` itself must be given in capitals.
    // On a mismatch only the leading spaces are consumed, so callers can try one word after
    // another.
    bool word(const char* w) {
        skipSpace();
        std::size_t n = std::char_traits<char>::length(w);
        if (f_.size() - pos_ < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::toupper(static_cast<unsigned char>(f_[pos_ + i])) != w[i]) return false;
        // A word made of letters must end at a boundary, or "OR" would match the start of "ORDER".
        // Symbols need none, so "a==1" parses without spaces.
        bool alpha = std::isalpha(static_cast<unsigned char>(w[0]));
        if (alpha && pos_ + n < f_.size() && (std::isalnum(static_cast<unsigned char>(f_[pos_ + n])) || f_[pos_ + n] == '_'))
            return false;
        pos_ += n;
        return true;
    }
    // Chains grow to the left, one level per operator: "a == 1 AND b == 2 AND c == 3" gives depth
    // 2, then 3. A plain chain of 200 comparisons therefore just passes and one of 201 is refused.
    std::shared_ptr<const Node> combine(Node::Kind kind, std::shared_ptr<const Node> a, std::shared_ptr<const Node> b) {
        auto n = std::make_shared<Node>();
        n->kind = kind;
        n->depth = std::max(a->depth, b->depth) + 1;
        n->children = {std::move(a), std::move(b)};
        if (n->depth > kMaxDepth) malformed(f_, "nested too deeply");
        return n;
    }
    // Guards the parser's own recursion through parentheses and NOT.
    struct Nesting {
        // The check has to happen on the way down: depth is known only once a subtree is complete,
        // and a long run of "(" would exhaust the stack before that.
        explicit Nesting(Parser& p) : p_(p) {
            if (++p_.nesting_ > kMaxDepth) malformed(p_.f_, "nested too deeply");
        }
        ~Nesting() { --p_.nesting_; }
        Parser& p_;
    };
    // AND binds tighter because each operand of OR is a whole AND chain: "x == 1 OR y == 2 AND z
    // == 3" becomes (x OR (y AND z)).
    std::shared_ptr<const Node> parseOr() {
        auto left = parseAnd();
        while (word("OR") || word("||")) left = combine(Node::Kind::Or, left, parseAnd());
        return left;
    }
    std::shared_ptr<const Node> parseAnd() {
        auto left = parseUnary();
        while (word("AND") || word("&&")) left = combine(Node::Kind::And, left, parseUnary());
        return left;
    }
    std::shared_ptr<const Node> parseUnary() {
        Nesting nesting(*this);
        // NOT takes only the next unary term, so "NOT a == 1 AND b == 2" negates the first
        // comparison alone.
        if (word("NOT") || word("!")) {
            auto n = std::make_shared<Node>();
            n->kind = Node::Kind::Not;
            n->children = {parseUnary()};
            n->depth = n->children[0]->depth + 1;
            return n;
        }
        skipSpace();
        if (pos_ < f_.size() && f_[pos_] == '(') {
            ++pos_;
            auto inner = parseOr();
            skipSpace();
            if (pos_ >= f_.size() || f_[pos_] != ')') malformed(f_, "missing )");
            ++pos_;
            // Parentheses leave no node of their own; they only shape the tree.
            return inner;
        }
        // Must be tried before the comparison, which would take the word for an attribute name.
        if (word("TRUEPREDICATE")) return std::make_shared<Node>();
        return parseComparison();
    }
    // Dots are part of the name, and a dotted key goes to the reader as one string, not split into
    // steps.
    std::string parseKey() {
        skipSpace();
        std::size_t start = pos_;
        while (pos_ < f_.size() && (std::isalnum(static_cast<unsigned char>(f_[pos_])) || f_[pos_] == '_' || f_[pos_] == '.'))
            ++pos_;
        if (start == pos_) malformed(f_, "expected an attribute name at " + std::to_string(start));
        return f_.substr(start, pos_ - start);
    }
    Value parseValue() {
        skipSpace();
        if (pos_ >= f_.size()) malformed(f_, "expected a value");
        // Each marker takes the next argument as it stands, whichever marker is written: the
        // argument's type is not checked against it.
        if (f_.compare(pos_, 2, "%@") == 0 || f_.compare(pos_, 2, "%d") == 0 || f_.compare(pos_, 3, "%ld") == 0 ||
            f_.compare(pos_, 2, "%K") == 0) {
            pos_ += f_.compare(pos_, 3, "%ld") == 0 ? 3 : 2;
            if (nextArg_ >= args_.size()) malformed(f_, "fewer arguments than markers");
            // Copied into the tree as a value, never pasted into the text, so quotes or operators
            // inside an argument have no effect on the parse.
            return args_[nextArg_++];
        }
        char c = f_[pos_];
        if (c == '"' || c == '\'') {
            std::string s;
            for (++pos_; pos_ < f_.size() && f_[pos_] != c; ++pos_) {
                // A backslash makes the next character literal, so \" is a quote inside the text.
                // There are no control escapes: \n yields the letter n.
                if (f_[pos_] == '\\' && pos_ + 1 < f_.size()) ++pos_;
                s += f_[pos_];
            }
            if (pos_ >= f_.size()) malformed(f_, "unterminated text");
            ++pos_;
            return s;
        }
        // These words are read only when unquoted; "YES" in quotes has already been returned as
        // text above.
        if (word("YES") || word("TRUE")) return true;
        if (word("NO") || word("FALSE")) return false;
        if (word("NIL") || word("NULL")) return nullptr;
        std::size_t start = pos_;
        if (f_[pos_] == '-' || f_[pos_] == '+') ++pos_;
        while (pos_ < f_.size() && (std::isdigit(static_cast<unsigned char>(f_[pos_])) || f_[pos_] == '.')) ++pos_;
        // The scan accepts any mix of digits and dots and leaves the judgement to from_chars:
        // "1.2.3" stops at the second dot, so r.ptr falls short of `last` and the number is
        // refused.
        std::string num = f_.substr(start, pos_ - start);
        if (num.empty() || num == "-" || num == "+") malformed(f_, "expected a value at " + std::to_string(start));
        // from_chars accepts a leading minus but not a plus, so the plus is stepped over.
        const char* first = num.data() + (num[0] == '+' ? 1 : 0);
        const char* last = num.data() + num.size();
        std::from_chars_result r;
        Value v;
        // A dot decides the kind: "3" becomes an integer and "3.0" a double. The two still compare
        // as equal, since compareValues turns both into doubles.
        if (num.find('.') != std::string::npos) {
            double d = 0;
            r = std::from_chars(first, last, d);
            v = d;
        } else {
            long long i = 0;
            r = std::from_chars(first, last, i);
            v = i;
        }
        // Catches integers beyond 64 bits, such as 9223372036854775808, which is one more than the
        // largest.
        if (r.ec == std::errc::result_out_of_range) malformed(f_, "number out of range: " + num);
        if (r.ec != std::errc() || r.ptr != last) malformed(f_, "malformed number: " + num);
        return v;
    }
    std::shared_ptr<const Node> parseComparison() {
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Compare;
        skipSpace();
        // Here %K stands for the attribute name, so its argument must be a string. It is taken
        // before the one for the value, in the order of the text.
        if (f_.compare(pos_, 2, "%K") == 0) {
            pos_ += 2;
            if (nextArg_ >= args_.size() || !args_[nextArg_].is_string()) malformed(f_, "%K needs a key argument");
            n->key = args_[nextArg_++].get<std::string>();
        } else {
            n->key = parseKey();
        }
        skipSpace();
        struct OpWord { const char* text; Node::Op op; };
        // The first match wins, so longer symbols must stand before their own prefixes. With "<"
        // ahead of "<=", "a <= 3" would leave "= 3" to be read as a value and fail.
        static const OpWord ops[] = {{"==", Node::Op::Eq}, {"!=", Node::Op::Ne}, {"<>", Node::Op::Ne},
                                     {"<=", Node::Op::Le}, {">=", Node::Op::Ge}, {"=<", Node::Op::Le},
                                     {"=>", Node::Op::Ge}, {"<", Node::Op::Lt},  {">", Node::Op::Gt},
                                     {"=", Node::Op::Eq},  {"CONTAINS", Node::Op::Contains},
                                     {"BEGINSWITH", Node::Op::BeginsWith}, {"ENDSWITH", Node::Op::EndsWith},
                                     {"LIKE", Node::Op::Like}, {"IN", Node::Op::In}};
        bool found = false;
        for (const auto& o : ops) {
            if (word(o.text)) {
                n->op = o.op;
                found = true;
                break;
            }
        }
        if (!found) malformed(f_, "expected a comparison after " + n->key);
        // The suffix must touch the operator, as in CONTAINS[c], because no space is skipped
        // before this test. [cd] sets the same flag as [c], and evaluation folds letter case only.
        if (f_.compare(pos_, 4, "[c] ") == 0 || f_.compare(pos_, 3, "[c]") == 0 || f_.compare(pos_, 4, "[cd]") == 0) {
            n->caseInsensitive = true;
            pos_ = f_.find(']', pos_) + 1;
        }
        n->value = parseValue();
        return n;
    }

    // A reference, not a copy: the format string must outlive the parser.
    const std::string& f_;
    std::vector<Value> args_;
    std::size_t pos_ = 0;
    std::size_t nextArg_ = 0;
    int nesting_ = 0;
};

// "*" any run of characters, "?" one; linear in practice, with no regular
// expression to grow exponentially on a pattern of many stars.
bool likeMatch(std::string_view text, std::string_view pattern) {
    // `star` is the place of the last "*" in the pattern and `resume` the place in the text where
    // its run currently ends. On a mismatch the star swallows one more byte and matching restarts
    // behind it. Only the last star is ever revisited. For text "abcb" and pattern "*b", the b at
    // 1 matches but leaves text over, so the star grows until the b at 3 ends both.
    std::size_t t = 0, p = 0, star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        // Tested before the literal match, so a "*" in the pattern is a wildcard even where the
        // text holds a "*" too.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            // One step is one byte, so a character that UTF-8 writes in two bytes needs two "?".
            ++t, ++p;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    // The text is used up; the pattern matches only if nothing but stars was left in it.
    return p == pattern.size();
}

// And and Or stop at the first child that settles the result, so the reader may not be called for
// every key. A comparison reads its key once.
bool evaluateNode(const Node& n, const Predicate::KeyReader& read) {
    switch (n.kind) {
        case Node::Kind::True: return true;
        case Node::Kind::And: return evaluateNode(*n.children[0], read) && evaluateNode(*n.children[1], read);
        case Node::Kind::Or: return evaluateNode(*n.children[0], read) || evaluateNode(*n.children[1], read);
        case Node::Kind::Not: return !evaluateNode(*n.children[0], read);
        case Node::Kind::Compare: break;
    }
    Value left = read(n.key);
    const Value& right = n.value;
    if (n.op == Node::Op::In) {
        // IN needs an array on the right; anything else, like an empty array, matches nothing.
        if (!right.is_array()) return false;
        for (const auto& item : right)
            if (compareValues(left, item) == 0 && left.is_null() == item.is_null()) return true;
        return false;
    }
    if (n.op == Node::Op::Contains || n.op == Node::Op::BeginsWith || n.op == Node::Op::EndsWith ||
        n.op == Node::Op::Like) {
        // A null or non-text side makes the text operators false, not an error. NOT (name CONTAINS
        // "x") is therefore true for an object without a name.
        if (!left.is_string() || !right.is_string()) return false;
        std::string a = left.get<std::string>(), b = right.get<std::string>();
        if (n.caseInsensitive) a = lower(a), b = lower(b);
        switch (n.op) {
            case Node::Op::Contains: return a.find(b) != std::string::npos;
            case Node::Op::BeginsWith: return a.rfind(b, 0) == 0;
            // The size test comes first because a.size() - b.size() is unsigned and would wrap
            // around for a longer b.
            case Node::Op::EndsWith: return a.size() >= b.size() && a.compare(a.size() - b.size(), b.size(), b) == 0;
            default: return likeMatch(a, b);
        }
    }
    // Equality with nil is true only for absent values; other comparisons with nil are false.
    if (left.is_null() || right.is_null()) {
        // With an absent attribute, "x == nil" is true, "x != 5" is true and "x < 5" is false.
        bool bothNull = left.is_null() && right.is_null();
        if (n.op == Node::Op::Eq) return bothNull;
        if (n.op == Node::Op::Ne) return !bothNull;
        return false;
    }
    if (isNumber(left) != isNumber(right) && !(left.is_string() && right.is_string())) {
        // A text attribute compared with a number (or the reverse) is never equal.
        return n.op == Node::Op::Ne;
    }
    int c;
    // Folding applies only when both sides are texts; all other pairs ignore the flag.
    if (n.caseInsensitive && left.is_string() && right.is_string())
        c = lower(left.get<std::string>()).compare(lower(right.get<std::string>()));
    else
        c = compareValues(left, right);
    switch (n.op) {
        case Node::Op::Eq: return c == 0;
        case Node::Op::Ne: return c != 0;
        case Node::Op::Lt: return c < 0;
        case Node::Op::Le: return c <= 0;
        case Node::Op::Gt: return c > 0;
        case Node::Op::Ge: return c >= 0;
        default: return false;
    }
}

// Each AND and OR is put in parentheses, so the printed text shows the grouping the parser chose,
// even where the format had none.
std::string describe(const Node& n) {
    switch (n.kind) {
        case Node::Kind::True: return "TRUEPREDICATE";
        case Node::Kind::And: return "(" + describe(*n.children[0]) + " AND " + describe(*n.children[1]) + ")";
        case Node::Kind::Or: return "(" + describe(*n.children[0]) + " OR " + describe(*n.children[1]) + ")";
        case Node::Kind::Not: return "NOT " + describe(*n.children[0]);
        case Node::Kind::Compare: break;
    }
    static const char* names[] = {"==", "!=", "<", "<=", ">", ">=", "CONTAINS", "BEGINSWITH", "ENDSWITH", "LIKE", "IN"};
    // The replace handler matters: by default dump() throws on text that is not valid UTF-8, and a
    // description should not fail over such a value.
    return n.key + " " + names[static_cast<int>(n.op)] + (n.caseInsensitive ? "[c] " : " ") +
           n.value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

}  // namespace

// The result is exactly -1, 0 or 1. Nulls are settled first, so the later branches see two real
// values. Numbers are compared as doubles, which lets 1, 1.0 and true count as equal.
int compareValues(const Value& a, const Value& b) {
    if (a.is_null() || b.is_null()) return a.is_null() == b.is_null() ? 0 : (a.is_null() ? -1 : 1);
    if (isNumber(a) && isNumber(b)) {
        double x = asNumber(a), y = asNumber(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.is_string() && b.is_string()) {
        int c = a.get_ref<const std::string&>().compare(b.get_ref<const std::string&>());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Different kinds: order by kind so sorting stays total.
    return a.type() < b.type() ? -1 : (b.type() < a.type() ? 1 : (a == b ? 0 : (a < b ? -1 : 1)));
}

Predicate Predicate::withFormat(const std::string& format, std::vector<Value> arguments) {
    // The parser is a temporary that lives until the end of this statement, so its reference to
    // `format` stays valid throughout the parse.
    return Predicate(Parser(format, std::move(arguments)).parse());
}

// Builds the node directly, with no format to parse, so any key or value is taken as it is. A null
// value matches objects where the attribute is absent.
Predicate Predicate::equals(const std::string& key, Value value) {
    auto n = std::make_shared<Node>();
    n->kind = Node::Kind::Compare;
    n->key = key;
    n->value = std::move(value);
    return Predicate(n);
}

Predicate Predicate::truePredicate() { return Predicate(std::make_shared<Node>()); }

// Both operands are evaluated when the predicate is built, as with any overloaded &&; the short
// cut applies later, in evaluation. The new node shares the two trees, so the operands stay usable
// and may be destroyed in any order.
Predicate Predicate::operator&&(const Predicate& other) const {
    auto n = std::make_shared<Node>();
    n->kind = Node::Kind::And;
    n->children = {root_, other.root_};
    return Predicate(n);
}

Predicate Predicate::operator||(const Predicate& other) const {
    auto n = std::make_shared<Node>();
    n->kind = Node::Kind::Or;
    n->children = {root_, other.root_};
    return Predicate(n);
}

Predicate Predicate::operator!() const {
    auto n = std::make_shared<Node>();
    n->kind = Node::Kind::Not;
    n->children = {root_};
    return Predicate(n);
}

bool Predicate::evaluate(const KeyReader& reader) const { return evaluateNode(*root_, reader); }

std::string Predicate::description() const { return describe(*root_); }

}  // namespace platform::data
