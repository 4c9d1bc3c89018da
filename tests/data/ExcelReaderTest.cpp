// The table reader: line splitting, field splitting with quotes, typed cell reads with
// their defaults, and files that are missing or appended.
#include "base/ExcelReader.h"

#include "TempDir.h"

#include "engine/files/FileUtils.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

Rows rowsOf(const ExcelReader& reader)
{
    Rows rows;
    for (int row = 0; row < reader.getRowCount(); ++row) {
        std::vector<std::string> cells;
        for (int col = 0; col < reader.getColumnCount(); ++col) cells.emplace_back(reader.getStringData(row, col));
        rows.push_back(cells);
    }
    return rows;
}

ExcelReader readerOf(std::string_view text)
{
    ExcelReader reader(",", "\r\n");
    reader.openText(text);
    return reader;
}

TEST(ExcelReaderLines, EveryLineEndingGivesTheSameRows)
{
    const Rows expected = {{"a", "b"}, {"c", "d"}};
    for (const char* text : {"a,b\r\nc,d\r\n", "a,b\nc,d\n", "a,b\nc,d", "a,b\rc,d\r",
                             "\r\n\na,b\r\n\r\n\r\nc,d\n\n\n", "\n\r\n\ra,b\r\r\nc,d"}) {
        EXPECT_EQ(rowsOf(readerOf(text)), expected) << testing::PrintToString(text);
    }
}

TEST(ExcelReaderLines, BlankOnlyContentAndNulEndTheData)
{
    EXPECT_EQ(readerOf("").getRowCount(), 0);
    EXPECT_EQ(readerOf("\r\n\n\r").getRowCount(), 0);
    // A line of spaces is not a line break: it is a row.
    EXPECT_EQ(rowsOf(readerOf("  \n")), (Rows{{"  "}}));
    // The content ends at the first NUL byte.
    EXPECT_EQ(rowsOf(readerOf(std::string_view("a,b\nc\0,d\ne,f", 12))), (Rows{{"a", "b"}, {"c", " "}}));
}

struct SplitCase {
    const char* line;
    std::vector<std::string> fields;
};

TEST(ExcelReaderSplit, FieldsFollowTheQuotedScheme)
{
    const SplitCase cases[] = {
        {"", {}},
        {"a,b", {"a", "b"}},
        {"a,b,", {"a", "b", ""}},
        {",a", {"", "a"}},
        {",,", {"", "", ""}},
        {"\"x,y\",z", {" x,y", "z"}},         // a quoted field keeps its separators
        {"\"a\"\"b\"", {" a\"b"}},            // a doubled quote stands for one
        {"\"ab\"cd,e", {" abcd", "e"}},       // text after the closing quote joins the field
        {"\"a\",", {" a", ""}},
        {"\"\"", {" "}},                      // an empty quoted field is one space
        {"\"open,x", {" open,x"}},            // no closing quote: the rest of the line
        {"a,\"", {"a", " "}},                 // a quote as the very last character
        {"\"a\"\"", {" a\""}},                // a doubled quote ending the line, never closed
        {" \"a\"", {" \"a\""}},               // a quote not at the field start is plain text
    };
    ExcelReader reader(",", "\r\n");
    for (const SplitCase& c : cases) {
        std::vector<std::string> fields;
        reader.split(fields, c.line);
        EXPECT_EQ(fields, c.fields) << c.line;
    }
}

TEST(ExcelReaderSplit, EveryCharacterOfTheSeparatorSplits)
{
    ExcelReader reader(",;", "\n");
    std::vector<std::string> fields;
    reader.split(fields, "a;b,c");
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "b", "c"}));
}

struct CellCase {
    const char* text;
    int asInt;
    float asFloat;
};

TEST(ExcelReaderCells, TypedReadsBehaveLikeStreamExtraction)
{
    const CellCase cases[] = {
        {"5", 5, 5.0f},
        {"\"5\"", 5, 5.0f}, // read as " 5": the leading space is skipped
        {"12abc", 12, 12.0f},
        {" 7", 7, 7.0f},
        {"\t-3", -3, -3.0f},
        {"+4", 4, 4.0f},
        {"abc", 0, 0.0f},
        {"", 0, 0.0f},
        {"-", 0, 0.0f},
        {"1.5", 1, 1.5f},
        {"2e3", 2, 2000.0f},
        {".25x", 0, 0.25f},
        {"99999999999", INT_MAX, 99999999999.0f}, // overflow saturates as the stream does
    };
    for (const CellCase& c : cases) {
        ExcelReader reader = readerOf(std::string("x,") + c.text);
        EXPECT_EQ(reader.getIntData(0, 1), c.asInt) << c.text;
        EXPECT_FLOAT_EQ(reader.getFloatData(0, 1), c.asFloat) << c.text;
    }
    EXPECT_STREQ(readerOf("\"5\"").getStringData(0, 0), " 5");
}

