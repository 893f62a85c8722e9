/*
 * Extends the C++ code that protoc generates from a proto2 schema: messages gain extra members, a
 * separate builder class and a registration function for their type names. Generate() first has
 * collectMessage() turn descriptors into MessageInfo and FieldInfo records, checking names and
 * field types on the way, and then prints from those records through templates into protoc's
 * insertion points. The checks finish before the first stream is opened, so a rejected schema
 * writes nothing. The text lands inside files made by protoc's own C++ generator, which must
 * therefore have run on the same schema, into the same output, beforehand.
 */
#include "tools/protoc-gen-builder/BuilderGenerator.h"

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/io/printer.h>
#include <google/protobuf/io/zero_copy_stream.h>

#include "messages/core/pelix_options.pb.h"
#include "tools/protoc-gen-builder/Naming.h"

namespace buildergen {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::compiler::GeneratorContext;
using google::protobuf::io::Printer;
using Vars = std::map<std::string, std::string>;

// One field as the templates need it: the spellings of its name and the kind that selects which
// operations are printed. String and bytes fields keep the default kind Text and an empty element;
// collectMessage() sets both for the other three kinds.
struct FieldInfo {
    enum class Kind { Text, Number, List, Message };
    const FieldDescriptor* field = nullptr;
    Kind kind = Kind::Text;
    std::string camel;    // accessToken
    std::string cap;      // AccessToken
    std::string cpp;      // accesstoken: protoc's accessor
    std::string element;  // qualified class of a list's elements or of an embedded message
};

// One message with its options already resolved, so the printing functions need not look at the
// schema again. The name is kept in several spellings because the templates need the bare class,
// the class from global scope and the builder, while the insertion point needs the dotted schema
// name, package included.
struct MessageInfo {
    // Borrowed, as FieldInfo::field is: descriptors belong to protoc's pool and nothing here frees
    // them.
    const Descriptor* descriptor = nullptr;
    std::string cls;        // UploadContactInfoList_ItemList
    std::string qualified;  // ::UploadContactInfoList_ItemList
    std::string builder;    // UploadContactInfoList_ItemList_Builder
    std::string full;       // UploadContactInfoList.ItemList
    // Turned off by the schema's no_delimited_parse option; both the declaration and the
    // definition of the stream parser depend on it.
    bool delimitedParse = true;
    // Names registered for the MessagePort transport, while jsonTypes holds those for PlainJson. A
    // message with neither gets no registry entry and no replyType constant.
    std::vector<std::string> msgTypes;
    std::vector<std::string> jsonTypes;
    // Filled in for messages without type names too, but printed just for those that have one.
    std::string reply;
    std::string replySchema;  // the class of the reply's schema, when the file has one
    double replyWaitSeconds = 0;  // none given: the sender's usual wait
    std::vector<FieldInfo> fields;
};

// Turns the dots of a package into scope marks: "a.b" becomes "a::b". An empty package gives an
// empty string, which the callers take to mean the global namespace.
std::string namespaceOf(const std::string& package) {
    std::string ns;
    for (char c : package) {
        if (c == '.') ns += "::";
        else ns.push_back(c);
    }
    return ns;
}

// Recurses outwards and joins the enclosing types with underscores, matching the flat class names
// protoc gives nested messages: C inside B inside A becomes A_B_C.
std::string className(const Descriptor* descriptor) {
    if (descriptor->containing_type() != nullptr) return className(descriptor->containing_type()) + "_" + descriptor->name();
    return descriptor->name();
}

// The leading "::" starts the lookup at global scope, so a like-named namespace or member near the
// generated code cannot capture the name. Message M in package a.b gives "::a::b::M"; without a
// package it is "::M".
std::string qualifiedName(const Descriptor* descriptor) {
    const std::string ns = namespaceOf(descriptor->file()->package());
    return (ns.empty() ? "::" : "::" + ns + "::") + className(descriptor);
}

// Names of the fixed operations and types that the templates add to messages and builders. A field
// whose derived operation has such a name would clash inside the generated class, so claim() turns
// it down: a string field called data would need an accessor data(). A new fixed operation in the
// templates needs its name added here as well.
const std::set<std::string>& reservedNames() {
    static const std::set<std::string> names = {
        "Builder", "builder", "builderWithPrototype", "defaultInstance", "isInitialized", "serializedSize",
        "data", "delimitedData", "parseFromData", "parseDelimitedFromInputStream", "result", "clear", "clone",
        "build", "buildPartial", "mergeFrom", "mergeFromData", "Reply", "replyType"};
    return names;
}

// Works depth-first: nested types are appended before the type that holds them, so Outer with
// Inner inside yields Inner, then Outer. Stops at the first thing it cannot support, returning
// false with *error set. `out` may by then hold messages gathered earlier; Generate() gives up
// without using them.
bool collectMessage(const Descriptor* descriptor, std::vector<MessageInfo>& out, std::string* error) {
    for (int i = 0; i < descriptor->nested_type_count(); ++i) {
        if (!collectMessage(descriptor->nested_type(i), out, error)) return false;
    }
    // protoc represents a map field as a synthetic nested message marked map_entry. The recursion
    // above therefore meets it here, before the map field itself is looked at.
    if (descriptor->options().map_entry()) {
        *error = descriptor->full_name() + ": map fields are not part of the message family";
        return false;
    }
    MessageInfo info;
    info.descriptor = descriptor;
    info.cls = className(descriptor);
    info.qualified = qualifiedName(descriptor);
    info.builder = info.cls + "_Builder";
    info.full = descriptor->full_name();
    const auto& options = descriptor->options();
    info.delimitedParse = !options.GetExtension(pelix::no_delimited_parse);
    for (int i = 0; i < options.ExtensionSize(pelix::msg_type); ++i) {
        info.msgTypes.push_back(options.GetExtension(pelix::msg_type, i));
    }
    for (int i = 0; i < options.ExtensionSize(pelix::json_type); ++i) {
        info.jsonTypes.push_back(options.GetExtension(pelix::json_type, i));
    }
    // An explicit option wins, even when it is set to an empty string, because HasExtension() asks
    // for presence and not for content. Otherwise the reply's name is derived from the message's
    // own short name, without its enclosing types.
    info.reply = options.HasExtension(pelix::reply) ? options.GetExtension(pelix::reply)
                                                    : defaultReplyName(descriptor->name());
    // A reply's schema is the message of the same file named as the reply is
    // ("getSmsCodeRsp" -> GetSmsCodeRsp).
    if (!info.msgTypes.empty() || !info.jsonTypes.empty()) {
        // Finds top-level messages of this file. When there is no match replySchema stays empty,
        // which is no error: printClassScope() then leaves out the Reply alias.
        if (const Descriptor* reply = descriptor->file()->FindMessageTypeByName(capitalised(info.reply)))
            info.replySchema = qualifiedName(reply);
    }
    // Without the option the value stays 0, and 0 is what the registration entry then carries.
    if (options.HasExtension(pelix::reply_wait_seconds))
        info.replyWaitSeconds = options.GetExtension(pelix::reply_wait_seconds);

    std::set<std::string> names;
    // Reserves one operation name for this message; the insertion both tests for a duplicate and
    // records the name. It works on derived names because two different fields can still meet: a
    // repeated message field item needs itemList(), and so would a string field whose camel-case
    // name is itemList.
    auto claim = [&](const std::string& name, const FieldDescriptor* field) {
        if (reservedNames().count(name) != 0 || !names.insert(name).second) {
            *error = field->full_name() + ": the operation name \"" + name + "\" is taken";
            return false;
        }
        return true;
    };
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* field = descriptor->field(i);
        FieldInfo f;
        f.field = field;
        f.camel = camelCase(field->name());
        f.cap = capitalised(f.camel);
        f.cpp = protocAccessorName(field->name());
        // Both spellings are tested because both are printed as identifiers: cpp in calls to
        // protoc's accessors, camel in the operations added beside them.
        if (isCppKeyword(f.cpp) || isCppKeyword(f.camel)) {
            *error = field->full_name() + ": a field may not be named like a C++ keyword";
            return false;
        }
        if (field->real_containing_oneof() != nullptr) {
            *error = field->full_name() + ": oneof fields are not part of the message family";
            return false;
        }
        const bool text = field->type() == FieldDescriptor::TYPE_STRING || field->type() == FieldDescriptor::TYPE_BYTES;
        const bool number = field->type() == FieldDescriptor::TYPE_INT32 || field->type() == FieldDescriptor::TYPE_INT64;
        // The field's shape decides its kind and the names it claims, and those names must match
        // what the templates print for that kind. Repeated strings and numbers reach the last
        // branch and are refused, as are types such as bool, double and enum.
        if (field->is_repeated() && field->type() == FieldDescriptor::TYPE_MESSAGE) {
            f.kind = FieldInfo::Kind::List;
            f.element = qualifiedName(field->message_type());
            // Claims the builder's full set of list operations, although the message class gets
            // just the two readers, so one check covers both classes.
            if (!claim(f.camel + "List", field) || !claim(f.camel + "AtIndex", field) ||
                !claim("replace" + f.cap + "AtIndexWith", field) || !claim("add" + f.cap, field) ||
                !claim("addAll" + f.cap, field) || !claim("clear" + f.cap + "List", field)) {
                return false;
            }
        } else if (!field->is_repeated() && (text || number || field->type() == FieldDescriptor::TYPE_MESSAGE)) {
            if (number) {
                f.kind = FieldInfo::Kind::Number;
                // For a number, element carries the integer type; fieldVars() uses it for the
                // setter's parameter and for the getter's result.
                f.element = field->type() == FieldDescriptor::TYPE_INT32 ? "::std::int32_t" : "::std::int64_t";
            } else if (!text) {
                f.kind = FieldInfo::Kind::Message;
                f.element = qualifiedName(field->message_type());
            }
            if (!claim(f.camel, field) || !claim("has" + f.cap, field) || !claim("set" + f.cap, field) ||
                !claim("clear" + f.cap, field)) {
                return false;
            }
        } else {
            *error = field->full_name() +
                     ": only string, int32 and int64 fields and embedded messages are part of the message family";
            return false;
        }
        info.fields.push_back(std::move(f));
    }
    // Reached once the fields have passed, so `out` receives no half-filled record. `info` is
    // moved from here and not used again.
    out.push_back(std::move(info));
    return true;
}

