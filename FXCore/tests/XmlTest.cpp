/*
 * Checks the parser on small documents held in strings and the composer by the text it produces.
 * Parsing gives a tree whose nodes find their direct children by name, with an empty result for
 * what is not there. Composing builds elements that are copied into their parent and turned into
 * text by xmlString.
 */
#include <gtest/gtest.h>

#include "FXCore/X/XmlParser/FXXmlComposer.h"
#include "FXCore/X/XmlParser/FXXmlParser.h"
#include "platform/foundation/Value.h"

TEST(FXXmlParser, WalksDirectChildrenByName) {
    FXXmlParser parser(
        "<root xmlns:p=\"urn:p\"><item id=\"1\">one</item><item>two</item>\n  <deep><item>no</item></deep>"
        "<p:tagged>ns</p:tagged><data><![CDATA[<raw> & text]]></data></root>");
    auto root = parser.rootNode();
    ASSERT_TRUE(root);
    // On the parser the name is matched against the root element itself, on a node against its
    // children.
    EXPECT_EQ(parser.xmlNode("root")->name(), "root");
    EXPECT_EQ(parser.xmlNode("other"), nullptr);
    EXPECT_EQ(root->xmlNode("item")->attributeValue("id"), "1");
    EXPECT_FALSE(root->xmlNode("item")->attributeValue("missing"));
    // The index counts from 0 among the children of that name. Past the end or below zero gives
    // null.
    EXPECT_EQ(root->xmlNodeWithIndex("item", 1)->stringValue(), "two");
    EXPECT_EQ(root->xmlNodeWithIndex("item", 2), nullptr);
    EXPECT_EQ(root->xmlNodeWithIndex("item", -1), nullptr);
    EXPECT_EQ(root->xmlNodes("item")->size(), 2u) << "descendants below direct children are not searched";
    // No match gives no list at all, not one of size 0, so test the result before using it.
    EXPECT_FALSE(root->xmlNodes("absent"));
    EXPECT_EQ(root->xmlNode("p:tagged")->stringValue(), "ns");
    EXPECT_EQ(root->xmlNode("p:tagged")->name(), "p:tagged");
    EXPECT_EQ(root->xmlNode("data")->stringValue(), "<raw> & text");
    // CDATA counts as text of the element and not as a child node.
    EXPECT_TRUE(root->xmlNode("data")->childXmlNodes().empty());
    // blank text between elements is dropped
    EXPECT_EQ(root->childElementNames(), (std::vector<std::string>{"item", "item", "deep", "p:tagged", "data"}));

    std::shared_ptr<FXXmlNode> kept;
    {
        FXXmlParser shortLived("<a><b>y</b></a>");
        kept = shortLived.rootNode()->xmlNode("b");
    }
    // The parser is gone by now, so a node must itself keep alive what its text depends on.
    EXPECT_EQ(kept->stringValue(), "y");

    FXXmlParser broken("<a><b></a>");
    // Malformed input does not throw: there is no root, and lookups find nothing.
    EXPECT_FALSE(broken.rootNode());
    EXPECT_FALSE(broken.xmlNode("a"));
}

TEST(FXXmlNode, MixedContentTextsAndDictionaries) {
    FXXmlParser parser("<a>x<b>y</b>z</a>");
    auto a = parser.rootNode();
    // Text is joined in document order through child elements: x, y, z.
    EXPECT_EQ(a->stringValue(), "xyz");
    EXPECT_EQ(a->childElementNames(), (std::vector<std::string>{"text", "b", "text"}));
    // The dictionary leaves out loose text, so x and z are missing.
    EXPECT_EQ(a->dictionaryValue(), platform::Value::parse(R"({"a":[{"b":"y"}]})"));
    EXPECT_EQ(a->XMLString(), "<a>x<b>y</b>z</a>");
}

TEST(FXXmlComposer, ComposesByValueAndEscapes) {
    auto child = FXXmlComposer::elementValue("c", "1 < 2 & 3");
    // The list ends at the first null, so the element after it does not appear in the output.
    auto parent = FXXmlComposer::elementChildren("p", {child, nullptr, FXXmlComposer::element("never")});
    child->addAttributeValue("late", "x");  // added after: the parent holds its own copy
    // The call returns the element for chaining. The first value of a name stays: second is
    // ignored.
    parent->addAttributeValue("k", "v\"q").addAttributeValue("k", "second");
    parent->addChild(FXXmlComposer::elementCDATAValue("d", "<raw>"));
    parent->addChild(FXXmlComposer::element("empty"));
    EXPECT_EQ(parent->xmlString(),
              "<p k=\"v&quot;q\"><c>1 &lt; 2 &amp; 3</c><d><![CDATA[<raw>]]></d><empty/></p>");
    EXPECT_EQ(FXXmlComposer::elementFormat("n", "%d-%@", 5, std::string("x"))->xmlString(), "<n>5-x</n>");
    auto withAttributes = FXXmlComposer::elementAttributes(
        "e", {FXXmlComposer::attributeValue("a", "1"), FXXmlComposer::attributeFormat("b", "%d", 2)});
    EXPECT_EQ(withAttributes->xmlString(), "<e a=\"1\" b=\"2\"/>");

    EXPECT_EQ(FXXmlComposer::escapedElement("a<b&c>"), "a&lt;b&amp;c&gt;");
    EXPECT_EQ(FXXmlComposer::escapedElement(""), "");
    // The surrounding quotes are part of the result, even for an empty value.
    EXPECT_EQ(FXXmlComposer::escapedAttribute("say \"hi\" & <go>"), "\"say &quot;hi&quot; &amp; &lt;go&gt;\"");
    EXPECT_EQ(FXXmlComposer::escapedAttribute(""), "\"\"");
    EXPECT_EQ(FXXmlComposer::CDATAWrappedElement("a&b"), "<![CDATA[a&b]]>");
}
