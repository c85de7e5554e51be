// A small reader for the rich-text files the program ships (agreement,
// installation notes, step and warning texts): it gives their plain text, as a
// read-only rich-text view shows it once styles are set aside.
#pragma once

#include <string>

namespace tubrix {

// Plain text of an RTF document, UTF-8, paragraphs ended by "\n". Font,
// colour and style tables, pictures and ignorable destinations are skipped;
// text that is not RTF at all comes back unchanged.
std::string rtfToText(const std::string& rtf);

// Reads an RTF file and gives its plain text; an empty text when the file is
// missing or unreadable.
std::string loadRtfText(const std::string& path);

}  // namespace tubrix
