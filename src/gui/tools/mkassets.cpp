// Makes the installation pictures and guides of the data template at build
// time, so that no binary picture or document has to live in the sources.
//   tubrix-mkassets pictures OUTDIR ICON.png
//   tubrix-mkassets pdf SOURCE.html BRAND OUT.pdf
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QRadialGradient>
#include <QTextDocument>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

const QColor kFace(212, 208, 200);  // the button face the arrows sit on
// drawTube strokes these three shades over each other: the dark one as an outline, the plain one
// as the body and the light one as a highlight down the middle.
const QColor kCopper(184, 115, 51);
const QColor kCopperLight(231, 170, 110);
const QColor kCopperDark(120, 70, 30);
const QColor kInk(30, 40, 60);

// One set of text and colours per brand, used by the logo, the plant scene and the PDF guides;
// name also decides which mark a logo gets and which full name a guide shows.
struct Brand {
  QString name;  // as it appears on pictures
  QString word;  // the word mark
  QString tagline;
  QColor main, accent;
};

const Brand kVelmar{"Velmar", "VELMAR", "Heating & Cooling Systems", QColor(18, 52, 110),
                    QColor(200, 30, 45)};
const Brand kOstrel{"Ostrel", "OSTREL", "Heating and Air Conditioning", QColor(0, 110, 100),
                    QColor(245, 160, 20)};

// RGB32 has no alpha channel, so every picture made with this is opaque on its fill colour;
// appIcon builds its own ARGB32 image instead to get transparent corners.
QImage canvas(int w, int h, const QColor& fill = Qt::white) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(fill);
  return img;
}

