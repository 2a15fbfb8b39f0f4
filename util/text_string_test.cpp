/*
 * Unit tests that pin TextString behaviour: null versus empty, copying with precision and code
 * page tag, equality and unit-value ordering, searching, XML element extraction and entity
 * decoding, in-place edits with their boolean results, path checks, narrow char helpers, printing
 * and UTF-8 conversion. Text turns a string into std::u16string so expectations compare code units
 * and gtest can print them. Utf8Tagged builds strings whose tag differs from the default.
 */
#include "util/text_string.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kv {
namespace {

std::u16string Text(const TextString& s) { return std::u16string(s.View()); }

// Gives a fresh string the UTF-8 code page tag, so tests can see whether an operation copies,
// compares or drops the tag.
TextString Utf8Tagged(const char16_t* text) {
    TextString s(text);
    CodePageTag tag;
    tag.SetUtf8();
    s.SetCodePageTag(tag);
    return s;
}

TEST(TextString, NullDiffersFromEmpty) {
    TextString null;
    TextString empty(u"");
    EXPECT_TRUE(null.IsNull());
    EXPECT_TRUE(null.IsNullOrEmpty());
    EXPECT_FALSE(null.IsEmpty());
    // A null string reports length -1 and no buffer, while an empty one has length 0; the two
    // compare unequal.
    EXPECT_EQ(null.GetLength(), -1);
    EXPECT_EQ(null.GetBuffer(), nullptr);
    EXPECT_FALSE(empty.IsNull());
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_NE(null, empty);
    EXPECT_EQ(null, TextString());
    EXPECT_TRUE(TextString(static_cast<const char16_t*>(nullptr)).IsNull());

    TextString copy(empty);
    EXPECT_TRUE(copy.IsEmpty());
    copy = null;
    EXPECT_TRUE(copy.IsNull());
    TextString s(u"abc");
    s.Assign(nullptr);
    EXPECT_TRUE(s.IsNull());
    s.Assign(u"");
    EXPECT_TRUE(s.IsEmpty());
    s.Append(u"x");
    // Clear returns the string to null, not to empty, even after content was appended.
    s.Clear();
    EXPECT_TRUE(s.IsNull());
    EXPECT_EQ(null.DupBuffer(), nullptr);
}

TEST(TextString, CopyKeepsPrecisionAndPageAndSelfAssignmentIsHarmless) {
    TextString s = Utf8Tagged(u"abc");
    s.SetPrecision(3);
    TextString copy(s);
    EXPECT_EQ(copy, s);
    EXPECT_EQ(copy.GetPrecision(), 3);
    EXPECT_EQ(copy.GetCodePageTag().GetPage(), kUtf8CodePage);
    // Assigning through a reference hands the operator its own object, which exercises
    // self-assignment without writing s = s.
    TextString& alias = s;
    s = alias;
    EXPECT_EQ(Text(s), u"abc");
    // The moved-to string keeps the precision as well as the text.
    TextString moved(std::move(copy));
    EXPECT_EQ(Text(moved), u"abc");
    EXPECT_EQ(moved.GetPrecision(), 3);
}

TEST(TextString, BlankTests) {
    // IsBlank needs at least one unit and only spaces, so the empty string and a tab both fail.
    EXPECT_FALSE(TextString(u"").IsBlank());
    EXPECT_FALSE(TextString(u"\t").IsBlank());
    EXPECT_TRUE(TextString(u" ").IsBlank());
    EXPECT_FALSE(TextString(u" a").IsBlank());
    EXPECT_TRUE(TextString().IsNullOrBlank());
    EXPECT_TRUE(TextString(u"").IsNullOrBlank());
    EXPECT_TRUE(TextString(u"   ").IsNullOrBlank());
}

TEST(TextString, CharAtStaysInsideTheBuffer) {
    TextString s(u"ab");
    EXPECT_EQ(s.CharAt(1), u'b');
    // Index 2 equals the length and reads the terminating zero unit.
    EXPECT_EQ(s.CharAt(2), 0);
    // For an index inside the text, CharAt yields a writable reference into the buffer.
    s.CharAt(0) = u'x';
    EXPECT_EQ(Text(s), u"xb");
    // Outside 0..length (and on the null string) a scratch unit answers; writes are lost.
    EXPECT_EQ(s.CharAt(3), 0);
    EXPECT_EQ(s.CharAt(-1), 0);
    s.CharAt(100000) = u'z';
    EXPECT_EQ(s.CharAt(100000), 0);
    EXPECT_EQ(Text(s), u"xb");
    TextString null;
    EXPECT_EQ(null.CharAt(0), 0);
}

TEST(TextString, EqualityHonoursThePage) {
    // The same units with different code page tags compare unequal under both operator== and
    // EqualsNoCase.
    EXPECT_NE(Utf8Tagged(u"abc"), TextString(u"abc"));
    EXPECT_FALSE(Utf8Tagged(u"abc").EqualsNoCase(TextString(u"abc")));
    EXPECT_TRUE(TextString(u"aBc").EqualsNoCase(TextString(u"AbC")));
    EXPECT_FALSE(TextString(u"é").EqualsNoCase(TextString(u"É")));  // A-Z only
    EXPECT_FALSE(TextString(u"ab").EqualsNoCase(TextString(u"abc")));
    // Null matches only null, even when case is ignored.
    EXPECT_FALSE(TextString().EqualsNoCase(TextString(u"")));
    EXPECT_TRUE(TextString().EqualsNoCase(TextString()));
}

TEST(TextString, Ordering) {
    // The array is in strictly ascending order: null before empty, a prefix before its extensions
    // ("A" before "AB"), then by unit value, so "B" (0x42) precedes "a" (0x61) and case is not
    // folded.
    const TextString ordered[] = {TextString(), TextString(u""), TextString(u"A"),
                                  TextString(u"AB"), TextString(u"B"), TextString(u"a"),
                                  TextString(u"\u00E9"), TextString(u"\uFFFF")};
    const int n = std::size(ordered);
    // Every ordered pair is checked with all four operators against index order, so the operators
    // must agree with one another.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            EXPECT_EQ(ordered[i] < ordered[j], i < j) << i << " " << j;
            EXPECT_EQ(ordered[i] > ordered[j], i > j) << i << " " << j;
            EXPECT_EQ(ordered[i] <= ordered[j], i <= j) << i << " " << j;
            EXPECT_EQ(ordered[i] >= ordered[j], i >= j) << i << " " << j;
        }
    }
    EXPECT_FALSE(TextString() < TextString());
}

