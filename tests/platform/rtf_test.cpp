#include "platform/rtf.h"

#include <gtest/gtest.h>

namespace tubrix::rtf {
namespace {

struct RtfCase {
  const char* rtf;
  const char* text;
};

class RtfText : public ::testing::TestWithParam<RtfCase> {};

TEST_P(RtfText, PlainTextOfTheDocument) {
  EXPECT_EQ(toPlainText(GetParam().rtf), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtfText,
    ::testing::Values(
        RtfCase{"{\\rtf1 Hello}", "Hello"},
        RtfCase{"{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
                "\\f0\\fs20 One\\par Two}",
                "One\r\nTwo"},
        RtfCase{"{\\rtf1 {\\b bold} and {\\i italic}\\b0  plain}", "bold and italic plain"},
        RtfCase{"{\\rtf1 a\\tab b}", "a\tb"},
        RtfCase{"{\\rtf1 brace \\{ \\} back\\\\slash}", "brace { } back\\slash"},
        RtfCase{"{\\rtf1 caf\\'e9 \\'93q\\'94}", "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D"},
        RtfCase{"{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\*\\generator Writer;}Text}", "Text"},
        RtfCase{"{\\rtf1{\\*\\unknowndest skipped {nested}}kept}", "kept"},
        RtfCase{"{\\rtf1 line\r\nbreaks\nin file}", "linebreaksin file"},
        RtfCase{"{\\rtf1\\uc1 \\u8364?5}", "\xE2\x82\xAC" "5"},
        RtfCase{"{\\rtf1 x\\par\n}", "x\r\n"},
        RtfCase{"plain text, not rtf", "plain text, not rtf"}));

TEST(RtfFile, MissingFileReadsAsNothing) {
  EXPECT_FALSE(readFile("/nonexistent/step1.rtf").has_value());
}

}  // namespace
}  // namespace tubrix::rtf
