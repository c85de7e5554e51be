#include "render/layout.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QPainter>
#include <QPen>
#include <QTextLayout>
#include <algorithm>
#include <optional>

namespace tubrix::render {

using report::Block;
using report::Field;
using report::Section;

namespace {

// ---- look ----
const QColor kInk(0x1A, 0x1A, 0x1A);
const QColor kLabelInk(0x44, 0x4C, 0x56);
const QColor kRule(0x9A, 0xA5, 0xB1);
const QColor kFaintRule(0xD5, 0xDB, 0xE1);
const QColor kBand(0xE4, 0xEA, 0xF1);
const QColor kAccent(0x1F, 0x3B, 0x5C);

constexpr double kPad = 28;        // inside a row, above and below
constexpr double kFramePad = 90;   // left and right inside a frame
constexpr double kBlockGap = 110;  // between boxes
constexpr double kFooterHeight = 220;

QFont font(double tenthsOfPoint, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(static_cast<int>(tenthsOfPoint));
  f.setBold(bold);
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferOutline);
  return f;
}
const QFont& titleFont() {
  static QFont f = font(200, true);
  return f;
}
const QFont& headingFont() {
  static QFont f = font(115, true);
  return f;
}
const QFont& barFont() {
  static QFont f = font(95, true);
  return f;
}
const QFont& labelFont() {
  static QFont f = font(82, true);
  return f;
}
const QFont& valueFont() {
  static QFont f = font(88);
  return f;
}
const QFont& valueBoldFont() {
  static QFont f = font(88, true);
  return f;
}
const QFont& smallFont() {
  static QFont f = font(72);
  return f;
}
const QFont& columnFont() {
  static QFont f = font(92);
  return f;
}
const QFont& columnBoldFont() {
  static QFont f = font(92, true);
  return f;
}

double lineHeight(const QFont& f) { return QFontMetricsF(f).lineSpacing(); }

// Breaks a text into the lines it takes at width: at word boundaries, inside a
// word only when the word alone is wider than the line; line breaks kept.
QStringList breakLines(const QString& text, const QFont& f, double width) {
  QString t = text;
  t.remove(QLatin1Char('\r'));
  QStringList out;
  for (const QString& para : t.split(QLatin1Char('\n'))) {
    if (para.isEmpty()) {
      out << QString();
      continue;
    }
    QTextLayout layout(para, f);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
      QTextLine line = layout.createLine();
      if (!line.isValid()) break;
      line.setLineWidth(width);
      out << para.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
  }
  return out;
}

// Items placed relative to the top of a chunk.
struct Chunk {
  double height = 0;
  std::vector<PageItem> items;
  void add(const Chunk& c, double dy) {
    for (PageItem i : c.items) {
      i.rect.translate(0, dy);
      items.push_back(std::move(i));
    }
  }
};

PageItem textItem(const QRectF& r, const QString& text, const QFont& f, int align) {
  PageItem i;
  i.kind = PageItem::Kind::Text;
  i.rect = r;
  i.text = text;
  i.font = f;
  i.align = align;
  return i;
}

PageItem shape(PageItem::Kind kind, const QRectF& r) {
  PageItem i;
  i.kind = kind;
  i.rect = r;
  return i;
}

// A text wrapped at width, one item per line; returns its height.
double addText(Chunk& c, const QString& text, const QFont& f, double x, double y, double width,
               int align = Qt::AlignLeft) {
  const double lh = lineHeight(f);
  const QStringList lines = breakLines(text, f, width);
  double yy = y;
  for (const QString& l : lines) {
    if (!l.isEmpty())
      c.items.push_back(textItem(QRectF(x, yy, width, lh), l, f, align | Qt::AlignVCenter));
    yy += lh;
  }
  return yy - y;
}

QString q(const std::string& s) { return QString::fromStdString(s); }

// One half of a row: label column then value column.
double addField(Chunk& c, const Field& f, double x, double y, double width, double labelWidth) {
  double h = 0;
  // Labels are set a little smaller than values; their lines are centred on
  // the value's lines so that both read as one line.
  const double shift = (lineHeight(valueFont()) - lineHeight(labelFont())) / 2;
  if (f.labelShown && !f.label.empty())
    h = addText(c, q(f.label), labelFont(), x, y + shift, labelWidth) + shift;
  if (f.valueShown && !f.value.empty()) {
    const bool noLabel = !(f.labelShown && !f.label.empty()) && f.label.empty();
    // A value without a label of its own (the design-temperature line) takes
    // the whole half.
    const double vx = noLabel ? x : x + labelWidth;
    const double vw = noLabel ? width : width - labelWidth;
    h = std::max(h, addText(c, q(f.value), f.bold ? valueBoldFont() : valueFont(), vx, y, vw));
  }
  return h;
}

bool rowBlank(const Block& b) { return b.left.blank() && (b.fullWidth || b.right.blank()); }

Chunk layoutBlock(const Block& b, double width, bool inFrame, bool boldColumns);

Chunk layoutChildren(const std::vector<Block>& blocks, double width, bool inFrame) {
  Chunk c;
  for (const Block& b : blocks) {
    Chunk child = layoutBlock(b, width, inFrame, false);
    c.add(child, c.height);
    c.height += child.height;
  }
  return c;
}

Chunk layoutBlock(const Block& b, double width, bool inFrame, bool boldColumns) {
  Chunk c;
  switch (b.kind) {
    case Block::Kind::Title: {
      c.height = addText(c, q(b.text), titleFont(), 0, 0, width, Qt::AlignHCenter) + 120;
      break;
    }
    case Block::Kind::Heading: {
      if (!b.shown || b.text.empty()) break;
      c.height = addText(c, q(b.text), headingFont(), 0, 0, width) + 50;
      break;
    }
    case Block::Kind::SubHeading: {
      double h = lineHeight(barFont()) + 2 * kPad;
      c.items.push_back(
          shape(PageItem::Kind::Fill, QRectF(-kFramePad, 0, width + 2 * kFramePad, h)));
      addText(c, q(b.text), barFont(), 0, kPad, width, Qt::AlignHCenter);
      c.height = h;
      break;
    }
    case Block::Kind::Row: {
      if (rowBlank(b)) break;
      const double gap = 160;
      const double half = b.fullWidth ? width : (width - gap) / 2;
      const double labelWidth = std::min(1380.0, (width - gap) / 2 * 0.52);
      double h = addField(c, b.left, 0, kPad, half, labelWidth);
      if (!b.fullWidth) h = std::max(h, addField(c, b.right, half + gap, kPad, half, labelWidth));
      c.height = h + 2 * kPad;
      if (inFrame) c.items.push_back(shape(PageItem::Kind::Line, QRectF(0, c.height, width, 0)));
      break;
    }
    case Block::Kind::Text: {
      if (!b.shown || b.text.empty()) break;
      c.height = addText(c, q(b.text), b.bold ? valueBoldFont() : smallFont(), 0, 0, width) + 70;
      break;
    }
    case Block::Kind::TextBox: {
      double y = kPad;
      if (b.shown) y += addText(c, q(b.text), labelFont(), 0, y, width) + 30;
      const double inner = 70;
      const double minHeight = 3 * lineHeight(valueFont());
      double top = y;
      double th = addText(c, q(b.body), valueFont(), inner, top + inner, width - 2 * inner);
      double boxHeight = std::max(minHeight, th) + 2 * inner;
      if (b.shown)
        c.items.push_back(shape(PageItem::Kind::Frame, QRectF(0, top, width, boxHeight)));
      else if (b.body.empty())
        boxHeight = 0;
      c.height = top + boxHeight + kPad + 20;
      break;
    }
    case Block::Kind::Picture: {
      double x = 0, h = 0;
      if (!b.text.empty()) {
        QImageReader reader(q(b.text));
        QSize s = reader.size();
        if (s.isValid() && s.width() > 0 && s.height() > 0) {
          const double maxH = 650, maxW = 2600;
          double scale = std::min(maxH / s.height(), maxW / s.width());
          double pw = s.width() * scale, ph = s.height() * scale;
          x = b.centred ? (width - pw) / 2 : 0;
          PageItem img = shape(PageItem::Kind::Picture, QRectF(x, 0, pw, ph));
          img.text = q(b.text);
          c.items.push_back(img);
          h = ph;
          x += pw + 220;
        }
      }
      double ly = 0;
      for (const std::string& line : b.lines)
        ly += addText(c, q(line), ly == 0 ? barFont() : valueFont(), x, ly, width - x);
      c.height = std::max(h, ly);
      if (c.height > 0) c.height += 140;
      break;
    }
    case Block::Kind::Columns: {
      const int n = std::max<int>(1, static_cast<int>(b.lines.size()));
      const double cw = width / n;
      double h = 0;
      for (int i = 0; i < static_cast<int>(b.lines.size()); ++i)
        h = std::max(h, addText(c, q(b.lines[i]), boldColumns ? columnBoldFont() : columnFont(),
                                i * cw + 40, kPad, cw - 80));
      c.height = h + 2 * kPad;
      PageItem rule = shape(PageItem::Kind::Line, QRectF(0, c.height, width, 0));
      if (boldColumns) rule.align = 1;  // a strong rule under the captions
      c.items.push_back(rule);
      break;
    }
    case Block::Kind::Frame: {
      if (!b.shown) {
        // What is left of a hidden box stays where the box's rows were.
        Chunk inner = layoutChildren(b.children, width - 2 * kFramePad, false);
        c.add(inner, 0);
        for (PageItem& i : c.items) i.rect.translate(kFramePad, 0);
        c.height = inner.height;
        break;
      }
      double y = 0;
      if (!b.text.empty()) {
        const double bar = lineHeight(barFont()) + 2 * 50;
        c.items.push_back(shape(PageItem::Kind::Fill, QRectF(0, 0, width, bar)));
        addText(c, q(b.text), barFont(), kFramePad, 50, width - 2 * kFramePad);
        y = bar;
      }
      Chunk inner = layoutChildren(b.children, width - 2 * kFramePad, true);
      for (PageItem i : inner.items) {
        i.rect.translate(kFramePad, y);
        // Row rules and bands run from frame edge to frame edge.
        if (i.kind == PageItem::Kind::Line) i.rect = QRectF(0, i.rect.top(), width, 0);
        if (i.kind == PageItem::Kind::Fill)
          i.rect = QRectF(0, i.rect.top(), width, i.rect.height());
        c.items.push_back(i);
      }
      // The last row's rule would double the frame's bottom edge.
      if (!c.items.empty() && c.items.back().kind == PageItem::Kind::Line) c.items.pop_back();
      c.height = y + inner.height;
      PageItem frame = shape(PageItem::Kind::Frame, QRectF(0, 0, width, c.height));
      frame.align = 1;  // the outer frame of a box
      c.items.push_back(frame);
      break;
    }
    case Block::Kind::PageBreak:
      break;
  }
  return c;
}

// What the paginator places: a chunk, kept whole on a page when it fits one.
struct Unit {
  Chunk chunk;
  bool pageBreakBefore = false;
  bool reportHeader = false;  // placed before the first page header
};

// Splits a chunk taller than a page at line boundaries: pieces no taller
// than limit, no text line cut; frames crossing a cut are drawn in parts.
std::vector<Chunk> splitChunk(const Chunk& c, double first, double limit) {
  std::vector<Chunk> pieces;
  double top = 0;
  double room = first;
  while (top < c.height - 0.5) {
    double cut = std::min(c.height, top + room);
    if (cut < c.height) {
      // Move the cut up above any text line it would cross.
      for (bool moved = true; moved;) {
        moved = false;
        for (const PageItem& i : c.items)
          if (i.kind == PageItem::Kind::Text && i.rect.top() < cut && i.rect.bottom() > cut &&
              i.rect.top() > top) {
            cut = i.rect.top();
            moved = true;
          }
      }
      if (cut <= top) cut = std::min(c.height, top + room);
    }
    Chunk piece;
    piece.height = cut - top;
    for (const PageItem& i : c.items) {
      QRectF r = i.rect;
      const bool isLine = i.kind == PageItem::Kind::Line;
      if (isLine ? (r.top() < top || r.top() >= cut) : (r.bottom() <= top || r.top() >= cut))
        continue;
      if (i.kind == PageItem::Kind::Text && r.top() < top) continue;
      PageItem p = i;
      if (!isLine)
        r = QRectF(r.left(), std::max(r.top(), top), r.width(),
                   std::min(r.bottom(), cut) - std::max(r.top(), top));
      r.translate(0, -top);
      p.rect = r;
      piece.items.push_back(p);
    }
    pieces.push_back(std::move(piece));
    top = cut;
    room = limit;
  }
  return pieces;
}

}  // namespace

