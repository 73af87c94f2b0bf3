/*
 * Opens an invoice by its file name alone: a name ending in ".pdf", in any case, has its embedded
 * XML extracted, and any other file is read whole as XML. The reader receives those bytes along
 * with a name, which is the embedded file's name for a PDF and the path otherwise. Errors opening
 * or reading a file become EKolibraError messages in German.
 */
#include "loading/invoice_file.h"

#include <sys/stat.h>
#include <cerrno>
#include <fstream>
#include <optional>

#include "loading/pdf_extract.h"
#include "model/errors.h"
#include "model/text.h"

namespace kolibra {

// Only the extension after the last dot of the last path part counts, case ignored: "a.PDF"
// matches, while "pdf" and "x.pdf/y" do not.
bool IsPdfFileName(const std::string& path) {
  size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.rfind('.');
  return dot != std::string::npos && same(name.substr(dot), ".pdf");
}

std::string ReadFileBytes(const std::string& path) {
  // A failed stat is ignored here; the open below then reports the error.
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    throw EKolibraError("Die Datei \"" + path + "\" ist ein Ordner.");
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::string reason = errno == ENOENT   ? "Sie ist nicht vorhanden."
                         : errno == EACCES ? "Der Zugriff wurde verweigert."
                                           : "Fehlernummer " + std::to_string(errno) + ".";
    throw EKolibraError("Die Datei \"" + path + "\" kann nicht geöffnet werden. " + reason);
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Reaching the end of the file sets only eof and fail, so only a real read error sets bad.
  if (in.bad()) throw EKolibraError("Die Datei \"" + path + "\" kann nicht gelesen werden.");
  return bytes;
}

std::unique_ptr<TERechnung_Reader> OpenInvoiceReader(const std::string& path) {
  bool replaced = false;
  return OpenInvoiceReader(path, replaced);
}

std::unique_ptr<TERechnung_Reader> OpenInvoiceReader(const std::string& path, bool& aReplaced) {
  // Reset first, so an XML file always reports false.
  aReplaced = false;
  if (IsPdfFileName(path)) {
    std::string name;
    std::optional<std::string> xml = ExtractEmbeddedInvoiceFromFile(path, name, aReplaced);
    if (!xml) return nullptr;
    return std::make_unique<TERechnung_Reader>(std::move(*xml), std::move(name));
  }
  return std::make_unique<TERechnung_Reader>(ReadFileBytes(path), path);
}

}  // namespace kolibra