// The format comes from the extension alone: a path ending in ".png" in any case is written as
// PNG, every other path as BMP whatever it ends with. On failure the path is printed and false
// returned, and the caller carries on.
bool save(const QImage& img, const QString& path) {
  if (!img.save(path, path.endsWith(".png", Qt::CaseInsensitive) ? "PNG" : "BMP")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// Sizes are in pixels, not points, so the text has the same size in the image whatever the
// resolution of the screen the tool runs on.
QFont font(int pixelSize, int weight = QFont::Normal, bool italic = false) {
  QFont f("DejaVu Sans");
  f.setPixelSize(pixelSize);
  f.setWeight(static_cast<QFont::Weight>(weight));
  f.setItalic(italic);
  return f;
}

// A copper tube along a path, shaded across its width.
void drawTube(QPainter& p, const QPainterPath& path, qreal width) {
  // Three strokes on the same path, each narrower than the last: the first is 2 px wider than
  // width, so 1 px of dark shows on each side, and the highlight is a third of the width but never
  // under 1 px. Flat caps keep the tube ends square; save and restore give the caller back its pen
  // and brush.
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kCopperDark, width + 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(QPen(kCopper, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  p.drawPath(path);
  p.setPen(
      QPen(kCopperLight, std::max<qreal>(1, width / 3), Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
  p.drawPath(path);
  p.restore();
}

// ---- brand logos ---------------------------------------------------------------

void drawVelmarMark(QPainter& p, const QRectF& r) {
  // Two chevrons: the cold and the warm side of a heat pump.
  QPainterPath v;
  // A V filling the rectangle: each arm is 28% of the width wide at the top, and the inner notch
  // stops 30% of the height above the bottom point.
  v.moveTo(r.left(), r.top());
  v.lineTo(r.left() + r.width() * 0.28, r.top());
  v.lineTo(r.center().x(), r.bottom() - r.height() * 0.3);
  v.lineTo(r.right() - r.width() * 0.28, r.top());
  v.lineTo(r.right(), r.top());
  v.lineTo(r.center().x(), r.bottom());
  v.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(kVelmar.main);
  p.drawPath(v);
  QPainterPath swoosh;
  // The accent band is a closed crescent: two quadratic curves share end points just outside the
  // left and right edges, bow upward by different amounts, and the area between them is filled.
  swoosh.moveTo(r.left() - r.width() * 0.1, r.center().y() + r.height() * 0.05);
  swoosh.quadTo(r.center().x(), r.top() - r.height() * 0.2, r.right() + r.width() * 0.15,
                r.center().y() - r.height() * 0.1);
  swoosh.quadTo(r.center().x(), r.top() + r.height() * 0.05, r.left() - r.width() * 0.1,
                r.center().y() + r.height() * 0.05);
  p.setBrush(kVelmar.accent);
  p.drawPath(swoosh);
}

void drawOstrelMark(QPainter& p, const QRectF& r) {
  p.setPen(Qt::NoPen);
  // The gradient is centred and reaches the edge of the mark, so the disc is lighter toward the
  // middle; the white disc inset by 22% on every side then leaves only a ring.
  QRadialGradient g(r.center(), r.width() / 2);
  g.setColorAt(0, kOstrel.main.lighter(140));
  g.setColorAt(1, kOstrel.main);
  p.setBrush(g);
  p.drawEllipse(r);
  p.setBrush(Qt::white);
  p.drawEllipse(
      r.adjusted(r.width() * 0.22, r.height() * 0.22, -r.width() * 0.22, -r.height() * 0.22));
  // A flame and a flake meeting in the ring.
  p.setBrush(kOstrel.accent);
  QPainterPath flame;
  QPointF c = r.center();
  qreal s = r.width() * 0.18;
  // The flame runs from 1.3 s above the centre to s below it, with s 18% of the mark's width; for
  // the 48 px mark of logo() that makes s 8.64 px.
  flame.moveTo(c.x(), c.y() - s * 1.3);
  flame.cubicTo(c.x() + s, c.y() - s * 0.2, c.x() + s * 0.7, c.y() + s, c.x(), c.y() + s);
  flame.cubicTo(c.x() - s * 0.7, c.y() + s, c.x() - s, c.y() - s * 0.2, c.x(), c.y() - s * 1.3);
  p.drawPath(flame);
}

QImage logo(const Brand& b) {
  QImage img = canvas(280, 72);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QRectF mark(10, 12, 48, 48);
  // Only the exact name of the first brand gets the chevron mark; any other brand gets the ring.
  if (b.name == "Velmar")
    drawVelmarMark(p, mark);
  else
    drawOstrelMark(p, mark);
  p.setPen(b.main);
  p.setFont(font(30, QFont::Black));
  p.drawText(QRectF(68, 6, 200, 40), Qt::AlignLeft | Qt::AlignVCenter, b.word);
  p.setPen(b.accent.darker(120));
  p.setFont(font(11, QFont::DemiBold));
  p.drawText(QRectF(69, 44, 205, 18), Qt::AlignLeft | Qt::AlignVCenter, b.tagline);
  return img;
}

// ---- scenes ----------------------------------------------------------------------

void drawOutdoorUnit(QPainter& p, const QRectF& r, const QColor& accent) {
  p.save();
  QLinearGradient g(r.topLeft(), r.topRight());
  g.setColorAt(0, QColor(235, 236, 238));
  g.setColorAt(1, QColor(190, 194, 200));
  p.setPen(QPen(QColor(90, 95, 105), 1.5));
  p.setBrush(g);
  p.drawRoundedRect(r, 3, 3);
  // Fan grille on top view from the side: a round guard.
  QRectF fan(r.left() + r.width() * 0.12, r.top() + r.height() * 0.12, r.width() * 0.76,
             r.height() * 0.62);
  // The guard is a circle whose diameter d is the fan area's smaller side, centred in that area.
  // For the 96 x 62 unit in plant(), the fan area is about 73 x 38 px, so d is about 38 px.
  qreal d = std::min(fan.width(), fan.height());
  QRectF guard(fan.center().x() - d / 2, fan.center().y() - d / 2, d, d);
  p.setBrush(QColor(70, 75, 85));
  p.drawEllipse(guard);
  p.setPen(QPen(QColor(150, 155, 165), 1));
  // Rings at radius d/8, 2d/8 and 3d/8 inside the guard of radius d/2, then a cross through its
  // centre.
  for (int i = 1; i <= 3; ++i) {
    qreal k = d * i / 8.0;
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(guard.center(), k, k);
  }
  p.drawLine(QPointF(guard.left(), guard.center().y()), QPointF(guard.right(), guard.center().y()));
  p.drawLine(QPointF(guard.center().x(), guard.top()), QPointF(guard.center().x(), guard.bottom()));
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawRect(
      QRectF(r.left() + 4, r.bottom() - r.height() * 0.16, r.width() - 8, r.height() * 0.08));
  p.restore();
}

void drawIndoorUnit(QPainter& p, const QRectF& r, const QColor& accent) {
  p.save();
  QLinearGradient g(r.topLeft(), r.bottomLeft());
  g.setColorAt(0, QColor(250, 250, 250));
  g.setColorAt(1, QColor(215, 218, 224));
  p.setPen(QPen(QColor(90, 95, 105), 1.5));
  p.setBrush(g);
  p.drawRoundedRect(r, 3, 3);
  p.setPen(QPen(QColor(150, 155, 165), 1));
  for (qreal y = r.top() + r.height() * 0.55; y < r.bottom() - 4; y += 4)
    p.drawLine(QPointF(r.left() + 6, y), QPointF(r.right() - 6, y));
  p.setPen(Qt::NoPen);
  p.setBrush(accent);
  p.drawRect(QRectF(r.left() + 6, r.top() + 6, r.width() * 0.3, 4));
  p.restore();
}

void drawHouse(QPainter& p, const QRectF& body, const QColor& wall, const QColor& roof) {
  p.save();
  p.setPen(QPen(QColor(90, 80, 70), 1.5));
  p.setBrush(wall);
  p.drawRect(body);
  // The roof overhangs the walls by 14 px at each side and peaks 45% of the body height above the
  // top of the walls.
  QPolygonF r;
  r << QPointF(body.left() - 14, body.top())
    << QPointF(body.center().x(), body.top() - body.height() * 0.45)
    << QPointF(body.right() + 14, body.top());
  p.setBrush(roof);
  p.drawPolygon(r);
  p.restore();
}

QImage plant(const Brand& b) {
  const int w = 420, h = 260;
  QImage img = canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(150, 195, 235));
  sky.setColorAt(0.75, QColor(225, 238, 248));
  p.fillRect(img.rect(), sky);
  // Ground.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(120, 165, 90));
  // The ground starts at y 200; the pad's top at 192 lets the outdoor unit, whose bottom edge is
  // at 194, stand on it.
  p.drawRect(QRectF(0, 200, w, 60));
  p.setBrush(QColor(160, 160, 155));
  p.drawRect(QRectF(262, 192, 110, 10));  // pad
  drawHouse(p, QRectF(40, 90, 200, 110), QColor(236, 226, 205), b.main.darker(110));
  // Windows and door.
  p.setPen(QPen(QColor(90, 80, 70), 1));
  p.setBrush(QColor(200, 225, 245));
  p.drawRect(QRectF(60, 115, 40, 32));
  p.drawRect(QRectF(180, 115, 40, 32));
  p.setBrush(b.main.lighter(130));
  p.drawRect(QRectF(124, 140, 32, 60));
  // Line set from the outdoor unit into the wall.
  QPainterPath vapor;
  vapor.moveTo(280, 168);
  vapor.lineTo(252, 168);
  vapor.quadTo(246, 168, 246, 162);
  vapor.lineTo(246, 120);
  vapor.lineTo(240, 120);
  drawTube(p, vapor, 7);
  QPainterPath liquid;
  liquid.moveTo(280, 182);
  liquid.lineTo(258, 182);
  liquid.quadTo(254, 182, 254, 178);
  liquid.lineTo(254, 112);
  liquid.lineTo(240, 112);
  drawTube(p, liquid, 4);
  drawOutdoorUnit(p, QRectF(270, 132, 96, 62), b.accent);
  // Brand line.
  p.setPen(b.main);
  p.setFont(font(22, QFont::Black));
  p.drawText(QRectF(0, 12, w - 16, 30), Qt::AlignRight | Qt::AlignVCenter, b.word);
  p.setFont(font(11, QFont::DemiBold));
  p.drawText(QRectF(0, 40, w - 16, 18), Qt::AlignRight | Qt::AlignVCenter, b.tagline);
  p.setPen(QColor(255, 255, 255));
  p.setFont(font(11, QFont::Bold));
  p.drawText(QRectF(0, 228, w, 24), Qt::AlignCenter, "Refrigerant line sets sized right");
  return img;
}

QImage banner() {
  const int w = 640, h = 84;
  QImage img = canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, w, 0);
  g.setColorAt(0, QColor(22, 44, 84));
  g.setColorAt(1, QColor(48, 96, 150));
  p.fillRect(img.rect(), g);
  // Two runs of tube with bends across the banner.
  QPainterPath big;
  big.moveTo(w, 30);
  big.lineTo(470, 30);
  big.quadTo(450, 30, 450, 50);
  big.lineTo(450, 56);
  big.quadTo(450, 70, 436, 70);
  big.lineTo(330, 70);
  drawTube(p, big, 10);
  QPainterPath small;
  small.moveTo(w, 46);
  small.lineTo(490, 46);
  small.quadTo(474, 46, 474, 60);
  small.quadTo(474, 78, 456, 78);
  small.lineTo(330, 78);
  drawTube(p, small, 5);
  p.setPen(Qt::white);
  p.setFont(font(34, QFont::Black));
  p.drawText(QRectF(20, 6, 300, 46), Qt::AlignLeft | Qt::AlignVCenter, "Tubrix");
  p.setPen(QColor(200, 220, 240));
  p.setFont(font(13, QFont::DemiBold));
  p.drawText(QRectF(22, 50, 300, 24), Qt::AlignLeft | Qt::AlignVCenter,
             "Refrigerant Line Sizing for Split Systems");
  return img;
}

// Location of the outdoor unit against the indoor unit, with the line set
// and what the length entries measure.
QImage location(int where) {  // 1 below, 2 above, 3 level
  const int w = 260, h = 220;
  QImage img = canvas(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(img.rect(), QColor(250, 251, 253));
  const QColor accent = kVelmar.main;

  QRectF indoor, outdoor;
  // Any value other than 1 or 2 gets the level placement, and the level caption below.
  if (where == 1) {  // outdoor unit below the indoor unit
    indoor = QRectF(26, 38, 64, 44);
    outdoor = QRectF(146, 146, 70, 46);
  } else if (where == 2) {  // above
    indoor = QRectF(26, 146, 64, 44);
    outdoor = QRectF(146, 34, 70, 46);
  } else {  // level
    indoor = QRectF(26, 96, 64, 44);
    outdoor = QRectF(160, 96, 70, 46);
  }
  // Floor or roof lines the units stand on.
  p.setPen(QPen(QColor(150, 150, 150), 2));
  p.drawLine(QPointF(indoor.left() - 12, indoor.bottom() + 1),
             QPointF(indoor.right() + 12, indoor.bottom() + 1));
  p.drawLine(QPointF(outdoor.left() - 12, outdoor.bottom() + 1),
             QPointF(outdoor.right() + 12, outdoor.bottom() + 1));

  // Line set: out of the indoor unit's side, across and down/up to the outdoor unit.
  const qreal yi = indoor.center().y() + 6;
  // When level the two heights are equal, so run() skips its bends and draws a straight tube. With
  // where 1, yi is 60 + 6 = 66 and yo is 169 + 8 = 177.
  const qreal yo = where == 3 ? yi : outdoor.center().y() + 8;
  const qreal xTurn = 118;
  // Each tube leaves the indoor unit to the right, turns with 8 px bends at xTurn and runs right
  // again into the outdoor unit. With where 1 and offset 0: straight to x 110, a bend to (118,
  // 74), down to y 169, a bend to (126, 177), then on to x 146. The offset moves the second tube
  // 10 px right and down so the two never overlap.
  auto run = [&](qreal offset, qreal width) {
    QPainterPath path;
    path.moveTo(indoor.right(), yi + offset);
    path.lineTo(xTurn + offset - 8, yi + offset);
    // A difference of 1 px or less counts as level, so no bends are drawn for a height of zero.
    if (std::abs(yo - yi) > 1) {
      qreal dir = yo > yi ? 1 : -1;
      path.quadTo(xTurn + offset, yi + offset, xTurn + offset, yi + offset + dir * 8);
      path.lineTo(xTurn + offset, yo + offset - dir * 8);
      path.quadTo(xTurn + offset, yo + offset, xTurn + offset + 8, yo + offset);
    }
    path.lineTo(outdoor.left(), yo + offset);
    drawTube(p, path, width);
  };
  run(0, 7);
  run(10, 4);
  // The units are drawn after the tubes, so their outlines lie over the tube ends.
  drawIndoorUnit(p, indoor, accent);
  drawOutdoorUnit(p, outdoor, kVelmar.accent);

  p.setPen(kInk);
  p.setFont(font(11, QFont::DemiBold));
  p.drawText(QRectF(indoor.left() - 20, indoor.top() - 20, indoor.width() + 40, 16),
             Qt::AlignCenter, "Indoor Unit");
  p.drawText(QRectF(outdoor.left() - 20, outdoor.top() - 20, outdoor.width() + 40, 16),
             Qt::AlignCenter, "Outdoor Unit");

  // Vertical change dimension.
  p.setFont(font(10));
  if (where != 3) {
    const qreal x = 248;
    // The dimension spans the two floor lines, each 1 px below a unit's bottom edge; with where 1
    // that is y 83 to 193, with 8 px arrowheads at both ends.
    const qreal top = std::min(indoor.bottom(), outdoor.bottom()) + 1;
    const qreal bottom = std::max(indoor.bottom(), outdoor.bottom()) + 1;
    p.setPen(QPen(QColor(200, 40, 40), 1.2, Qt::DashLine));
    p.drawLine(QPointF(indoor.right() + 12, indoor.bottom() + 1),
               QPointF(x + 6, indoor.bottom() + 1));
    p.setPen(QPen(QColor(200, 40, 40), 1.4));
    p.drawLine(QPointF(x, top), QPointF(x, bottom));
    QPolygonF a1, a2;
    a1 << QPointF(x, top) << QPointF(x - 4, top + 8) << QPointF(x + 4, top + 8);
    a2 << QPointF(x, bottom) << QPointF(x - 4, bottom - 8) << QPointF(x + 4, bottom - 8);
    p.setBrush(QColor(200, 40, 40));
    p.drawPolygon(a1);
    p.drawPolygon(a2);
    p.save();
    // The text is drawn in a frame turned a quarter turn anticlockwise and centred 6 px left of
    // the dimension line, so it reads upward along it.
    p.translate(x - 6, (top + bottom) / 2);
    p.rotate(-90);
    p.drawText(QRectF(-50, -14, 100, 14), Qt::AlignCenter, "Vertical Change");
    p.restore();
  }
  p.setPen(kInk);
  p.setFont(font(10, QFont::Normal, true));
  const char* caption = where == 1   ? "Outdoor unit below indoor unit"
                        : where == 2 ? "Outdoor unit above indoor unit"
                                     : "Outdoor unit level with indoor unit";
  p.drawText(QRectF(0, h - 20, w, 18), Qt::AlignCenter, caption);
  return img;
}

// The job and system arrows; the previous-buttons at the left of their lists
// load next.bmp, the next-buttons at the right load prev.bmp, so next.bmp
// points left and prev.bmp points right.
QImage arrow(bool pointsLeft) {
  // The button face colour fills the whole picture, so only the triangle stands out against the
  // button.
  QImage img = canvas(24, 24, kFace);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QPolygonF tri;
  // The tip is 6 px from the edge the triangle points to, and the base, 11 px away, spans y 4 to
  // 20.
  if (pointsLeft)
    tri << QPointF(6, 12) << QPointF(17, 4) << QPointF(17, 20);
  else
    tri << QPointF(18, 12) << QPointF(7, 4) << QPointF(7, 20);
  p.setPen(QPen(QColor(10, 40, 100), 1));
  QLinearGradient g(0, 4, 0, 20);
  g.setColorAt(0, QColor(90, 140, 220));
  g.setColorAt(1, QColor(20, 70, 160));
  p.setBrush(g);
  p.drawPolygon(tri);
  return img;
}

QImage appIcon() {
  // ARGB32 filled with transparent, so the area outside the rounded square stays see-through in
  // the PNG.
  QImage img(256, 256, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, 0, 256);
  g.setColorAt(0, QColor(48, 96, 150));
  g.setColorAt(1, QColor(18, 40, 80));
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
  QPainterPath big;
  big.moveTo(40, 92);
  big.lineTo(150, 92);
  big.quadTo(196, 92, 196, 138);
  big.lineTo(196, 220);
  drawTube(p, big, 30);
  QPainterPath small;
  small.moveTo(40, 150);
  small.lineTo(110, 150);
  small.quadTo(136, 150, 136, 176);
  small.lineTo(136, 220);
  drawTube(p, small, 16);
  // Frost on the cold line.
  p.setPen(QPen(QColor(235, 245, 255), 5, Qt::SolidLine, Qt::RoundCap));
  QPointF c(70, 196);
  // Three lines through the same point, at 0, 60 and 120 degrees, each 44 px long, give the six
  // arms of a flake.
  for (int i = 0; i < 3; ++i) {
    qreal a = i * M_PI / 3;
    p.drawLine(c + QPointF(std::cos(a) * 22, std::sin(a) * 22),
               c - QPointF(std::cos(a) * 22, std::sin(a) * 22));
  }
  return img;
}

int pictures(const QString& dir, const QString& icon) {
  // Each save runs even after an earlier one failed, since &= does not short-circuit; the exit
  // code is 1 if any picture could not be written, otherwise 0.
  bool ok = true;
  ok &= save(logo(kVelmar), dir + "/Velmar1.bmp");
  ok &= save(logo(kOstrel), dir + "/ostrl1.bmp");
  ok &= save(plant(kVelmar), dir + "/Velmarplant.bmp");
  ok &= save(plant(kOstrel), dir + "/ostrlplant.bmp");
  ok &= save(banner(), dir + "/piping.bmp");
  // The location pictures take the number of their where value: 1 below, 2 above, 3 level.
  for (int i = 1; i <= 3; ++i) ok &= save(location(i), dir + QString("/xla%1.bmp").arg(i));
  ok &= save(arrow(true), dir + "/next.bmp");
  ok &= save(arrow(false), dir + "/prev.bmp");
  ok &= save(appIcon(), icon);
  return ok ? 0 : 1;
}

// ---- guides ----------------------------------------------------------------------

int pdf(const QString& source, const QString& brandName, const QString& out) {
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(source));
    return 1;
  }
  // Only the first brand's exact name selects it; any other argument, misspellings included,
  // builds the second brand's guide.
  const Brand& b = brandName == "Velmar" ? kVelmar : kOstrel;
  QString html = QString::fromUtf8(in.readAll());
  // Each placeholder ends in its closing braces, so replacing the short one cannot alter the
  // longer ones, and the order of the replacements does not matter.
  html.replace("{{BRAND}}", b.name);
  html.replace("{{BRAND_FULL}}", b.name == "Velmar"
                                     ? QString("Velmar")
                                     : QString("Ostrel Heating and Air Conditioning"));
  html.replace("{{BRAND_COLOUR}}", b.main.name());
  // The three version numbers must be defined as macros when this file is compiled.
  html.replace("{{VERSION}}", QString("%1.%2.%3")
                                  .arg(TUBRIX_VERSION_MAJOR)
                                  .arg(TUBRIX_VERSION_MINOR)
                                  .arg(TUBRIX_VERSION_PATCH));

  QPdfWriter writer(out);
  // Letter paper in portrait with 18 mm margins on every side; the text document is laid out to
  // this page when it prints.
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                   QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter));
  writer.setResolution(300);
  writer.setCreator("Tubrix");
  QTextDocument doc;
  doc.setDefaultFont(font(10));
  doc.setHtml(html);
  // The title is read after setHtml, which fills it from the HTML's title element; read earlier it
  // would be empty.
  writer.setTitle(doc.metaInformation(QTextDocument::DocumentTitle));
  doc.print(&writer);
  // Neither the writer nor print reports a result here, so the only test of success is that the
  // output file exists afterwards.
  if (!QFileInfo::exists(out)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(out));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A GUI application object is needed before fonts can be used to paint text into images and
  // PDFs.
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  // The count includes the program name: pictures takes two more arguments and pdf three; any
  // other form prints the usage.
  if (args.size() == 4 && args[1] == "pictures") return pictures(args[2], args[3]);
  if (args.size() == 5 && args[1] == "pdf") return pdf(args[2], args[3], args[4]);
  std::fprintf(stderr,
               "usage: tubrix-mkassets pictures OUTDIR ICON.png\n"
               "       tubrix-mkassets pdf SOURCE.html BRAND OUT.pdf\n");
  // Exit code 2 marks wrong usage, kept apart from 1 for a file that could not be read or written.
  return 2;
}
