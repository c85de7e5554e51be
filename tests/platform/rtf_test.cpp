// Plain text of the rich-text files the windows show.
#include "platform/rtf.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace tubrix {
namespace {

struct RtfCase {
  const char* name;
  const char* rtf;
  const char* text;
};

class RtfText : public ::testing::TestWithParam<RtfCase> {};

// Each case passes its rtf string through rtfToText and compares the result with the expected text
// byte for byte, so the expected strings are written as UTF-8 bytes.
TEST_P(RtfText, GivesThePlainText) { EXPECT_EQ(rtfToText(GetParam().rtf), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfText,
    ::testing::Values(
        RtfCase{"Paragraphs", R"({\rtf1\ansi First\par Second\par})", "First\nSecond\n"},
        RtfCase{"TablesSkipped",
                R"({\rtf1{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red0\green0\blue0;})"
                R"({\stylesheet{\s0 Normal;}}{\info{\title T}}\pard\f0\fs20 Text\par})",
                "Text\n"},
        RtfCase{"IgnorableDestination", R"({\rtf1{\*\generator Writer;}A{\*\unknown x}B})", "AB"},
        RtfCase{"StylesKeepTheirText", R"({\rtf1 {\b bold} and {\i italic}\par})",
                "bold and italic\n"},
        RtfCase{"Escapes", R"({\rtf1 a\\b\{c\}\tab d\line e})", "a\\b{c}\td\ne"},
        RtfCase{"CodePageBytes", R"({\rtf1 caf\'e9 \'93q\'94})",
                "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D"},
        RtfCase{"UnicodeWithFallback", R"({\rtf1\uc1 \u8364?5 \u-3?x})",
                "\xE2\x82\xAC"
                "5 \xEF\xBF\xBDx"},
        RtfCase{"SurrogatePairIsOneCharacter", R"({\rtf1\uc1 \u-10179?\u-8704?!})",
                "\xF0\x9F\x98\x80!"},
        RtfCase{"LoneSurrogatesReplaced", R"({\rtf1 a\u-10179?b\u-8704?c\u55357?})",
                "a\xEF\xBF\xBD"
                "b\xEF\xBF\xBD"
                "c\xEF\xBF\xBD"},
        RtfCase{"OutOfRangeReplaced", R"({\rtf1 \u-70000?x\u99999?y})",
                "\xEF\xBF\xBDx\xEF\xBF\xBDy"},
        RtfCase{"DelimiterSpaceEaten", R"({\rtf1\pard\plain Hello  world})", "Hello  world"},
        RtfCase{"LineBreaksInSourceIgnored", "{\\rtf1 one\r\ntwo}", "onetwo"},
        RtfCase{"Bullet", R"({\rtf1\bullet  item\par})", "\xE2\x80\xA2 item\n"},
        RtfCase{"NotRtf", "just text", "just text"},
        RtfCase{"Unterminated", R"({\rtf1 cut {\b off)", "cut off"}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be opened gives empty text instead of an error.
TEST(RtfFile, MissingFileGivesEmptyText) {
  test::TempDir dir;
  EXPECT_EQ(loadRtfText(dir.file("absent.rtf")), "");
  {
    // Binary mode writes the bytes unchanged, and closing the inner scope flushes and closes the
    // file before it is loaded.
    std::ofstream out(dir.file("note.rtf"), std::ios::binary);
    out << R"({\rtf1 Note\par})";
  }
  // The \par at the end of the file becomes the trailing newline.
  EXPECT_EQ(loadRtfText(dir.file("note.rtf")), "Note\n");
}

}  // namespace
}  // namespace tubrix
