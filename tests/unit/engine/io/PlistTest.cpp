/*
 * Exercises the property list reader and writer. Documents built by the helpers go through
 * Plist::parse, and the resulting Value tree is checked, or the error text when the document must
 * be refused. Values built in code go through Plist::write and back through parse, to compare what
 * returns with what was written. The last test adds the route from a file: readFile finds a name
 * through the shared FileUtils object and reports a failure in the log instead of handing back a
 * message.
 */
#include "engine/io/Plist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/io/FileUtils.h"
#include "support/IoTestSupport.h"

using eng::Plist;
using eng::Value;

namespace {

// The body sits directly inside the plist element with nothing added around it, so wrapping an
// empty string gives an empty plist and two elements in a row give two root values.
std::string wrap(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>";
}

// The innermost integer counts as a level, so depth d makes d - 1 arrays: nested(3) is an integer
// inside two arrays. The tests at the depth cap rely on this count.
std::string nested(int depth) {
    std::string s;
    for (int i = 0; i < depth - 1; ++i) s += "<array>";
    s += "<integer>1</integer>";
    for (int i = 0; i < depth - 1; ++i) s += "</array>";
    return s;
}

TEST(PlistTest, DictionaryKeepsDocumentOrderAndDuplicateKeys) {
    auto v =
        Plist::parse(wrap("<dict><key>zeta</key><integer>1</integer>"
                          "<!-- a comment between entries -->"
                          "<key>alpha</key><string>a</string>"
                          "<key>zeta</key><integer>2</integer>"
                          "<key></key><true/></dict>"));
    ASSERT_TRUE(v);
    const Value::Dictionary& d = v->getDictionary();
    // Four entries, because a repeated key is a second entry and an empty key is valid; the
    // comment adds none.
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d.at(0).first, "zeta");
    EXPECT_EQ(d.at(1).first, "alpha");
    EXPECT_EQ(d.at(2).first, "zeta");
    EXPECT_EQ(d.at(2).second.asInt(), 2);
    EXPECT_EQ(d.at(3).first, "");
    EXPECT_EQ((*v)["zeta"].asInt(), 1);  // lookups answer the first
}