// Bytes above 127 (UTF-8 text, Latin-1 leftovers) are ordinary text wherever they stand, and
// the look-alikes of the syntax bytes with the top bit set (0xAC ',', 0x8A '\n', 0xA2 '"')
// split nothing. A reader that took them for signed values or masked them would differ
// between processors whose char is signed (x86-64) and unsigned (arm64).
TEST(ExcelReaderBytes, BytesAbove127AreOrdinaryText)
{
    const Rows expected = {{"caf\xC3\xA9", " \xE2\x82\xAC\"x", "\xFF"},
                           {"a\xAC" "b\x8A" "c", "\xA2q\xA2", "\x80"}};
    EXPECT_EQ(rowsOf(readerOf("caf\xC3\xA9,\"\xE2\x82\xAC\"\"x\",\xFF\n"
                              "a\xAC" "b\x8A" "c,\xA2q\xA2,\x80\n")),
              expected);

    const CellCase cases[] = {
        {"7\xE2\x82\xAC", 7, 7.0f}, // "7€": the number ends where the text starts
        {"\xC2\xA0" "5", 0, 0.0f},   // a no-break space is no blank to skip
        {"\xA0" "5", 0, 0.0f},        // nor is its Latin-1 byte
        {"\xB9", 0, 0.0f},            // superscript one is no digit
        {"\xFF", 0, 0.0f},            // the byte a signed char turns into -1, EOF
    };
    for (const CellCase& c : cases) {
        ExcelReader reader = readerOf(std::string("x,") + c.text);
        EXPECT_EQ(reader.getIntData(0, 1), c.asInt) << testing::PrintToString(c.text);
        EXPECT_FLOAT_EQ(reader.getFloatData(0, 1), c.asFloat) << testing::PrintToString(c.text);
    }

    ExcelReader reader = readerOf("\xE9t\xE9,1\n\xC3\xA9t\xC3\xA9,2\n");
    EXPECT_EQ(reader.findColsData(0, "\xC3\xA9t\xC3\xA9"), 1);
    EXPECT_EQ(reader.findColsData(0, "\xE9t\xE9"), 0);

    // A separator above 127 splits at that byte only, not at the ASCII byte it masks to.
    ExcelReader split("\xA6", "\n");
    std::vector<std::string> fields;
    split.split(fields, "a\xA6" "b&c\xA7" "d");
    EXPECT_EQ(fields, (std::vector<std::string>{"a", "b&c\xA7" "d"}));
}

TEST(ExcelReaderCells, OutsideTheGridAndPastShortRowsReadDefaults)
{
    ExcelReader reader = readerOf("1,2,3\n4\n");
    EXPECT_EQ(reader.getColumnCount(), 3);
    for (auto [row, col] : {std::pair{-1, 0}, {0, -1}, {0, 3}, {0, 99}, {2, 0}, {1, 1}, {1, 2}}) {
        EXPECT_STREQ(reader.getStringData(row, col), " ") << row << "," << col;
        EXPECT_EQ(reader.getIntData(row, col), 0);
        EXPECT_EQ(reader.getFloatData(row, col), 0.0f);
    }
    EXPECT_EQ(reader.getIntData(1, 0), 4);
}

TEST(ExcelReaderCells, FindColsDataComparesWholeCells)
{
    ExcelReader reader = readerOf("a,1\nb\nc,1\nd,\n");
    EXPECT_EQ(reader.findColsData(1, "1"), 0);
    EXPECT_EQ(reader.findColsData(0, "c"), 2);
    EXPECT_EQ(reader.findColsData(1, ""), 3);   // row 3 has an empty field; row 1 reads " "
    EXPECT_EQ(reader.findColsData(1, " "), 1);  // the short row reads as " "
    EXPECT_EQ(reader.findColsData(0, "a,1"), -1);
    EXPECT_EQ(reader.findColsData(7, "a"), -1);
}

TEST(ExcelReaderFiles, MissingFileKeepsTheGridAndAFoundOneAppends)
{
    TempDir dir;
    {
        std::ofstream(dir.file("one.csv")) << "a,b\r\nc";
        std::ofstream(dir.file("two.csv")) << "x,y,z\n";
    }
    eng::FileUtils::instance().setSearchPaths({dir.path()});

    ExcelReader reader(",", "\r\n");
    EXPECT_TRUE(reader.openFile("missing.csv"));
    EXPECT_EQ(reader.getRowCount(), 0);
    EXPECT_STREQ(reader.getStringData(0, 0), " ");
    EXPECT_EQ(reader.findColsData(0, " "), -1);

    reader.openFile("one.csv");
    reader.openFile("missing.csv");
    reader.openFile("two.csv");
    EXPECT_EQ(rowsOf(reader), (Rows{{"a", "b", " "}, {"c", " ", " "}, {"x", "y", "z"}}));
    EXPECT_EQ(reader.getColumnCount(), 3);
}

} // namespace
