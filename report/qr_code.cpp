/*
 * Turns bytes into a grid of QR modules through libqrencode and finds the centred square a code is
 * drawn in. Encode returns an empty matrix when the input is empty or encoding fails.
 */
#include "report/qr_code.h"

#include <qrencode.h>

#include <algorithm>
#include <memory>

namespace kolibra::report {

namespace {

// M and any value not listed fall through to QR_ECLEVEL_M.
QRecLevel ToQrencode(QrLevel level) {
  switch (level) {
    case QrLevel::L:
      return QR_ECLEVEL_L;
    case QrLevel::Q:
      return QR_ECLEVEL_Q;
    case QrLevel::H:
      return QR_ECLEVEL_H;
    case QrLevel::M:
      break;
  }
  return QR_ECLEVEL_M;
}

}  // namespace

QrMatrix QrMatrix::Encode(const QByteArray& data, QrLevel level) {
  QrMatrix m;
  if (data.isEmpty()) return m;
  // Byte mode for the whole text, so it reads back byte for byte; version 0: the smallest.
  std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
      QRcode_encodeData(static_cast<int>(data.size()),
                        reinterpret_cast<const unsigned char*>(data.constData()), 0,
                        ToQrencode(level)),
      &QRcode_free);
  if (!code) return m;
  auto dark = std::make_shared<std::vector<bool>>(static_cast<std::size_t>(code->width) *
                                                 static_cast<std::size_t>(code->width));
  // Only bit 0 of each libqrencode module byte marks a dark module.
  for (std::size_t i = 0; i < dark->size(); ++i) (*dark)[i] = code->data[i] & 1;
  m.size_ = code->width;
  m.dark_ = std::move(dark);
  return m;
}

QRectF QrSquare(const QRectF& rect) {
  // Example: a 40 × 30 rect at (0, 0) gives side 30, left 5, top 0.
  const qreal side = std::min(rect.width(), rect.height());
  return QRectF(rect.left() + (rect.width() - side) / 2, rect.top() + (rect.height() - side) / 2,
                side, side);
}

}  // namespace kolibra::report
