// Draws the program's pictures: the hummingbird mark (program icon), the logo of the preview's
// tool bar and the six tool-bar icons. Run by hand when a picture changes; the PNG files are
// kept in app/images.
#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>
#include <functional>

namespace {

// These colours are shared by the bird and the tool-bar icons.
const QColor kInk(0x3c, 0x40, 0x43);
const QColor kTeal(0x12, 0x8a, 0x6e);
const QColor kTealDark(0x0b, 0x5e, 0x4b);
const QColor kTealLight(0x3c, 0xc0, 0x9a);
const QColor kThroat(0xd6, 0x33, 0x6c);

// The bird in a 100 by 100 box: head upper left with a long beak, wing raised, forked tail.
void DrawBird(QPainter& p) {
  // Shapes are filled only, never outlined. Later shapes paint over earlier ones, so the body
  // covers the roots of the wing and tail, and the head covers the root of the beak.
  p.setPen(Qt::NoPen);

  QPainterPath wing;
  wing.moveTo(44, 52);
  wing.cubicTo(50, 28, 68, 12, 96, 4);
  wing.cubicTo(86, 20, 76, 36, 62, 56);
  wing.closeSubpath();
  // The gradient runs from the wing's root at (44,52) to its tip at (96,4), so the wing is darker
  // at the body and lighter at the tip.
  QLinearGradient wingFill(44, 52, 96, 4);
  wingFill.setColorAt(0, kTeal);
  wingFill.setColorAt(1, kTealLight);
  p.setBrush(wingFill);
  p.drawPath(wing);

  QPainterPath tail;
  tail.moveTo(62, 66);
  tail.lineTo(90, 90);
  tail.lineTo(79, 87);
  tail.lineTo(80, 99);
  tail.lineTo(58, 74);
  tail.closeSubpath();
  p.setBrush(kTealDark);
  p.drawPath(tail);

  // save/restore keep the rotation local to the body. Translating first turns the ellipse 38
  // degrees about its own centre at (51,56).
  p.save();
  p.translate(51, 56);
  p.rotate(38);
  // The gradient centre sits up and to the left in the turned frame, which gives the body a
  // highlight on that side.
  QRadialGradient bodyFill(QPointF(-6, -4), 24);
  bodyFill.setColorAt(0, kTealLight);
  bodyFill.setColorAt(1, kTeal);
  p.setBrush(bodyFill);
  p.drawEllipse(QPointF(0, 0), 21, 11.5);
  p.restore();

  QPainterPath beak;
  beak.moveTo(27, 34.5);
  beak.lineTo(1, 42);
  beak.lineTo(27.5, 39.5);
  beak.closeSubpath();
  p.setBrush(kInk);
  p.drawPath(beak);

  // The head is a disc of radius 10 with the throat patch under it. The white eye carries a pupil
  // moved 0.5 units to the left.
  p.setBrush(kTeal);
  p.drawEllipse(QPointF(34, 37), 10, 10);
  p.setBrush(kThroat);
  p.drawEllipse(QPointF(37, 46), 7, 4.5);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(32.5, 34.5), 2.6, 2.6);
  p.setBrush(kInk);
  p.drawEllipse(QPointF(32, 34.5), 1.4, 1.4);
}

// Premultiplied ARGB filled with transparent, so every pixel that is not painted stays see-through
// in the saved PNG.
QImage Canvas(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Stops at the first file that cannot be written, with exit code 1. Files saved before it stay on
// disk.
void Save(const QImage& image, const QString& path) {
  if (!image.save(path)) {
    std::fprintf(stderr, "Kann %s nicht schreiben\n", qPrintable(path));
    std::exit(1);
  }
}

// Scales the 100-unit box to `size`. For 48 the factor is 0.48, so the beak tip at x=1 lands at
// 0.48 px.
QImage Mark(int size) {
  QImage image = Canvas(size, size);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 100.0, size / 100.0);
  DrawBird(p);
  return image;
}

