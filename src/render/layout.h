// Report pages: a pure layout step that places a report document on pages of
// a given size (nothing is painted; the pages are lists of placed texts,
// lines, frames and pictures), and the painter that draws one page on any
// paint device (preview, printer, PDF).
//
// Coordinates are in layout units of 1/720 inch (tenths of a point) from the
// page's top-left corner; fonts are sized in the same units, so a page looks
// the same on every device.
#pragma once

#include <QFont>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <functional>
#include <vector>

#include "reports/document.h"

class QPainter;

namespace tubrix::render {

inline constexpr double kUnitsPerInch = 720.0;

struct PageItem {
  enum class Kind { Text, Line, Frame, Fill, Picture };
  Kind kind = Kind::Text;
  QRectF rect;        // Line: from top-left to bottom-right
  QString text;       // Text: the text; Picture: the file
  QFont font;         // Text
  int align = 0;      // Text: Qt::Alignment
  bool wrap = false;  // Text: wrapped at word boundaries (or anywhere in a long word)
};

struct Page {
  std::vector<PageItem> items;
  int number = 0;  // from 1
};

struct PageFormat {
  QSizeF size;          // layout units
  double margin = 360;  // half an inch
  static PageFormat of(QPageSize::PageSizeId id) { return of(QPageSize(id)); }
  static PageFormat of(const QPageSize& size);
  // Letter where the locale measures in inches, A4 elsewhere.
  static QPageSize::PageSizeId localeDefault();
};

// Lays the document out: report header once, the page header at the top of
// every page, each group header and detail block kept whole on one page (a
// block taller than a page is split between its boxes), footer last, and
// "Page n of m" at the bottom of every page.
std::vector<Page> layoutReport(const report::Document& doc, const PageFormat& format);

// The same pages one at a time, for documents of any length: each page is
// handed to `each` as soon as it is laid out (return false to stop) and not
// kept. The page total comes from a first pass that keeps only the page
// breaks. Returns the number of pages.
int layoutPages(const report::Document& doc, const PageFormat& format,
                const std::function<bool(Page&)>& each);
// The number of pages the layout makes.
int countPages(const report::Document& doc, const PageFormat& format);

// Height a text takes when wrapped to width (layout units).
double wrappedHeight(const QString& text, const QFont& font, double width);

// Paints a page; the painter's device is scaled from layout units.
void paintPage(QPainter& painter, const Page& page, double deviceDpi);

}  // namespace tubrix::render
