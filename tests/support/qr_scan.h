// Reading QR codes back the way a phone would: zbarimg (Debian's zbar-tools) scans an image
// file; pdftoppm renders a PDF page for it.
#pragma once

#include <optional>
#include <string>

namespace kolibra::test {

// True when zbarimg can be run; tests that scan skip without it.
bool ScannerAvailable();

// The bytes of the one QR code zbarimg finds in the image file; nullopt when it finds none.
std::optional<std::string> ScanQrCodeFile(const std::string& imagePath);

// A path for a temporary file of this test program, ending in `suffix`.
std::string TempFilePath(const std::string& suffix);

// The first page of a PDF file as a PNG rendered by pdftoppm; empty when that fails.
std::string RenderPdfPage(const std::string& pdfPath, int dpi = 150);

}  // namespace kolibra::test
