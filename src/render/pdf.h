// Report pages on paged devices: a PDF file (vector text and lines) and a
// printer, both through the same page painter.
#pragma once

#include <QPageSize>
#include <QString>
#include <vector>

#include "render/layout.h"

class QPagedPaintDevice;

namespace tubrix::render {

// Paints the pages on a device whose page is the full sheet (no margins of
// its own); false when the device cannot be painted on.
bool paintPages(QPagedPaintDevice& device, const std::vector<Page>& pages);

// Lays the report out and paints it page by page as each is laid out, so that
// no more than one page is held (the page total from a first pass).
bool paintReport(QPagedPaintDevice& device, const report::Document& doc, const PageFormat& format,
                 int* pageCount = nullptr);

// Lays the report out on the page size and writes it as a PDF: written beside
// the target and renamed over it, so a failure leaves no partial file. On
// failure returns false with the reason in error.
bool writePdf(const report::Document& doc, QPageSize::PageSizeId size, const QString& path,
              QString* error = nullptr, int* pageCount = nullptr);

}  // namespace tubrix::render
