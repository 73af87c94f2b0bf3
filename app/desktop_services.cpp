/*
 * POSIX helpers for files the program writes itself: a per-run folder made once with mkdtemp, a
 * sanitizer that turns invoice-supplied names into plain file names, an extension check for files
 * that could run code, and WriteNewFile, which writes into a hidden temporary file and then
 * hard-links it under the first free name. ShellOpen passes paths and addresses to
 * QDesktopServices.
 */
#include "desktop_services.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QUrl>
#include <array>
#include <cerrno>
#include <cstdlib>

#include "model/errors.h"
#include "model/text.h"

namespace kolibra {

void ShellOpen(const std::string& text) {
  if (trim_view(text).empty()) return;
  QString s = QString::fromStdString(text);
  QUrl url = QUrl(s, QUrl::StrictMode);
  if (url.scheme().size() <= 1)  // no scheme, or a drive letter: a local path
    url = QUrl::fromLocalFile(s);
  QDesktopServices::openUrl(url);
}

namespace {

bool IsRejectedChar(unsigned char c) {
  // Control characters, DEL and the characters Windows forbids in file names.
  if (c < 32 || c == 127) return true;
  static constexpr std::string_view kRejected = "<>:\"/\\|?*";
  return kRejected.find(static_cast<char>(c)) != std::string_view::npos;
}

// Cuts a UTF-8 text to at most max bytes without splitting a character.
std::string CutUtf8(const std::string& s, size_t max) {
  if (s.size() <= max) return s;
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

}  // namespace

std::string SanitizeAttachmentName(std::string_view name) {
  // Only the part after the last slash or backslash is kept: "a/b\\c.pdf" gives "c.pdf".
  size_t cut = name.find_last_of("/\\");
  if (cut != std::string_view::npos) name = name.substr(cut + 1);
  std::string r;
  for (char ch : name)
    if (!IsRejectedChar(static_cast<unsigned char>(ch))) r.push_back(ch);
  // Leading dots would hide the file or form "..", trailing dots and blanks are dropped by
  // some file systems.
  size_t b = r.find_first_not_of(". ");
  r = b == std::string::npos ? std::string() : r.substr(b);
  while (!r.empty() && (r.back() == '.' || r.back() == ' ')) r.pop_back();
  // A 250-byte name ending in ".pdf" keeps its first 196 bytes plus ".pdf", 200 in all; extensions
  // longer than 16 bytes, dot included, are not kept.
  if (r.size() > 200) {
    size_t dot = r.rfind('.');
    std::string ext = (dot != std::string::npos && r.size() - dot <= 16) ? r.substr(dot) : "";
    r = CutUtf8(r.substr(0, r.size() - ext.size()), 200 - ext.size()) + ext;
  }
  return r.empty() ? "anhang.bin" : r;
}

bool IsExecutableFileName(std::string_view name) {
  static constexpr std::array<std::string_view, 24> kExecutable = {
      ".desktop", ".sh",  ".bash", ".run", ".bin", ".appimage", ".exe", ".com",
      ".bat",     ".cmd", ".ps1",  ".vbs", ".vbe", ".js",       ".jse", ".wsf",
      ".msi",     ".scr", ".jar",  ".py",  ".pl",  ".rb",       ".lnk", ".hta"};
  for (std::string_view ext : kExecutable)
    if (ends_with_nocase(name, ext)) return true;
  return false;
}

const std::string& PrivateTempDir() {
  static std::string dir;
  // The folder is made on the first call and its path is returned after that; a failed attempt
  // leaves dir empty, so the next call tries again.
  if (!dir.empty()) return dir;
  const char* base = std::getenv("TMPDIR");
  std::string templ = std::string(base && *base ? base : "/tmp") + "/kolibra-XXXXXX";
  if (!mkdtemp(templ.data()))  // mkdtemp creates the folder with mode 0700
    throw EKolibraError("Der temporäre Ordner für die Ausgabe kann nicht angelegt werden.");
  dir = templ;
  return dir;
}

std::string WriteNewFile(const std::string& folder, const std::string& name,
                         std::string_view bytes) {
  std::string tmp = folder + "/.kolibra-schreiben-XXXXXX";
  int fd = mkstemp(tmp.data());
  if (fd < 0) throw EKolibraError("Die Datei \"" + name + "\" kann nicht angelegt werden.");
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write is retried; any other error or a zero-byte write ends the loop, and the
    // short count fails the check below.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  bool ok = done == bytes.size() && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (!ok) {
    unlink(tmp.c_str());
    throw EKolibraError("Die Datei \"" + name + "\" kann nicht geschrieben werden.");
  }
  size_t dot = name.rfind('.');
  // A dot at position 0 does not start an extension, so ".config" becomes ".config (2)".
  std::string stem = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  std::string ext = dot == std::string::npos || dot == 0 ? "" : name.substr(dot);
  // Tries name, then "stem (2)ext" up to "stem (999)ext"; only EEXIST moves on to the next number.
  for (int i = 1; i < 1000; ++i) {
    std::string target =
        folder + "/" + (i == 1 ? name : stem + " (" + std::to_string(i) + ")" + ext);
    // link() never replaces an existing entry and does not follow a link at the target.
    if (link(tmp.c_str(), target.c_str()) == 0) {
      unlink(tmp.c_str());
      return target;
    }
    if (errno != EEXIST) break;
  }
  // Every name taken, or another link error: the temporary file is removed and the call throws.
  unlink(tmp.c_str());
  throw EKolibraError("Die Datei \"" + name + "\" kann nicht angelegt werden.");
}

}  // namespace kolibra