// Values for the $...$ placeholders of the message-level templates. Printer treats a placeholder
// without a value as an error, so a new one in a template needs an entry here, in fieldVars() or
// in the call itself.
Vars messageVars(const MessageInfo& m) {
    return {{"cls", m.cls}, {"qcls", m.qualified}, {"builder", m.builder}, {"full", m.full}};
}

// Adds one field's names and types to those of its message. For a string field type is
// ::std::string, ret a const reference to it and elem empty. For an int32 field elem, type and ret
// are all ::std::int32_t. For an embedded message elem and type are its class and ret a const
// reference to that.
Vars fieldVars(const MessageInfo& m, const FieldInfo& f) {
    Vars vars = messageVars(m);
    vars["camel"] = f.camel;
    vars["cap"] = f.cap;
    vars["cpp"] = f.cpp;
    vars["elem"] = f.element;
    vars["type"] = f.kind == FieldInfo::Kind::Text ? "::std::string" : f.element;
    // Numbers are handed out by value, as protoc's own accessors do.
    vars["ret"] = f.kind == FieldInfo::Kind::Number ? f.element : "const " + vars["type"] + "&";
    vars["name"] = f.field->name();
    return vars;
}

// Makes a C++ string literal: the text is wrapped in quotes, and a backslash goes before each
// quote or backslash inside it. Three characters a"b thus become the six characters "a\"b". Other
// characters are copied unchanged.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out.push_back('\\');
        out.push_back(c);
    }
    return out + "\"";
}