PageFormat PageFormat::of(const QPageSize& size) {
  PageFormat f;
  const QSizeF inches = size.size(QPageSize::Inch);
  f.size = QSizeF(inches.width() * kUnitsPerInch, inches.height() * kUnitsPerInch);
  return f;
}

QPageSize::PageSizeId PageFormat::localeDefault() {
  return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                            : QPageSize::A4;
}

double wrappedHeight(const QString& text, const QFont& f, double width) {
  return breakLines(text, f, width).size() * lineHeight(f);
}

namespace {

// Places the document on pages one unit after another and hands each page to
// `done` once nothing more goes on it, so that no more than one page's items
// are held at a time. Without keepItems only the page breaks are worked out
// (the first of two passes: the count for "Page n of m"). Returns the pages.
int paginate(const report::Document& doc, const PageFormat& format, bool keepItems, int total,
             const std::function<bool(Page&)>& done) {
  const double m = format.margin;
  const double width = format.size.width() - 2 * m;
  const double bodyTop = m;
  const double bodyBottom = format.size.height() - m - kFooterHeight;

  // The page header, repeated at the top of every page (wherever its
  // section stands).
  Chunk pageHeader;
  for (const Section& s : doc.sections) {
    if (s.kind != Section::Kind::PageHeader) continue;
    for (const Block& b : s.blocks) {
      Chunk c = layoutBlock(b, width, false, true);
      pageHeader.add(c, pageHeader.height);
      pageHeader.height += c.height;
    }
  }

  Page page;
  int pages = 0;
  bool stopped = false;
  double y = 0;
  bool pageHeaderDue = false;
  const double footY = format.size.height() - m - lineHeight(smallFont());
  // Page number and the report's name at the foot, then the page goes.
  auto finish = [&] {
    if (keepItems && !stopped) {
      page.items.push_back(shape(PageItem::Kind::Line, QRectF(m, footY - 60, width, 0)));
      page.items.push_back(textItem(QRectF(m, footY, width / 2, lineHeight(smallFont())),
                                    q(doc.title), smallFont(), Qt::AlignLeft | Qt::AlignVCenter));
      page.items.push_back(
          textItem(QRectF(m + width / 2, footY, width / 2, lineHeight(smallFont())),
                   QStringLiteral("Page %1 of %2").arg(page.number).arg(total), smallFont(),
                   Qt::AlignRight | Qt::AlignVCenter));
      if (!done(page)) stopped = true;
    }
    page.items.clear();
  };
  auto place = [&](const Chunk& c) {
    if (keepItems)
      for (PageItem i : c.items) {
        i.rect.translate(m, y);
        page.items.push_back(std::move(i));
      }
    y += c.height;
  };
  auto newPage = [&] {
    if (pages > 0) finish();
    page.number = ++pages;
    y = bodyTop;
    pageHeaderDue = pageHeader.height > 0;
  };
  // The page header follows the report header on the first page and opens
  // every later one.
  auto ensureHeader = [&] {
    if (pageHeaderDue) {
      pageHeaderDue = false;
      place(pageHeader);
    }
  };
  const double fullPage = bodyBottom - bodyTop - pageHeader.height;
  auto placeUnit = [&](const Unit& u) {
    if (!u.reportHeader) ensureHeader();
    if (u.pageBreakBefore && y > bodyTop + pageHeader.height + 1) {
      newPage();
      ensureHeader();
    }
    if (u.chunk.height <= 0) return;
    if (y + u.chunk.height <= bodyBottom) {
      place(u.chunk);
      return;
    }
    if (u.chunk.height <= fullPage) {
      newPage();
      if (!u.reportHeader) ensureHeader();
      place(u.chunk);
      return;
    }
    // Taller than a page: in parts, each page as full as it goes.
    auto pieces = splitChunk(u.chunk, bodyBottom - y, fullPage);
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (i > 0) {
        newPage();
        ensureHeader();
      }
      place(pieces[i]);
    }
  };

