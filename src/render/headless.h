// Report pages for programs without windows (tubrix-cli): a Qt session that
// needs no display, and the PDF writer with standard types only.
#pragma once

#include <memory>
#include <string>

#include "reports/document.h"

namespace tubrix::render {

// Fonts and pictures need a Qt application; this one never shows a window.
class HeadlessSession {
 public:
  HeadlessSession(int& argc, char** argv);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// page: "a4", "letter", or empty for the locale's size. On failure returns
// false with the reason in error.
bool writeReportPdf(const report::Document& doc, const std::string& page, const std::string& path,
                    std::string& error, int& pageCount);

}  // namespace tubrix::render