TEST(TextString, Search) {
    TextString s(u"abc.txt.txt");
    EXPECT_TRUE(s.EndsWith(TextString(u".txt")));
    // An empty suffix never matches, while StartsWith and Contains accept an empty pattern on a
    // non-empty string; on an empty receiver all three fail.
    EXPECT_FALSE(TextString(u"a.txt").EndsWith(TextString(u"")));
    EXPECT_FALSE(TextString(u"").EndsWith(TextString(u"")));
    EXPECT_FALSE(TextString(u"txt").EndsWith(TextString(u"a.txt")));
    EXPECT_TRUE(s.StartsWith(TextString(u"abc")));
    EXPECT_TRUE(s.StartsWith(TextString(u"")));
    EXPECT_FALSE(TextString(u"").StartsWith(TextString(u"")));
    EXPECT_TRUE(s.Contains(TextString(u"c.t")));
    EXPECT_TRUE(s.Contains(TextString(u"")));
    EXPECT_FALSE(TextString(u"").Contains(TextString(u"")));
    EXPECT_FALSE(s.Contains(TextString(u"txt.txt.")));
    // IndexOf gives the first occurrence: in "abc.txt.txt" the first ".txt" starts at 3 and the
    // first "x" at 5.
    EXPECT_EQ(s.IndexOf(u".txt"), 3);
    EXPECT_EQ(s.IndexOf(u"x"), 5);
    EXPECT_EQ(s.IndexOf(u"q"), -1);
    EXPECT_EQ(TextString().IndexOf(u"a"), -1);
    EXPECT_EQ(s.IndexOfChar(u't'), 4);
    EXPECT_EQ(TextString().IndexOfChar(u't'), -1);
}

