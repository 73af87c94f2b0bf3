/*
 * Wraps the command-line tools zbarimg and pdftoppm through RunCommand. The scanner check runs
 * zbarimg --version, scanning returns zbarimg's raw output, and rendering writes a PNG under a
 * path from TempFilePath.
 */
#include "qr_scan.h"

#include <unistd.h>

#include <filesystem>

#include "test_support.h"

namespace kolibra::test {

bool ScannerAvailable() {
  std::string out;
  return RunCommand("zbarimg --version", &out) == 0;
}

std::optional<std::string> ScanQrCodeFile(const std::string& imagePath) {
  // Binary: the bytes as the code holds them, without a guess at their character set.
  std::string out;
  // All symbologies are disabled and then only QR codes are enabled. Any nonzero exit status
  // counts as no code found.
  if (RunCommand("zbarimg --raw -q -Sdisable -Sqrcode.enable -Sbinary '" + imagePath + "'", &out) !=
      0)
    return std::nullopt;
  return out;
}

std::string TempFilePath(const std::string& suffix) {
  static int count = 0;
  // The process id together with a counter that increases on each call keeps names distinct, both
  // between concurrent test programs and between calls within one program.
  const std::string name =
      "kolibra-test-" + std::to_string(::getpid()) + "-" + std::to_string(count++) + suffix;
  return (std::filesystem::temp_directory_path() / name).string();
}

std::string RenderPdfPage(const std::string& pdfPath, int dpi) {
  const std::string prefix = TempFilePath("");
  std::string out;
  // With -singlefile, pdftoppm writes exactly prefix plus ".png", with no page number, which is
  // the path returned below.
  if (RunCommand("pdftoppm -png -singlefile -f 1 -l 1 -r " + std::to_string(dpi) + " '" + pdfPath +
                     "' '" + prefix + "'",
                 &out) != 0)
    return {};
  return prefix + ".png";
}

}  // namespace kolibra::test