  newPage();
  // A unit waits until the next one is made: a heading of the report header
  // takes the block after it along.
  std::optional<Unit> pending;
  auto next = [&](Unit u) {
    if (pending) placeUnit(*pending);
    pending = std::move(u);
  };
  for (const Section& s : doc.sections) {
    if (stopped) break;
    if (s.kind == Section::Kind::PageHeader) continue;
    if (s.kind == Section::Kind::ReportFooter) {
      // The notice stays whole, a little below what precedes it.
      next(Unit{Chunk{120, {}}, false, false});
    }
    if (s.kind == Section::Kind::Detail || s.kind == Section::Kind::GroupHeader ||
        s.kind == Section::Kind::ReportFooter) {
      // A detail block stays whole: its boxes go on one page.
      Unit u;
      for (const Block& b : s.blocks) {
        if (b.kind == Block::Kind::PageBreak) {
          u.pageBreakBefore = true;
          continue;
        }
        Chunk c = layoutBlock(b, width, false, false);
        if (c.height <= 0) continue;
        u.chunk.add(c, u.chunk.height);
        u.chunk.height += c.height + (s.kind == Section::Kind::Detail ? kBlockGap : 0);
      }
      if (s.kind == Section::Kind::Detail && u.chunk.height > 0) u.chunk.height += kBlockGap;
      next(std::move(u));
      continue;
    }
    // Report header: block by block, a heading kept with what follows.
    bool keepWithNext = false;
    for (const Block& b : s.blocks) {
      if (b.kind == Block::Kind::PageBreak) {
        Unit u;
        u.pageBreakBefore = true;
        u.reportHeader = s.kind == Section::Kind::ReportHeader;
        next(std::move(u));
        continue;
      }
      Chunk c = layoutBlock(b, width, false, false);
      if (c.height <= 0) continue;
      if (b.kind == Block::Kind::Frame) c.height += kBlockGap;
      if (keepWithNext && pending) {
        Chunk& prev = pending->chunk;
        prev.add(c, prev.height);
        prev.height += c.height;
      } else {
        next(Unit{c, false, s.kind == Section::Kind::ReportHeader});
      }
      keepWithNext = b.kind == Block::Kind::Heading || b.kind == Block::Kind::Title;
    }
  }
  if (pending && !stopped) placeUnit(*pending);
  if (!stopped) ensureHeader();
  finish();
  return pages;
}

}  // namespace