TEST(TextString, XmlElements) {
    TextString xml(u"<p><name>Smith</name><name>Jones</name><e></e></p>");
    TextString out;
    // The index picks which occurrence of the tag to read, and the last argument keeps the
    // enclosing tags in the result.
    xml.GetXmlElement(out, u"<name>", 0, false);
    EXPECT_EQ(Text(out), u"Smith");
    xml.GetXmlElement(out, u"<name>", 1, true);
    EXPECT_EQ(Text(out), u"<name>Jones</name>");
    xml.GetXmlElement(out, u"<name>", 2, false);
    // There is no third name element, so the output becomes null rather than empty.
    EXPECT_TRUE(out.IsNull());
    xml.GetXmlElement(out, u"<e>", 0, false);
    // An element with no content yields empty, which differs from the null of a missing element.
    EXPECT_TRUE(out.IsEmpty());
    TextString(u"<a>open").GetXmlElement(out, u"<a>", 0, false);
    EXPECT_TRUE(out.IsNull());
    xml.GetXmlElement(out, u"", 0, false);
    EXPECT_TRUE(out.IsNull());
    Utf8Tagged(u"<a>x</a>").GetXmlElement(out, u"<a>", 0, false);
    // The extracted text carries the ANSI page, not the source's UTF-8 tag.
    EXPECT_EQ(out.GetCodePageTag().GetPage(), kAnsiCodePage);

    // The static form returns a newly allocated buffer, which is released here with FreeIfNotNull.
    char16_t* text = TextString::GetXmlElementText(u"<a>1</a><a>2</a>", u"<a>", 1, false);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), u"2");
    TextString::FreeIfNotNull(text);
    EXPECT_EQ(TextString::GetXmlElementText(nullptr, u"<a>", 0, false), nullptr);
}

TEST(TextString, DecodeXmlEntities) {
    struct Case {
        std::u16string_view in;
        std::u16string_view out;
    };
    // Named entities, decimal and hexadecimal references with either x or X, and code points above
    // U+FFFF (which become a surrogate pair) are decoded.
    const Case cases[] = {
        {u"A &amp; B &lt;C&gt; &quot;D&quot; l&apos;E", u"A & B <C> \"D\" l'E"},
        {u"&#38;&#x26;&#X26; caf&#233; &#x1F600;", u"&&& caf\u00e9 \U0001F600"},
        // Not references: kept as written (files of earlier versions hold a raw "&").
        {u"AT&T & co; &amp &bogus; &#; &#x; &#12a; &#0; &#xD800; &#x110000; &#99999999999;",
         u"AT&T & co; &amp &bogus; &#; &#x; &#12a; &#0; &#xD800; &#x110000; &#99999999999;"},
        {u"&amp;lt;", u"&lt;"},  // decoded once
        {u"", u""},
    };
    for (const Case& c : cases) {
        TextString text;
        text.Assign(c.in);
        // Utf16ToUtf8 converts the input so that a failing case prints readably.
        EXPECT_EQ(text.DecodeXmlEntities().View(), c.out) << Utf16ToUtf8(c.in);
    }
    TextString null;
    // Decoding a null string leaves it null.
    EXPECT_TRUE(null.DecodeXmlEntities().IsNull());
}