// ---- .pb.h ---------------------------------------------------------------

void printIncludes(Printer& p, const std::vector<MessageInfo>& messages, const std::string& ns) {
    // The definitions call the rest of the codec (MessageCodec.h, from the .pb.cc),
    // so a reader of a message compiles only what the inline bodies need.
    p.Print("#include <atomic>\n#include <cstdint>\n#include <istream>\n#include <memory>\n#include <string>\n"
            "#include <string_view>\n\n#include \"messages/core/MessageLists.h\"\n"
            "#include \"platform/foundation/Bytes.h\"\n\n"
            "namespace messages {\nclass ExtensionRegistry;\n}  // namespace messages\n");
    if (!ns.empty()) p.Print("namespace $ns$ {\n", "ns", ns);
    // Forward declarations, needed because the message classes name their builders in return types
    // and friend declarations, and those classes come before the builder classes in the header.
    for (const auto& m : messages) p.Print("class $builder$;\n", "builder", m.builder);
    if (!ns.empty()) p.Print("}  // namespace $ns$\n", "ns", ns);
}

// Prints the members that go inside protoc's message class. They are declarations, apart from
// constants, aliases and data, because the builder is still an incomplete type there; the bodies
// come from printMessageInlines() and printMessageDefinitions(). A change to a signature here has
// to be repeated in whichever of those two defines it.
void printClassScope(Printer& p, const MessageInfo& m) {
    const Vars vars = messageVars(m);
    p.Print(vars,
            "// The request-message family's operations (builder, presence, size, bytes).\n"
            " public:\n"
            "  using Builder = $builder$;\n"
            "  // A new, empty builder (also when asked of an instance).\n"
            "  static $builder$ builder();\n"
            "  // A new builder into which `prototype` has been merged.\n"
            "  static $builder$ builderWithPrototype(const $cls$& prototype);\n"
            "  static const $cls$& defaultInstance();\n"
            "  bool isInitialized() const;\n"
            "  // The encoded length; kept once the message has been built.\n"
            "  ::std::int32_t serializedSize() const;\n"
            "  // The encoding, in one buffer of exactly serializedSize() bytes.\n"
            "  ::platform::Bytes data() const;\n"
            "  // The length as a varint, then the encoding.\n"
            "  ::platform::Bytes delimitedData() const;\n"
            "  // Decodes and builds; raises \"InvalidProtocolBuffer\" or \"UninitializedMessage\".\n"
            "  static ::std::shared_ptr<const $cls$> parseFromData(const ::platform::Bytes& data);\n");
    if (!m.msgTypes.empty() || !m.jsonTypes.empty()) {
        p.Print({{"reply", quoted(m.reply)}},
                "  // The \"msgType\" of the reply.\n"
                "  static constexpr ::std::string_view replyType = $reply$;\n");
    }
    if (!m.replySchema.empty()) {
        p.Print({{"schema", m.replySchema}},
                "  // The schema of the reply's content (messages::readPlainJson).\n"
                "  using Reply = $schema$;\n");
    }
    if (m.delimitedParse) {
        p.Print(vars,
                "  // One length-prefixed message from the stream; null at its end.\n"
                "  static ::std::shared_ptr<const $cls$> parseDelimitedFromInputStream(::std::istream& input);\n");
    }
    for (const auto& f : m.fields) {
        const Vars fv = fieldVars(m, f);
        if (f.kind == FieldInfo::Kind::List) {
            p.Print(fv,
                    "  const ::google::protobuf::RepeatedPtrField<$elem$>& $camel$List() const;\n"
                    "  const $elem$& $camel$AtIndex(::std::int32_t index) const;\n");
        } else {
            p.Print(fv, "  bool has$cap$() const;\n");
            // When the two spellings agree, as for a field called name, protoc's accessor already
            // serves and declaring it again would not compile. accessToken differs from
            // accesstoken and so gets an accessor of its own.
            if (f.camel != f.cpp) p.Print(fv, "  $ret$ $camel$() const;\n");
        }
    }
    // The size starts at -1, a value no encoded length can have. It is mutable and atomic so that
    // the const serializedSize() can store a length in a message that several threads share. The
    // builder is a friend because buildPartial() sets pelixSealed_. The closing "public:" keeps
    // private access from reaching text that follows the insertion.
    p.Print(vars,
            " private:\n"
            "  friend class $builder$;\n"
            "  mutable ::std::atomic<::std::int32_t> pelixSerializedSize_{-1};\n"
            "  bool pelixSealed_ = false;\n"
            " public:\n");
}

