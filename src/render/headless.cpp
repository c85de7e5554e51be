/*
 * Sets up Qt so reports can be written to PDF without a display, and wraps the PDF writer so that
 * callers use std::string only.
 */
#include "render/headless.h"

#include <QGuiApplication>

#include "render/pdf.h"

namespace tubrix::render {

struct HeadlessSession::Impl {
  std::unique_ptr<QGuiApplication> app;
};

HeadlessSession::HeadlessSession(int& argc, char** argv) : impl_(std::make_unique<Impl>()) {
  // Set only when unset or empty, so a caller's choice of platform stands. It must come before
  // QGuiApplication is built, because that is when the platform is chosen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // An application that exists already is used and not owned; Impl owns and destroys only one it
  // made itself.
  if (!QGuiApplication::instance()) impl_->app = std::make_unique<QGuiApplication>(argc, argv);
}

HeadlessSession::~HeadlessSession() = default;

bool writeReportPdf(const report::Document& doc, const std::string& page, const std::string& path,
                    std::string& error, int& pageCount) {
  // Any other string, empty included, takes the locale's size: Letter under the US imperial
  // system, A4 otherwise.
  const QPageSize::PageSizeId size = page == "a4"       ? QPageSize::A4
                                     : page == "letter" ? QPageSize::Letter
                                                        : PageFormat::localeDefault();
  QString why;
  const bool ok = writePdf(doc, size, QString::fromStdString(path), &why, &pageCount);
  // error is assigned on every call, from whatever writePdf left in why.
  error = why.toStdString();
  return ok;
}

}  // namespace tubrix::render