TEST(TextString, Appending) {
    TextString null;
    // Appending to a null string adopts the appended string's code page tag along with its units.
    null += Utf8Tagged(u"x");
    EXPECT_EQ(Text(null), u"x");
    EXPECT_EQ(null.GetCodePageTag().GetPage(), kUtf8CodePage);
    TextString s(u"ab");
    s += TextString();
    s += TextString(u"");
    s += Utf8Tagged(u"cd");  // units as they are, whatever the tags
    EXPECT_EQ(Text(s), u"abcd");
    // Appending a string to itself gives "abcdabcd", the text as it stood before the call, written
    // twice.
    s += s;
    EXPECT_EQ(Text(s), u"abcdabcd");

    TextString t;
    // Appending null leaves a null string null, while appending empty makes it empty.
    t.Append(nullptr);
    EXPECT_TRUE(t.IsNull());
    t.Append(u"");
    EXPECT_TRUE(t.IsEmpty());
    // Append returns the string itself, since the chained call lands on t.
    t.Append(u"12").Append(u"3");
    EXPECT_EQ(Text(t), u"123");
    // A thousand single-unit appends grow the buffer and keep a zero unit at index length.
    for (int i = 0; i < 1000; ++i) t.Append(u"x");
    EXPECT_EQ(t.GetLength(), 1003);
    EXPECT_EQ(t.GetBuffer()[1003], 0);

    TextString p(u"b");
    EXPECT_TRUE(p.Prepend(u"a"));
    // Prepend returns false and changes nothing for an empty or null prefix; on a null string it
    // yields just the prefix.
    EXPECT_FALSE(p.Prepend(u""));
    EXPECT_FALSE(p.Prepend(nullptr));
    EXPECT_EQ(Text(p), u"ab");
    TextString q;
    EXPECT_TRUE(q.Prepend(u"z"));
    EXPECT_EQ(Text(q), u"z");
}

TEST(TextString, SignsAndReplacements) {
    struct {
        const char16_t* text;
        const char16_t* expected;
    } signs[] = {{u"  12", u" -12"}, {u"12", u"-12"}, {u"", u"-"}, {nullptr, u"-"}};
    for (const auto& c : signs) {
        TextString s(c.text);
        // SetLeadingSign puts the sign over the last leading space when there is one ("  12" to "
        // -12", same length), and otherwise inserts it; empty and null become "-".
        EXPECT_TRUE(s.SetLeadingSign(u'-'));
        EXPECT_EQ(Text(s), c.expected);
    }

    TextString r(u"a\\nb");
    // The two-unit escape sequence is replaced by one newline, so the length drops from 4 to 3.
    EXPECT_TRUE(r.ReplaceAll(u"\\n", u"\n"));
    EXPECT_EQ(Text(r), u"a\nb");
    EXPECT_EQ(r.GetLength(), 3);
    TextString x(u"xXXy");
    // Matches are taken left to right without overlap: "xXXy" has one "XX", at index 1.
    EXPECT_TRUE(x.ReplaceAll(u"XX", u"Y"));
    EXPECT_EQ(Text(x), u"xYy");
    TextString grow(u"aa");
    EXPECT_TRUE(grow.ReplaceAll(u"a", u"aa"));  // a replacement is not searched again
    EXPECT_EQ(Text(grow), u"aaaa");
    // An empty pattern, an empty replacement or an empty receiver makes ReplaceAll return false.
    EXPECT_FALSE(grow.ReplaceAll(u"", u"b"));
    EXPECT_FALSE(grow.ReplaceAll(u"a", u""));
    EXPECT_FALSE(TextString(u"").ReplaceAll(u"a", u"b"));

    TextString c(u"a.b.c");
    EXPECT_TRUE(c.ReplaceChar(u'.', u'/'));
    // ReplaceChar reports false once nothing is left to replace.
    EXPECT_FALSE(c.ReplaceChar(u'.', u'/'));
    EXPECT_EQ(Text(c), u"a/b/c");
}