int countPages(const report::Document& doc, const PageFormat& format) {
  return paginate(doc, format, false, 0, [](Page&) { return true; });
}

int layoutPages(const report::Document& doc, const PageFormat& format,
                const std::function<bool(Page&)>& each) {
  const int total = countPages(doc, format);
  paginate(doc, format, true, total, each);
  return total;
}

std::vector<Page> layoutReport(const report::Document& doc, const PageFormat& format) {
  std::vector<Page> pages;
  layoutPages(doc, format, [&](Page& p) {
    pages.push_back(std::move(p));
    return true;
  });
  return pages;
}

void paintPage(QPainter& painter, const Page& page, double deviceDpi) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter.scale(deviceDpi / kUnitsPerInch, deviceDpi / kUnitsPerInch);
  for (const PageItem& i : page.items) {
    switch (i.kind) {
      case PageItem::Kind::Fill:
        painter.fillRect(i.rect, kBand);
        break;
      case PageItem::Kind::Line:
        painter.setPen(QPen(i.align ? kAccent : kFaintRule, i.align ? 10 : 5));
        painter.drawLine(i.rect.topLeft(), i.rect.bottomRight());
        break;
      case PageItem::Kind::Frame:
        painter.setPen(QPen(i.align ? kRule : kRule, i.align ? 8 : 6));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(i.rect);
        break;
      case PageItem::Kind::Picture: {
        QImage img(i.text);
        if (!img.isNull()) painter.drawImage(i.rect, img);
        break;
      }
      case PageItem::Kind::Text: {
        painter.setFont(i.font);
        const bool label = i.font.bold() && i.font.pixelSize() == labelFont().pixelSize();
        painter.setPen(label                                              ? kLabelInk
                       : (i.font == barFont() || i.font == headingFont()) ? kAccent
                                                                          : kInk);
        painter.drawText(i.rect, i.align, i.text);
        break;
      }
    }
  }
  painter.restore();
}

}  // namespace tubrix::render
