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

bool writePdf(const report::Document& doc, QPageSize::PageSizeId size, const QString& path,
              QString* error, int* pageCount) {
  const std::vector<Page> pages = layoutReport(doc, PageFormat::of(size));
  if (pageCount) *pageCount = static_cast<int>(pages.size());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = file.errorString();
    return false;
  }
  bool painted = false;
  {
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(size));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setTitle(QString::fromStdString(doc.title));
    writer.setCreator(QStringLiteral("Tubrix"));
    painted = paintPages(writer, pages);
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