// The tool-bar logo, twice the size it is shown at (164 by 31).
QImage Logo() {
  // The bird is scaled by 0.58 and placed at (6,2), so it covers about 58 by 58 px and fits the
  // height of 62. The text starts at x=76, to the right of the bird.
  QImage image = Canvas(328, 62);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.save();
  p.translate(6, 2);
  p.scale(0.58, 0.58);
  DrawBird(p);
  p.restore();
  // If this family is not installed, QFont matching picks another one, so the lettering depends on
  // the machine the logo is drawn on.
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(38);
  font.setBold(true);
  p.setFont(font);
  p.setPen(kTealDark);
  p.drawText(QRectF(76, 0, 250, 62), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Kolibra"));
  return image;
}

// A tool-bar icon drawn in a 20 by 20 box, saved at 40 by 40.
QImage Icon(const std::function<void(QPainter&)>& draw) {
  QImage image = Canvas(40, 40);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(2, 2);
  draw(p);
  return image;
}

// The default width of 1.4 units becomes 2.8 px in the saved 40 px icon.
QPen InkPen(qreal width = 1.4) {
  return QPen(kInk, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet whose top right corner is cut off by 4 units. It sets its own pen and brush, so callers
// that draw after it must set theirs again.
void Sheet(QPainter& p, const QRectF& r) {
  p.setPen(InkPen());
  p.setBrush(Qt::white);
  QPainterPath page;
  page.moveTo(r.topLeft());
  page.lineTo(r.right() - 4, r.top());
  page.lineTo(r.right(), r.top() + 4);
  page.lineTo(r.bottomRight());
  page.lineTo(r.bottomLeft());
  page.closeSubpath();
  p.drawPath(page);
}

// The barbs start at the tip and point back along `line`, which runs from `to` to `from`, turned
// by plus and minus 40 degrees. For (8,11)→(18,11) with head 3.5, the line's angle is 180, and the
// barbs end near (15.3,13.2) and (15.3,8.8).
void Arrow(QPainter& p, QPointF from, QPointF to, qreal head) {
  p.setPen(QPen(kTeal, 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawLine(from, to);
  const QLineF line(to, from);
  QLineF a = line;
  a.setLength(head);
  a.setAngle(line.angle() + 40);
  QLineF b = line;
  b.setLength(head);
  b.setAngle(line.angle() - 40);
  p.drawLine(a);
  p.drawLine(b);
}

// Collapse and expand draw the same box and minus sign; only `plus` adds the vertical stroke.
void BoxWith(QPainter& p, bool plus) {
  p.setPen(InkPen());
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(3, 3, 14, 14), 2, 2);
  p.setPen(QPen(kTeal, 1.8, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(6.5, 10), QPointF(13.5, 10));
  if (plus) p.drawLine(QPointF(10, 6.5), QPointF(10, 13.5));
}

// A printer: the sheet going in at the back, the body, the printed sheet coming out in front.
void Printer(QPainter& p) {
  // The sheet is drawn first, so the printer body covers its lower part.
  Sheet(p, QRectF(5.5, 1.5, 9, 6));
  p.setPen(InkPen());
  p.setBrush(QColor(0xe4, 0xe7, 0xea));
  p.drawRoundedRect(QRectF(2, 7, 16, 7.5), 1.5, 1.5);
  p.setPen(Qt::NoPen);
  p.setBrush(kTeal);
  p.drawEllipse(QPointF(15, 9.5), 0.9, 0.9);
  p.setPen(InkPen());
  p.setBrush(Qt::white);
  p.drawRect(QRectF(5.5, 12, 9, 6.5));
  p.setPen(QPen(kTeal, 1.2, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(7.5, 14.5), QPointF(12.5, 14.5));
  p.drawLine(QPointF(7.5, 16.5), QPointF(11, 16.5));
}

// An open folder: the back with its tab, a sheet standing in it, the front flap tilted open.
void OpenFolder(QPainter& p) {
  p.setPen(InkPen());
  p.setBrush(QColor(0xe4, 0xe7, 0xea));
  QPainterPath back;
  // The back path is left open, so its outline has no closing edge. The fill still closes the
  // region for painting.
  back.moveTo(1.5, 16.5);
  back.lineTo(1.5, 3.5);
  back.lineTo(7, 3.5);
  back.lineTo(8.5, 5.5);
  back.lineTo(16, 5.5);
  back.lineTo(16, 8);
  p.drawPath(back);
  Sheet(p, QRectF(4.5, 2, 9, 9));
  // The pen is set again because Sheet left its own pen and brush behind.
  p.setPen(InkPen());
  p.setBrush(kTeal);
  QPainterPath front;
  front.moveTo(1.5, 16.5);
  front.lineTo(4.5, 8.5);
  front.lineTo(18.5, 8.5);
  front.lineTo(15.5, 16.5);
  front.closeSubpath();
  p.drawPath(front);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  // A wrong call ends with code 2, kept apart from the code 1 that Save uses for a failed write.
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: kolibra-draw-marks ZIELORDNER\n");
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  // Makes the target folder and its icons folder. If that fails, it shows up as the first failed
  // Save.
  out.mkpath(QStringLiteral("icons"));
  Save(Mark(256), out.filePath(QStringLiteral("kolibra.png")));
  Save(Mark(48), out.filePath(QStringLiteral("kolibra-48.png")));
  Save(Logo(), out.filePath(QStringLiteral("logo.png")));
  // Export: a sheet at the left with an arrow leaving towards the right edge.
  Save(Icon([](QPainter& p) {
         Sheet(p, QRectF(2.5, 2.5, 11, 15));
         Arrow(p, QPointF(8, 11), QPointF(18, 11), 3.5);
       }),
       out.filePath(QStringLiteral("icons/export.png")));
  Save(Icon([](QPainter& p) { BoxWith(p, false); }),
       out.filePath(QStringLiteral("icons/collapse.png")));
  Save(Icon([](QPainter& p) { BoxWith(p, true); }),
       out.filePath(QStringLiteral("icons/expand.png")));
  // Page width: two arrows from the centre (10,10) out to both sides.
  Save(Icon([](QPainter& p) {
         Sheet(p, QRectF(4.5, 2.5, 11, 15));
         Arrow(p, QPointF(10, 10), QPointF(1.5, 10), 3);
         Arrow(p, QPointF(10, 10), QPointF(18.5, 10), 3);
       }),
       out.filePath(QStringLiteral("icons/page-width.png")));
  Save(Icon([](QPainter& p) {
         Sheet(p, QRectF(5.5, 4.5, 9, 11));
         p.setPen(QPen(kTeal, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
         for (const QPointF& c :
              {QPointF(1.5, 1.5), QPointF(18.5, 1.5), QPointF(1.5, 18.5), QPointF(18.5, 18.5)}) {
           // Each corner gets two 3.5-unit strokes that point inwards. For (18.5,1.5), dx is -3.5
           // and dy is +3.5.
           const qreal dx = c.x() < 10 ? 3.5 : -3.5, dy = c.y() < 10 ? 3.5 : -3.5;
           p.drawLine(c, c + QPointF(dx, 0));
           p.drawLine(c, c + QPointF(0, dy));
         }
       }),
       out.filePath(QStringLiteral("icons/whole-page.png")));
  // Plain functions convert to the std::function parameter just like the lambdas do.
  Save(Icon(Printer), out.filePath(QStringLiteral("icons/print.png")));
  Save(Icon(OpenFolder), out.filePath(QStringLiteral("icons/open.png")));
  return 0;
}
