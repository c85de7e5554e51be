// A small reader for the rich-text files the program ships (step texts,
// warnings, agreement): it turns RTF into the plain text a rich-text box
// shows. It knows paragraphs, tabs, bold/italic switches, groups and the
// escapes \'hh, \\, \{ and \}; font, colour and style tables and every
// \* destination are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tubrix::rtf {

// Plain text of an RTF document. Paragraph ends become "\r\n" (as a rich-text
// box returns them); \'hh bytes are read as Windows-1252 and written as UTF-8.
// A text that is not RTF at all comes back unchanged.
std::string toPlainText(std::string_view rtf);

// Reads a file and returns its plain text; nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

}  // namespace tubrix::rtf
