/*
 * Draws laid-out report pages on paged devices such as PDF writers and printers. paintPages draws
 * pages that are already laid out, and paintReport takes pages from layoutPages one at a time and
 * paints each as it arrives. writePdf runs paintReport on a PDF writer over a save file and keeps
 * the file only when every page was drawn. Both paint paths start a new device page before every
 * page except the first, because the device opens with one page ready.
 */
#include "render/pdf.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace tubrix::render {

bool paintPages(QPagedPaintDevice& device, const std::vector<Page>& pages) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) device.newPage();
    paintPage(painter, pages[i], device.logicalDpiX());
  }
  return painter.end();
}

bool paintReport(QPagedPaintDevice& device, const report::Document& doc, const PageFormat& format,
                 int* pageCount) {
  QPainter painter;
  if (!painter.begin(&device)) return false;
  bool first = true;
  bool lostPage = false;
  const int pages = layoutPages(doc, format, [&](Page& page) {
    // A page the device cannot start would be drawn over the last one.
    if (!first && !device.newPage()) {
      lostPage = true;
      return false;
    }
    first = false;
    paintPage(painter, page, device.logicalDpiX());
    return true;
  });
  if (pageCount) *pageCount = pages;
  // A stopped layout still ends the painter, and the result is false if ending fails or a page
  // could not be started.
  return painter.end() && !lostPage;
}

bool writePdf(const report::Document& doc, QPageSize::PageSizeId size, const QString& path,
              QString* error, int* pageCount) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  bool painted = false;
  {
    // The writer lives in its own scope, so it is gone before the save file is committed or
    // cancelled.
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(size));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QString::fromStdString(doc.title));
    writer.setCreator(QStringLiteral("Tubrix"));
    // Page by page: a report of thousands of systems is never held whole.
    painted = paintReport(writer, doc, PageFormat::of(size), pageCount);
  }
  if (!painted) {
    file.cancelWriting();
    if (error) *error = QStringLiteral("the pages could not be drawn");
    return false;
  }
  if (!file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

}  // namespace tubrix::render