// Declares the builder at namespace scope, after protoc's message classes, so the inline addAll
// body can use the complete message type. The builder can be moved but not copied, since it has
// sole ownership of its message; clone() is the explicit way to get a second one.
void printBuilderClass(Printer& p, const MessageInfo& m) {
    const Vars vars = messageVars(m);
    p.Print(vars,
            "// Fills one $cls$ and hands it over once: after build() or buildPartial()\n"
            "// the builder holds nothing, its setters change nothing and build() returns\n"
            "// null; clear() starts it afresh.\n"
            "class $builder$ {\n"
            " public:\n"
            "  $builder$();\n"
            "  $builder$($builder$&& other) noexcept;\n"
            "  $builder$& operator=($builder$&& other) noexcept;\n"
            "  $builder$(const $builder$&) = delete;\n"
            "  $builder$& operator=(const $builder$&) = delete;\n"
            "  ~$builder$();\n"
            "\n"
            "  static const $cls$& defaultInstance();\n"
            "  // The message under construction; null once it has been handed over.\n"
            "  const $cls$* result() const { return result_.get(); }\n"
            "  bool isInitialized() const;\n"
            "  $builder$& clear();\n"
            "  // An independent builder holding a copy of what is set so far.\n"
            "  $builder$ clone() const;\n"
            "  // Raises \"UninitializedMessage\" while a required field is unset (the\n"
            "  // builder keeps its message); null once the message has been handed over.\n"
            "  ::std::shared_ptr<const $cls$> build();\n"
            "  ::std::shared_ptr<const $cls$> buildPartial();\n"
            "  // Takes over every field set in `other` and appends its list elements.\n"
            "  $builder$& mergeFrom(const $cls$& other);\n"
            "  // Decodes into the message; raises \"InvalidProtocolBuffer\" on malformed input.\n"
            "  $builder$& mergeFromData(const ::platform::Bytes& data);\n");
    for (const auto& f : m.fields) {
        const Vars fv = fieldVars(m, f);
        p.Print("\n");
        if (f.kind == FieldInfo::Kind::List) {
            // addAll has its body in the header because it is a template that callers instantiate
            // with their own range type. appendAll must therefore be declared by a header that
            // printIncludes() lists; the codec header, included from the source file alone, would
            // come too late.
            p.Print(fv,
                    "  const ::google::protobuf::RepeatedPtrField<$elem$>& $camel$List() const;\n"
                    "  const $elem$& $camel$AtIndex(::std::int32_t index) const;\n"
                    "  $builder$& replace$cap$AtIndexWith(::std::int32_t index, const $elem$& value);\n"
                    "  $builder$& replace$cap$AtIndexWith(::std::int32_t index, const ::std::shared_ptr<const $elem$>& value);\n"
                    "  $builder$& add$cap$(const $elem$& value);\n"
                    "  $builder$& add$cap$(const ::std::shared_ptr<const $elem$>& value);\n"
                    "  // Appends every element of a range of $elem$ or of pointers to them.\n"
                    "  template <class Range>\n"
                    "  $builder$& addAll$cap$(const Range& values) {\n"
                    "    if (result_) ::messages::detail::appendAll(*result_->mutable_$cpp$(), values);\n"
                    "    return *this;\n"
                    "  }\n"
                    "  $builder$& clear$cap$List();\n");
        } else if (f.kind == FieldInfo::Kind::Message) {
            p.Print(fv,
                    "  bool has$cap$() const;\n"
                    "  const $elem$& $camel$() const;\n"
                    "  // Sets a copy of the message and the presence flag.\n"
                    "  $builder$& set$cap$(const $elem$& value);\n"
                    "  $builder$& set$cap$(const ::std::shared_ptr<const $elem$>& value);\n"
                    "  $builder$& clear$cap$();\n");
        } else if (f.kind == FieldInfo::Kind::Number) {
            p.Print(fv,
                    "  bool has$cap$() const;\n"
                    "  $type$ $camel$() const;\n"
                    "  $builder$& set$cap$($type$ value);\n"
                    "  $builder$& clear$cap$();\n");
        } else {
            // This branch also serves bytes fields, which collectMessage() classes as Text. A
            // string_view carries its length, so zero bytes inside the value are kept when the
            // caller passes a view that covers them.
            p.Print(fv,
                    "  bool has$cap$() const;\n"
                    "  const ::std::string& $camel$() const;\n"
                    "  // Sets the value and the presence flag; no value is the empty string.\n"
                    "  $builder$& set$cap$(::std::string_view value = {});\n"
                    "  $builder$& clear$cap$();\n");
        }
    }
    // The builder's whole state. A null result_ means the message has been handed over, and it is
    // what the generated operations test before touching the message.
    p.Print(vars,
            "\n"
            " private:\n"
            "  ::std::unique_ptr<$cls$> result_;\n"
            "};\n\n");
}

