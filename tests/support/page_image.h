// A prepared page painted to an image as for printing, and the QR code read back from it.
#pragma once

#include <QImage>
#include <QRectF>
#include <optional>
#include <string>

#include "report/prepared_document.h"

namespace kolibra::test {

// `area` of the page (millimetres) at `dpi`, on white.
QImage PaintArea(const report::PreparedDocument& document, const QRectF& area, int dpi = 200);

// The bytes of the one QR code zbarimg finds in the image; nullopt when it finds none.
std::optional<std::string> ScanQrCode(const QImage& image);

}  // namespace kolibra::test