TEST(PlistTest, ReadsEveryKind) {
    auto v = Plist::parse(wrap(R"(
        <dict>
          <key>s</key><string>a &amp; b &lt;c&gt;</string>
          <key>blank</key><string>  </string>
          <key>empty</key><string/>
          <key>i</key><integer> -9223372036854775808 </integer>
          <key>plus</key><integer>+7</integer>
          <key>r</key><real>2.5e-3</real>
          <key>ri</key><real>3</real>
          <key>t</key><true/>
          <key>f</key><false/>
          <key>date</key><date>2024-01-02T03:04:05Z</date>
          <key>data</key><data>
            AAEC
          </data>
          <key>arr</key><array><integer>1</integer><dict/><array/></array>
          <key>cdata</key><string><![CDATA[<raw>]]></string>
        </dict>)"));
    ASSERT_TRUE(v);
    const Value& d = *v;
    EXPECT_EQ(d["s"].getString(), "a & b <c>");
    EXPECT_EQ(d["blank"].getString(), "  ");
    EXPECT_TRUE(d["empty"].isString());
    // The digits without the sign are one more than int64_t can hold, so reading the number first
    // and negating it afterwards would overflow.
    EXPECT_EQ(d["i"].asInt64(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(d["plus"].asInt(), 7);
    EXPECT_TRUE(d["r"].isReal());
    EXPECT_DOUBLE_EQ(d["r"].asDouble(), 0.0025);
    EXPECT_TRUE(d["ri"].isReal());
    EXPECT_TRUE(d["t"].isBool());
    EXPECT_TRUE(d["t"].asBool());
    EXPECT_FALSE(d["f"].asBool(true));
    EXPECT_EQ(d["date"].getString(), "2024-01-02T03:04:05Z");
    // Data comes back as its text with the surrounding blanks and line breaks removed, not decoded
    // into bytes. Strings, by contrast, keep their blanks, as the blank entry shows.
    EXPECT_EQ(d["data"].getString(), "AAEC");
    ASSERT_EQ(d["arr"].size(), 3u);
    EXPECT_TRUE(d["arr"].at(1).isDictionary());
    EXPECT_TRUE(d["arr"].at(2).isArray());
    EXPECT_EQ(d["cdata"].getString(), "<raw>");
}

TEST(PlistTest, AcceptsABareValueWithoutThePlistElement) {
    auto v = Plist::parse("<array><string>x</string></array>");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->at(0).getString(), "x");
}

// Cuts 12 characters: the 8 of the closing plist tag and, in the one case that uses it, the last 4
// of the closing dict tag, which leaves an unfinished tag. The text must have at least 12
// characters.
std::string truncated(const std::string& s) { return s.substr(0, s.size() - 12); }

// Only messagePart is looked for in the error text, so a message may say more around it. The what
// field just names the case in a failure report.
struct BadInput {
    const char* what;
    std::string xml;
    const char* messagePart;
};

TEST(PlistTest, MalformedInputIsRefusedWithAMessage) {
    const BadInput cases[] = {
        {"empty input", "", "not well-formed"},
        {"truncated", truncated(wrap("<dict><key>a</key><integer>1</integer></dict>")), "not well-formed"},
        {"mismatched tags", wrap("<dict></array>"), "not well-formed"},
        {"empty plist", wrap(""), "empty <plist>"},
        {"two root values", wrap("<true/><false/>"), "more than one"},
        {"key without value", wrap("<dict><key>a</key></dict>"), "without a value"},
        {"value without key", wrap("<dict><integer>1</integer></dict>"), "without a key"},
        {"two keys in a row", wrap("<dict><key>a</key><key>b</key><true/></dict>"), "two keys"},
        {"bad integer", wrap("<integer>12abc</integer>"), "bad integer"},
        {"empty integer", wrap("<integer></integer>"), "bad integer"},
        {"integer overflow", wrap("<integer>9223372036854775808</integer>"), "bad integer"},
        {"bad real", wrap("<real>1.2.3</real>"), "bad real"},
        {"unknown element", wrap("<dict><key>a</key><color>red</color></dict>"), "unknown element <color>"},
        {"element inside string", wrap("<string>a<b/>c</string>"), "unexpected <b>"},
        {"stray text in array", wrap("<array>oops<true/></array>"), "stray text"},
        {"text inside true", wrap("<true>no</true>"), "text inside"},
        {"nesting too deep", wrap(nested(Plist::getMaxDepth() + 1)), "nesting deeper"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(Plist::parse(c.xml, &error));
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
}

TEST(PlistTest, NestingUpToTheCapIsRead) {
    auto v = Plist::parse(wrap(nested(Plist::getMaxDepth())));
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->isArray());
}

TEST(PlistTest, WrittenDocumentReadsBackEqual) {
    Value::Dictionary inner;
    inner.add("dup", Value(1));
    inner.add("dup", Value(2));
    inner.add("", Value("empty key"));
    Value::Dictionary root;
    // XML readers turn a raw carriage return and line feed into a single line feed, so this text
    // comes back equal only if the writer escapes the carriage return.
    root.add("text", Value("a&b <c> \"q\" 'a'\r\nline\ttab"));
    root.add("blank", Value(" "));
    root.add("utf8", Value("Zürich – 東京"));
    root.add("min", Value(std::numeric_limits<int64_t>::min()));
    root.add("real", Value(0.1));
    root.add("whole real", Value(3.0));
    root.add("tiny", Value(5e-324));
    root.add("inf", Value(std::numeric_limits<double>::infinity()));
    root.add("yes", Value(true));
    root.add("no", Value(false));
    root.add("empty array", Value(Value::Array{}));
    root.add("empty dict", Value(Value::Dictionary{}));
    root.add("inner", Value(inner));
    root.add("list", Value(Value::Array{Value(1), Value(Value::Array{Value("x")}), Value(inner)}));
    const Value original(root);

    std::string xml = Plist::write(original);
    std::string error;
    auto back = Plist::parse(xml, &error);
    ASSERT_TRUE(back) << error << "\n" << xml;
    EXPECT_EQ(*back, original) << xml;
    // Writing the value read back must give the same bytes, so loading and saving this document
    // again changes nothing in it.
    EXPECT_EQ(Plist::write(*back), xml);
}

TEST(PlistTest, NullIsWrittenAsAnEmptyString) {
    // Null is left out of the round trip above because it has no written form of its own: it comes
    // back as a string.
    auto back = Plist::parse(Plist::write(Value(Value::Array{Value()})));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at(0), Value(""));
}

TEST(PlistTest, ReadFileResolvesThroughSearchPathsAndLogsFailuresByName) {
    iotest::TempDir dir;
    dir.file("data/Good.plist", wrap("<dict><key>n</key><integer>3</integer></dict>"));
    dir.file("Bad.plist", wrap("<dict><key>n</key></dict>"));
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // There is no fixture here to reset the shared object, so the old roots are copied first and
    // put back at the end.
    std::vector<std::string> oldRoots = files.getResourceRoots();
    files.setResourceRoots({dir.str()});

    iotest::LogCapture logs;
    auto good = Plist::readFile("Good.plist");
    ASSERT_TRUE(good);
    EXPECT_EQ((*good)["n"].asInt(), 3);
    EXPECT_TRUE(logs.lines.empty());
    EXPECT_FALSE(Plist::readFile("Bad.plist"));
    EXPECT_FALSE(Plist::readFile("Missing.plist"));
    ASSERT_EQ(logs.lines.size(), 2u);
    EXPECT_NE(logs.lines[0].find("Bad.plist is malformed"), std::string::npos) << logs.lines[0];
    EXPECT_NE(logs.lines[1].find("Missing.plist not found"), std::string::npos) << logs.lines[1];
    files.setResourceRoots(oldRoots);
}

}  // namespace