TEST(TextString, RemovingAndCollapsing) {
    TextString s(u"aabb");
    // RemoveAll makes a single pass: removing the "ab" at index 1 of "aabb" joins "a" and "b" into
    // a new "ab" that stays.
    EXPECT_TRUE(s.RemoveAll(u"ab"));
    EXPECT_EQ(Text(s), u"ab");
    TextString t(u"x--y--");
    EXPECT_TRUE(t.RemoveAll(TextString(u"--")));
    EXPECT_EQ(Text(t), u"xy");
    EXPECT_FALSE(t.RemoveAll(u""));
    EXPECT_FALSE(TextString().RemoveAll(u"a"));

    TextString c(u"a,,,b,c,,");
    // Each run of the pattern shrinks to one copy, including the trailing ",,".
    EXPECT_TRUE(c.CollapseRepeats(u","));
    EXPECT_EQ(Text(c), u"a,b,c,");
    TextString d(u"x<><><>y");
    EXPECT_TRUE(d.CollapseRepeats(u"<>"));
    EXPECT_EQ(Text(d), u"x<>y");
    EXPECT_FALSE(d.CollapseRepeats(nullptr));
}

TEST(TextString, Trimming) {
    TextString s(u"  ab  ");
    EXPECT_TRUE(s.Trim(u" "));
    EXPECT_EQ(Text(s), u"ab");
    TextString blanks(u"   ");
    // Trimming a string down to nothing returns false even though units were removed.
    EXPECT_FALSE(blanks.Trim(u" "));
    EXPECT_TRUE(blanks.IsEmpty());  // never null
    TextString plus(u"++5");
    EXPECT_TRUE(plus.TrimStart(u"+"));
    EXPECT_EQ(Text(plus), u"5");
    TextString pattern(u"+-+5");
    // A multi-unit pattern is removed only as a whole: "+-+5" loses "+-" and keeps "+5".
    EXPECT_TRUE(pattern.TrimStart(u"+-"));
    EXPECT_EQ(Text(pattern), u"+5");
    EXPECT_TRUE(pattern.TrimStart(u"x"));  // true though nothing was removed
    TextString end(u"5xyxy");
    // Repeated occurrences at the end are all removed, so "5xyxy" becomes "5".
    EXPECT_TRUE(end.TrimEnd(u"xy"));
    EXPECT_EQ(Text(end), u"5");
    EXPECT_FALSE(end.TrimEnd(u""));
    EXPECT_FALSE(TextString(u"").TrimStart(u" "));
}

TEST(TextString, CuttingAndPadding) {
    TextString pad(u"ab");
    // PadRight fills to a total length of 5, and returns false when the string is already that
    // long or is null.
    EXPECT_TRUE(pad.PadRight(u'.', 5));
    EXPECT_EQ(Text(pad), u"ab...");
    EXPECT_FALSE(pad.PadRight(u'.', 5));
    EXPECT_FALSE(TextString().PadRight(u'.', 5));

    TextString t(u"abcdef");
    // Truncate keeps the first 3 units and appends the marker; a string that is already 3 long is
    // left unchanged yet returns true.
    EXPECT_TRUE(t.Truncate(3, u"..."));
    EXPECT_EQ(Text(t), u"abc...");
    TextString u(u"abc");
    EXPECT_TRUE(u.Truncate(3, u"..."));
    EXPECT_EQ(Text(u), u"abc");

    EXPECT_EQ(Text(TextString(u"abcdef").KeepLast(3)), u"def");
    EXPECT_EQ(Text(TextString(u"ab").KeepLast(3)), u"ab");
    EXPECT_TRUE(TextString().KeepLast(3).IsNull());
    // Cuts never keep half of a surrogate pair.
    TextString emoji(u"ab\U0001F600c");
    // The units here are a, b, high surrogate, low surrogate, c; cutting at 3 would split the
    // pair, so only "ab" is kept.
    EXPECT_TRUE(emoji.Truncate(3, u"..."));
    EXPECT_EQ(Text(emoji), u"ab...");
    // KeepLast(3) of a, high, low, b, c would start on a low surrogate, so it falls back to "bc";
    // KeepLast(4) starts on the high surrogate and keeps the pair.
    EXPECT_EQ(Text(TextString(u"a\U0001F600bc").KeepLast(3)), u"bc");
    EXPECT_EQ(Text(TextString(u"a\U0001F600bc").KeepLast(4)), u"\U0001F600bc");

    TextString k(u"a/b/c");
    EXPECT_TRUE(k.KeepAfterLast(u"/"));
    EXPECT_EQ(Text(k), u"c");
    TextString cut(u"/dir/file");
    EXPECT_TRUE(cut.CutAtLast(u"/"));
    EXPECT_EQ(Text(cut), u"/dir");
    TextString root(u"/file");
    // When the last separator is at index 0, CutAtLast keeps it so the root remains.
    EXPECT_TRUE(root.CutAtLast(u"/"));
    EXPECT_EQ(Text(root), u"/");
    // An absent pattern, an empty one, or one longer than the text makes both calls fail and
    // leaves the text as it was.
    for (const char16_t* pattern : {u"/", u"", u"abcd"}) {
        TextString a(u"abc");
        EXPECT_FALSE(a.KeepAfterLast(pattern));
        EXPECT_FALSE(a.CutAtLast(pattern));
        EXPECT_EQ(Text(a), u"abc");
    }
}