// Short bodies that stay in the header and forward to protoc's accessors, so has$cap$() for a
// field accessToken becomes hasAccessToken() calling has_accesstoken(). They are marked inline
// because the header is included from several sources, where plain definitions would be defined
// more than once.
void printMessageInlines(Printer& p, const MessageInfo& m) {
    const Vars vars = messageVars(m);
    p.Print(vars,
            "inline $builder$ $cls$::builder() { return $builder$(); }\n"
            "inline const $cls$& $cls$::defaultInstance() { return default_instance(); }\n"
            "inline bool $cls$::isInitialized() const { return IsInitialized(); }\n");
    for (const auto& f : m.fields) {
        const Vars fv = fieldVars(m, f);
        if (f.kind == FieldInfo::Kind::List) {
            p.Print(fv,
                    "inline const ::google::protobuf::RepeatedPtrField<$elem$>& $cls$::$camel$List() const { return $cpp$(); }\n"
                    "inline const $elem$& $cls$::$camel$AtIndex(::std::int32_t index) const {\n"
                    "  return ::messages::detail::element($cpp$(), index);\n"
                    "}\n");
        } else {
            p.Print(fv, "inline bool $cls$::has$cap$() const { return has_$cpp$(); }\n");
            // The same condition as in printClassScope(); a definition without its declaration
            // would not compile.
            if (f.camel != f.cpp) p.Print(fv, "inline $ret$ $cls$::$camel$() const { return $cpp$(); }\n");
        }
    }
    p.Print("\n");
}

// Declares a class that cannot be constructed and serves as a scope for three static functions,
// whose bodies printRootDefinitions() puts into the source file.
void printRootClass(Printer& p, const std::string& root, const std::string& fileName) {
    p.Print({{"root", root}, {"file", fileName}},
            "// The root class of $file$: it keeps the file's extension registry, which\n"
            "// stays empty because the file declares no extensions.\n"
            "class $root$ {\n"
            " public:\n"
            "  $root$() = delete;\n"
            "  static const ::messages::ExtensionRegistry& extensionRegistry();\n"
            "  static void registerAllExtensions(::messages::ExtensionRegistry& registry);\n"
            "  static const ::google::protobuf::FileDescriptor* fileDescriptor();\n"
            "};\n\n");
}

// ---- .pb.cc --------------------------------------------------------------

