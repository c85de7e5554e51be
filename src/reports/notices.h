// The confidentiality notice every report and export ends with, one wording
// per brand. Each paragraph is kept as the lines the export writes one per row.
#pragma once

#include <string>
#include <vector>

namespace tubrix::report {

using NoticeParagraph = std::vector<std::string>;

// The first brand's notice (Velmar) and the second brand's (Ostrel).
const std::vector<NoticeParagraph>& firstBrandNotice();
const std::vector<NoticeParagraph>& secondBrandNotice();

// The reports show the second brand's notice for "Ostrel" and the first
// brand's for anything else, an empty brand included.
const std::vector<NoticeParagraph>& reportNotice(const std::string& brand);
// The export turns it round: the first brand's notice for "Velmar" only.
const std::vector<NoticeParagraph>& exportNotice(const std::string& brand);

// A paragraph's lines joined into one text.
std::string paragraphText(const NoticeParagraph& p);

}  // namespace tubrix::report