TEST(TextString, AppendWithSeparator) {
    // The separator is added only when the text does not already end with it.
    for (const char16_t* folder : {u"/a/", u"/a"}) {
        TextString s(folder);
        EXPECT_TRUE(s.AppendWithSeparator(u"b", u"/"));
        EXPECT_EQ(Text(s), u"/a/b");
    }
    TextString empty(u"");
    // An empty or null receiver still gets the separator before the item.
    EXPECT_TRUE(empty.AppendWithSeparator(TextString(u"file"), TextString(u"/")));
    EXPECT_EQ(Text(empty), u"/file");
    TextString null;
    EXPECT_TRUE(null.AppendWithSeparator(u"f", u", "));
    EXPECT_EQ(Text(null), u", f");
    TextString s(u"x");
    // A null item or a null separator returns false and leaves the text unchanged.
    EXPECT_FALSE(s.AppendWithSeparator(nullptr, u"/"));
    EXPECT_FALSE(s.AppendWithSeparator(TextString(u"y"), TextString()));
    EXPECT_EQ(Text(s), u"x");
}

TEST(TextString, EscapesAndCase) {
    TextString s(u"a\\tb\\nc\\\\n\\q");
    // The \t and \n escapes become control units and the unknown \q stays; a pair of backslashes
    // before n does not form an escaped backslash: the first is kept and the second with n becomes
    // a newline.
    s.UnescapeControls();
    EXPECT_EQ(Text(s), u"a\tb\nc\\\n\\q");

    TextString c(u"aZé9");
    // Case changes touch only A to Z and a to z; é and digits stay as they are.
    EXPECT_TRUE(c.ToUpper());
    EXPECT_EQ(Text(c), u"AZé9");
    EXPECT_TRUE(c.ChangeCase(false));
    EXPECT_EQ(Text(c), u"azé9");
    // ChangeCase fails on null but succeeds on empty.
    EXPECT_FALSE(TextString().ChangeCase(true));
    EXPECT_TRUE(TextString(u"").ChangeCase(true));
    char16_t buf[] = u"MiX";
    // The static helpers change a zero-terminated buffer in place.
    EXPECT_TRUE(TextString::LowerInPlace(buf));
    EXPECT_EQ(std::u16string(buf), u"mix");
    EXPECT_FALSE(TextString::UpperInPlace(nullptr));
}

