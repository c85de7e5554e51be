/*
 * Holds the two brands' notices as fixed paragraphs of lines. It picks one notice by brand name,
 * either for the reports or for the export, and joins a paragraph's lines into one text for the
 * reports' footer. Each notice is built once, in a function-local static on its first call, and
 * returned by reference, so the reference stays valid for the rest of the program.
 */
#include "reports/notices.h"

namespace tubrix::report {

const std::vector<NoticeParagraph>& firstBrandNotice() {
  // Four paragraphs of several lines each. paragraphText rebuilds the running text by joining the
  // lines with single spaces, so a line that began or ended with its own space would leave two
  // spaces in the joined text.
  static const std::vector<NoticeParagraph> n = {
      {"This document holds confidential, proprietary and trade-secret information of",
       "Velmar. No part of it may be disclosed, copied or passed on to anyone without the",
       "prior written consent of Velmar."},
      {"It is given to Velmar distributors and independent Velmar dealers for a single",
       "purpose: to let the recipient do business as an independent distributor or dealer",
       "of Velmar equipment, including the design and installation of that equipment for",
       "the recipient's own customers."},
      {"By accepting this document the recipient agrees to keep its contents in confidence",
       "and not to disclose them to any other party, except where Velmar has agreed to it",
       "in writing."},
      {"This duty binds the recipient's employees as well. The recipient shall make the",
       "contents known only to those employees who need them for the purpose stated",
       "above, shall tell them that the contents are confidential, and shall answer for",
       "any disclosure by them that Velmar has not approved in writing. The duty survives",
       "the end of the recipient's dealings with Velmar."},
  };
  return n;
}

const std::vector<NoticeParagraph>& secondBrandNotice() {
  static const std::vector<NoticeParagraph> n = {
      {"The information in this document is confidential and proprietary to Ostrel and",
       "includes its trade secrets. It must not be shown, copied or disclosed to others",
       "unless Ostrel has first consented in writing."},
      {"Ostrel supplies this document to its distributors and independent dealers only so",
       "that the recipient can act as an independent Ostrel distributor or dealer, and in",
       "particular so that it can lay out and install Ostrel equipment for the people it",
       "serves."},
      {"The recipient undertakes to treat everything in this document as confidential and",
       "not to disclose any of it to a third party without the written permission of", "Ostrel."},
      {"The recipient's employees are bound in the same way. The recipient shall pass the",
       "contents only to employees who need them for the purpose named above, shall make",
       "sure that they know the contents are confidential, and shall be answerable for",
       "any disclosure by them that Ostrel has not allowed in writing. This undertaking",
       "continues after the recipient's dealings with Ostrel have ended."},
  };
  return n;
}

const std::vector<NoticeParagraph>& reportNotice(const std::string& brand) {
  // The match is exact and case-sensitive: any other spelling of the brand, in any case, gets the
  // first brand's notice.
  return brand == "Ostrel" ? secondBrandNotice() : firstBrandNotice();
}

const std::vector<NoticeParagraph>& exportNotice(const std::string& brand) {
  // Also exact. A brand in another case or with blanks gets the second brand's notice here but the
  // first brand's in the reports.
  return brand == "Velmar" ? firstBrandNotice() : secondBrandNotice();
}

std::string paragraphText(const NoticeParagraph& p) {
  // Lines are joined with one space. Example: "a b" and "c" give "a b c". A paragraph without
  // lines gives an empty text, and an empty first line adds no leading space.
  std::string out;
  for (const std::string& line : p) {
    if (!out.empty()) out += ' ';
    out += line;
  }
  return out;
}

}  // namespace tubrix::report