void printMessageDefinitions(Printer& p, const MessageInfo& m) {
    // Prints the longer bodies into the source file, first for the message and then for its
    // builder. Decoding goes through the builder: parseFromData() merges the bytes into a new one
    // and calls build(), so malformed bytes are reported before a missing required field is. In
    // data() and delimitedData() serializedSize() is an argument of the writer, so the length is
    // known before writing starts.
    const Vars vars = messageVars(m);
    p.Print(vars,
            "$builder$ $cls$::builderWithPrototype(const $cls$& prototype) {\n"
            "  $builder$ builder;\n"
            "  builder.mergeFrom(prototype);\n"
            "  return builder;\n"
            "}\n"
            "::std::int32_t $cls$::serializedSize() const {\n"
            "  return ::messages::detail::serializedSize(*this, pelixSerializedSize_, pelixSealed_);\n"
            "}\n"
            "::platform::Bytes $cls$::data() const {\n"
            "  return ::messages::detail::writeWithCachedSizes(*this, serializedSize());\n"
            "}\n"
            "::platform::Bytes $cls$::delimitedData() const {\n"
            "  return ::messages::detail::writeDelimited(*this, serializedSize());\n"
            "}\n"
            "::std::shared_ptr<const $cls$> $cls$::parseFromData(const ::platform::Bytes& data) {\n"
            "  $builder$ builder;\n"
            "  builder.mergeFromData(data);\n"
            "  return builder.build();\n"
            "}\n");
    if (m.delimitedParse) {
        // A null from readDelimited becomes a null message. A block that is present but has length
        // 0 is still parsed, and then succeeds unless the message has required fields.
        p.Print(vars,
                "::std::shared_ptr<const $cls$> $cls$::parseDelimitedFromInputStream(::std::istream& input) {\n"
                "  const auto data = ::messages::detail::readDelimited(input);\n"
                "  if (!data) return nullptr;\n"
                "  return parseFromData(*data);\n"
                "}\n");
    }
    // build() checks the required fields while the builder still owns the message, so the caller
    // can set what was missing and build again; buildPartial() skips that check. The seal is set
    // before the move, because afterwards result_ is null. Converting the unique_ptr to a
    // shared_ptr hands the message over without copying it, and the emptied builder answers the
    // next build() with null.
    p.Print(vars,
            "\n"
            "$builder$::$builder$() : result_(::std::make_unique<$cls$>()) {}\n"
            "$builder$::$builder$($builder$&& other) noexcept = default;\n"
            "$builder$& $builder$::operator=($builder$&& other) noexcept = default;\n"
            "$builder$::~$builder$() = default;\n"
            "const $cls$& $builder$::defaultInstance() { return $cls$::default_instance(); }\n"
            "bool $builder$::isInitialized() const { return result_ != nullptr && result_->IsInitialized(); }\n"
            "$builder$& $builder$::clear() {\n"
            "  result_ = ::std::make_unique<$cls$>();\n"
            "  return *this;\n"
            "}\n"
            "$builder$ $builder$::clone() const {\n"
            "  $builder$ copy;\n"
            "  if (result_) copy.mergeFrom(*result_);\n"
            "  return copy;\n"
            "}\n"
            "::std::shared_ptr<const $cls$> $builder$::build() {\n"
            "  if (result_ && !result_->IsInitialized()) ::messages::detail::raiseUninitialized();\n"
            "  return buildPartial();\n"
            "}\n"
            "::std::shared_ptr<const $cls$> $builder$::buildPartial() {\n"
            "  if (!result_) return nullptr;\n"
            "  result_->pelixSealed_ = true;\n"
            "  return ::std::shared_ptr<const $cls$>(::std::move(result_));\n"
            "}\n"
            "$builder$& $builder$::mergeFrom(const $cls$& other) {\n"
            "  if (result_) ::messages::detail::mergeInto(*result_, other);\n"
            "  return *this;\n"
            "}\n"
            "$builder$& $builder$::mergeFromData(const ::platform::Bytes& data) {\n"
            "  if (result_) ::messages::detail::mergeFromBytes(*result_, data.data(), data.size());\n"
            "  return *this;\n"
            "}\n");
    for (const auto& f : m.fields) {
        const Vars fv = fieldVars(m, f);
        if (f.kind == FieldInfo::Kind::List) {
            // The readers also work after the hand-over, when they see the default instance and so
            // an empty list. Replacing and adding use CopyFrom, so the caller's object stays
            // independent of the list. The pointer overloads unwrap their argument through itemOf
            // and forward to the reference overloads, which keeps the null test on result_ in one
            // place.
            p.Print(fv,
                    "const ::google::protobuf::RepeatedPtrField<$elem$>& $builder$::$camel$List() const {\n"
                    "  return result_ ? result_->$cpp$() : defaultInstance().$cpp$();\n"
                    "}\n"
                    "const $elem$& $builder$::$camel$AtIndex(::std::int32_t index) const {\n"
                    "  return ::messages::detail::element($camel$List(), index);\n"
                    "}\n"
                    "$builder$& $builder$::replace$cap$AtIndexWith(::std::int32_t index, const $elem$& value) {\n"
                    "  if (result_) ::messages::detail::mutableElement(*result_->mutable_$cpp$(), index).CopyFrom(value);\n"
                    "  return *this;\n"
                    "}\n"
                    "$builder$& $builder$::replace$cap$AtIndexWith(::std::int32_t index, const ::std::shared_ptr<const $elem$>& value) {\n"
                    "  return replace$cap$AtIndexWith(index, ::messages::detail::itemOf<$elem$>(value));\n"
                    "}\n"
                    "$builder$& $builder$::add$cap$(const $elem$& value) {\n"
                    "  if (result_) result_->add_$cpp$()->CopyFrom(value);\n"
                    "  return *this;\n"
                    "}\n"
                    "$builder$& $builder$::add$cap$(const ::std::shared_ptr<const $elem$>& value) {\n"
                    "  return add$cap$(::messages::detail::itemOf<$elem$>(value));\n"
                    "}\n"
                    "$builder$& $builder$::clear$cap$List() {\n"
                    "  if (result_) result_->clear_$cpp$();\n"
                    "  return *this;\n"
                    "}\n");
        } else {
            // After the hand-over has$cap$() is false and the getter reads the default instance,
            // so it yields the schema's default value. While a message is under construction, a
            // returned reference points into it and ends with clear(), which destroys that
            // message.
            p.Print(fv,
                    "bool $builder$::has$cap$() const { return result_ != nullptr && result_->has_$cpp$(); }\n"
                    "$ret$ $builder$::$camel$() const {\n"
                    "  return result_ ? result_->$cpp$() : defaultInstance().$cpp$();\n"
                    "}\n");
            if (f.kind == FieldInfo::Kind::Message) {
                // mutable_$cpp$() marks the field as present before anything is copied, so setting
                // an empty message still makes has$cap$() true.
                p.Print(fv,
                        "$builder$& $builder$::set$cap$(const $elem$& value) {\n"
                        "  if (result_) result_->mutable_$cpp$()->CopyFrom(value);\n"
                        "  return *this;\n"
                        "}\n"
                        "$builder$& $builder$::set$cap$(const ::std::shared_ptr<const $elem$>& value) {\n"
                        "  return set$cap$(::messages::detail::itemOf<$elem$>(value));\n"
                        "}\n");
            } else if (f.kind == FieldInfo::Kind::Number) {
                p.Print(fv,
                        "$builder$& $builder$::set$cap$($type$ value) {\n"
                        "  if (result_) result_->set_$cpp$(value);\n"
                        "  return *this;\n"
                        "}\n");
            } else {
                // The view is copied into a string of the message's own, so the caller's buffer
                // need not outlive the call.
                p.Print(fv,
                        "$builder$& $builder$::set$cap$(::std::string_view value) {\n"
                        "  if (result_) result_->set_$cpp$(::std::string(value));\n"
                        "  return *this;\n"
                        "}\n");
            }
            // Shared by the text, number and message kinds. It drops the presence flag along with
            // the value, unlike setting an empty string or 0, which leaves the field present.
            p.Print(fv,
                    "$builder$& $builder$::clear$cap$() {\n"
                    "  if (result_) result_->clear_$cpp$();\n"
                    "  return *this;\n"
                    "}\n");
        }
    }
    p.Print("\n");
}

