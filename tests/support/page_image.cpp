/*
 * Renders a millimetre area of a prepared document into a white RGB image at a given resolution,
 * using the print target. It reads a QR code back by saving the image as a temporary PNG for
 * ScanQrCodeFile.
 */
#include "page_image.h"

#include <QPainter>
#include <filesystem>

#include "qr_scan.h"
#include "report/painter.h"

namespace kolibra::test {

QImage PaintArea(const report::PreparedDocument& document, const QRectF& area, int dpi) {
  // Pixels per millimetre. At 200 dpi this is 7.874, so a 210 mm wide area becomes qRound(1653.5)
  // = 1654 pixels.
  const qreal scale = dpi / 25.4;
  QImage image(qRound(area.width() * scale), qRound(area.height() * scale), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(scale, scale);
  // The translation is applied after scaling, so it is given in millimetres and places the area's
  // top-left corner at pixel (0,0).
  painter.translate(-area.topLeft());
  report::PaintDocument(painter, document, area, report::PaintTarget::Print);
  return image;
}

std::optional<std::string> ScanQrCode(const QImage& image) {
  const std::string path = TempFilePath(".png");
  if (!image.save(QString::fromStdString(path))) return std::nullopt;
  auto text = ScanQrCodeFile(path);
  // The temporary PNG is deleted whether or not a code was found.
  std::filesystem::remove(path);
  return text;
}

}  // namespace kolibra::test