TEST(TextString, Paths) {
    EXPECT_TRUE(TextString(u"/x").IsAbsolutePath());
    EXPECT_FALSE(TextString(u"x").IsAbsolutePath());
    EXPECT_FALSE(TextString(u"").IsAbsolutePath());
    // Only a leading '/' makes a path absolute, so a drive prefix does not.
    EXPECT_FALSE(TextString(u"C:x").IsAbsolutePath());

    // The longest path is exactly kMaxPathUnits units; the separator at index 100 splits it into
    // names of 99 and kMaxPathUnits - 101 units, and tooLong adds one unit.
    std::u16string longest = u"/" + std::u16string(kMaxPathUnits - 1, u'a');
    longest[100] = u'/';
    std::u16string tooLong = longest + u"a";
    // A name like CON, spaces, ':', '*', '?' and non-ASCII units are accepted; empty names, a
    // leading or trailing dot, units 9 to 13 and over-long names are not.
    struct {
        std::u16string path;
        bool valid;
    } paths[] = {
        {u"/dir/file.txt", true},  {u"/", true},         {u"/dir/CON", true},
        {u"/a b/été:*?.txt", true}, {longest, true},     {u"dir/file", false},
        {u"/dir/", false},         {u"/dir//x", false},  {u"/dir/.hidden", false},
        {u"/dir/name.", false},    {u"/dir/..", false},  {u"/a\tb", false},
        {u"", false},              {tooLong, false},
        {u"/" + std::u16string(kMaxNameUnits + 1, u'a'), false},
    };
    for (const auto& c : paths) {
        // Called without a separator, IsValidPath accepts '/'-separated paths.
        EXPECT_EQ(TextString(c.path.c_str()).IsValidPath(), c.valid)
            << TextString(c.path.c_str()).ToUtf8();
    }
    EXPECT_FALSE(TextString().IsValidPath());

    EXPECT_TRUE(TextString(u"name.kvr").IsValidFileName());
    EXPECT_FALSE(TextString(u"a/b").IsValidFileName());
    EXPECT_FALSE(TextString(u"").IsValidFileName());
    EXPECT_TRUE(TextString::IsValidNameChar(u':'));
    EXPECT_FALSE(TextString::IsValidNameChar(u'\n'));

    EXPECT_TRUE(TextString(u"/dir/file.txt").IsValidFilePath());
    EXPECT_TRUE(TextString(u"/file.txt").IsValidFilePath());
    EXPECT_FALSE(TextString(u"file.txt").IsValidFilePath());
    EXPECT_FALSE(TextString(u"/dir/").IsValidFilePath());
    EXPECT_FALSE(TextString(u"/dir/.x").IsValidFilePath());
    // The folder part must be valid too, and ".d" starts with a dot.
    EXPECT_FALSE(TextString(u"/.d/x").IsValidFilePath());
}

TEST(TextString, NarrowEdits) {
    char a[] = "xxabcxx";
    // The narrow helpers edit zero-terminated char buffers in place; RemoveAllNarrow is
    // single-pass as well, and TrimNarrow returns false when nothing is left.
    EXPECT_TRUE(TextString::TrimNarrow(a, "x"));
    EXPECT_STREQ(a, "abc");
    char b[] = "aabb";
    EXPECT_TRUE(TextString::RemoveAllNarrow(b, "ab"));
    EXPECT_STREQ(b, "ab");
    char c[] = "--";
    EXPECT_FALSE(TextString::TrimNarrow(c, "-"));
    EXPECT_STREQ(c, "");
    char d[] = "a";
    EXPECT_FALSE(TextString::TrimStartNarrow(d, ""));
    EXPECT_FALSE(TextString::TrimEndNarrow(nullptr, "a"));
}

TEST(TextString, PrintDropsCarriageReturns) {
    testing::internal::CaptureStdout();
    TextString(u"a\r\nb é").Print();
    // Flushing stdout makes buffered output reach the capture before it is read.
    std::fflush(stdout);
    // The output is UTF-8 with the carriage return dropped; é is the two bytes C3 A9.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a\nb \xC3\xA9");
}

TEST(TextString, Utf8Edges) {
    TextString s = TextString::FromUtf8("\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Text(s), u"été");
    EXPECT_EQ(s.ToUtf8(), "\xC3\xA9t\xC3\xA9");
    // A null string converts to an empty std::string.
    EXPECT_EQ(TextString().ToUtf8(), "");
}

}  // namespace
}  // namespace kv