// The descriptor is looked up in the generated pool by the name protoc knows the file under, so
// fileName has to be the full schema name with its directories and extension, not the shortened
// base.
void printRootDefinitions(Printer& p, const std::string& root, const std::string& fileName) {
    p.Print({{"root", root}, {"qfile", quoted(fileName)}},
            "const ::messages::ExtensionRegistry& $root$::extensionRegistry() {\n"
            "  return ::messages::detail::fileExtensionRegistry(fileDescriptor());\n"
            "}\n"
            "void $root$::registerAllExtensions(::messages::ExtensionRegistry& registry) {\n"
            "  ::messages::detail::registerFileExtensions(registry, fileDescriptor());\n"
            "}\n"
            "const ::google::protobuf::FileDescriptor* $root$::fileDescriptor() {\n"
            "  return ::google::protobuf::DescriptorPool::generated_pool()->FindFileByName($qfile$);\n"
            "}\n\n");
}

// Writes one registry entry per type name, not per message: two msg_type values and one json_type
// value give three add lines that share the reply, the descriptor and the wait.
void printRegistration(Printer& p, const std::vector<MessageInfo>& messages, const std::string& function) {
    p.Print("// Called once at start-up by the library's index (see pelix_messages()).\n"
            "void $fn$(::messages::MessageTypeRegistry& registry) {\n",
            "fn", function);
    bool any = false;
    for (const auto& m : messages) {
        auto add = [&](const std::string& type, const char* transport) {
            any = true;
            // Default stream formatting gives a literal that fits the generated initialiser: 2.5
            // prints as 2.5 and 30.0 as 30.
            std::ostringstream wait;
            wait << m.replyWaitSeconds;
            p.Print({{"type", quoted(type)}, {"transport", transport}, {"reply", quoted(m.reply)}, {"qcls", m.qualified},
                     {"wait", wait.str()}},
                    "  registry.add({$type$, ::messages::Transport::$transport$, $reply$, &$qcls$::descriptor, $wait$});\n");
        };
        for (const auto& type : m.msgTypes) add(type, "MessagePort");
        for (const auto& type : m.jsonTypes) add(type, "PlainJson");
    }
    // Without entries the generated function would not use its parameter; this line keeps the
    // compiler from warning about that.
    if (!any) p.Print("  (void)registry;\n");
    p.Print("}\n");
}

// Opens an insertion point and returns a printer for it. The caller's `stream` owns the stream
// while the printer keeps a raw pointer, and the printer's destructor still gives unused buffer
// space back. So the printer must be destroyed before `stream` is reset or goes away.
std::unique_ptr<Printer> insertion(GeneratorContext* context, const std::string& file, const std::string& point,
                                   std::unique_ptr<google::protobuf::io::ZeroCopyOutputStream>& stream) {
    stream.reset(context->OpenForInsert(file, point));
    return std::make_unique<Printer>(stream.get(), '$');
}

}  // namespace

bool BuilderGenerator::Generate(const FileDescriptor* file, const std::string& /*parameter*/,
                                GeneratorContext* context, std::string* error) const {
    // The templates call has_ accessors on plain string and number fields. protoc generates those
    // for proto2, but not for proto3 fields without explicit presence.
    if (file->syntax() != FileDescriptor::SYNTAX_PROTO2) {
        *error = file->name() + ": request schemas are proto2";
        return false;
    }
    std::vector<MessageInfo> messages;
    for (int i = 0; i < file->message_type_count(); ++i) {
        if (!collectMessage(file->message_type(i), messages, error)) return false;
    }

    std::string base = file->name();
    // Cuts the six characters of the extension: "a/b.proto" has nine and leaves "a/b". The result
    // must equal the base protoc's C++ generator uses, or the insertion points would be sought in
    // files that do not exist. A name that is just ".proto" stays whole.
    if (base.size() > 6 && base.ends_with(".proto")) base.resize(base.size() - 6);
    const std::string header = base + ".pb.h";
    const std::string source = base + ".pb.cc";
    const std::string root = rootClassName(fileBaseName(file->name()));
    const std::string ns = namespaceOf(file->package());
    // Derived from the path and not from the base name, so that schemas called alike in two
    // directories start from different text.
    const std::string tableSuffix = cIdentifier(base);
    const std::string registerFunction = "pelixRegisterMessageTypes_" + tableSuffix;

    // Declared outside the blocks below and reused by them. Each block ends its printer before the
    // next call to insertion() replaces the stream.
    std::unique_ptr<google::protobuf::io::ZeroCopyOutputStream> stream;
    {
        auto p = insertion(context, header, "includes", stream);
        printIncludes(*p, messages, ns);
    }
    for (const auto& m : messages) {
        // protoc labels this point with the full schema name, such as
        // UploadContactInfoList.ItemList; the class name with its underscore would not be found.
        auto p = insertion(context, header, "class_scope:" + m.full, stream);
        printClassScope(*p, m);
    }
    {
        auto p = insertion(context, header, "namespace_scope", stream);
        // Two passes, because the inline bodies return builders by value and so need the complete
        // builder classes first.
        for (const auto& m : messages) printBuilderClass(*p, m);
        for (const auto& m : messages) printMessageInlines(*p, m);
        printRootClass(*p, root, file->name());
    }
    {
        auto p = insertion(context, header, "global_scope", stream);
        // Declared outside the schema's namespace, where the definition is printed too. A forward
        // declaration of the registry is enough for a reference parameter and spares the header an
        // include.
        p->Print("namespace messages { class MessageTypeRegistry; }\n"
                 "void $fn$(::messages::MessageTypeRegistry& registry);\n",
                 "fn", registerFunction);
    }
    {
        auto p = insertion(context, source, "includes", stream);
        p->Print("#include \"messages/core/MessageCodec.h\"\n#include \"messages/core/MessageTypeRegistry.h\"\n");
        // protoc gives two file-local tables the same names in every file; named
        // after the file, several schema files compile as one batch.
        p->Print({{"id", tableSuffix}},
                 "#define schemas pelix_schemas_$id$\n"
                 "#define file_default_instances pelix_file_default_instances_$id$\n");
    }
    {
        auto p = insertion(context, source, "namespace_scope", stream);
        for (const auto& m : messages) printMessageDefinitions(*p, m);
        printRootDefinitions(*p, root, file->name());
    }
    {
        auto p = insertion(context, source, "global_scope", stream);
        printRegistration(*p, messages, registerFunction);
        // Ends the renaming after the file's last use of it, so that the next schema file in the
        // same batch can define the two names for itself without a redefinition.
        p->Print("#undef schemas\n#undef file_default_instances\n");
    }
    return true;
}

}  // namespace buildergen
