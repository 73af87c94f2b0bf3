/*
 * Writes a result file by writing a hidden temporary file in the target's folder and renaming it
 * over the target, so the target is never left half-written. TTemporaryFile owns the descriptor
 * and the generated name, and its destructor removes the file unless Keep() was called after the
 * rename. The steps run in a fixed order: write everything, set the mode, fsync, close, rename,
 * Keep. Each failing step goes through Fail, which throws an EKolibraError with a German reason
 * derived from errno.
 */
#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "model/errors.h"

namespace kolibra::cli {

namespace {

// Known errno values get a German sentence; any other is shown by its number.
std::string Reason(int aErrno) {
  switch (aErrno) {
    case ENOENT:
      return "Der Ordner ist nicht vorhanden.";
    case EACCES:
    case EPERM:
      return "Der Zugriff wurde verweigert.";
    case ENOSPC:
      return "Der Datenträger ist voll.";
    case EROFS:
      return "Der Datenträger ist schreibgeschützt.";
    case EISDIR:
      return "Das Ziel ist ein Ordner.";
    default:
      return "Fehlernummer " + std::to_string(aErrno) + ".";
  }
}

[[noreturn]] void Fail(const std::string& aPath, int aErrno) {
  throw EKolibraError("Die Datei \"" + aPath + "\" kann nicht geschrieben werden. " +
                      Reason(aErrno));
}

// Removes the temporary file unless it was renamed into place.
class TTemporaryFile {
 public:
  // mkstemp fills in the XXXXXX of the copy and opens the file; on failure fFd stays negative with
  // errno set.
  explicit TTemporaryFile(std::string aTemplate) : fPath(std::move(aTemplate)) {
    std::vector<char> name(fPath.begin(), fPath.end());
    name.push_back('\0');
    fFd = mkstemp(name.data());
    fPath = name.data();
  }
  // Also runs when Fail throws, so an abandoned temporary file is closed and removed.
  ~TTemporaryFile() {
    if (fFd >= 0) close(fFd);
    if (!fKept) unlink(fPath.c_str());
  }
  TTemporaryFile(const TTemporaryFile&) = delete;
  TTemporaryFile& operator=(const TTemporaryFile&) = delete;

  int Fd() const { return fFd; }
  const std::string& Path() const { return fPath; }
  // Closes the file; false (with errno set) when the last writes failed.
  bool Close() {
    // fFd is reset even when close fails, so the destructor never closes the descriptor twice.
    int rc = close(fFd);
    fFd = -1;
    return rc == 0;
  }
  void Keep() { fKept = true; }

 private:
  std::string fPath;
  int fFd = -1;
  bool fKept = false;
};

// umask can only be read by setting it, so the old mask is restored at once; mask 022 gives 0644,
// the mode a newly created file would get instead of mkstemp's 0600.
mode_t CreationMode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void WriteFileReplacing(const std::string& aPath, std::string_view aBytes) {
  std::filesystem::path target(aPath);
  std::error_code ec;
  if (std::filesystem::is_directory(target, ec)) Fail(aPath, EISDIR);
  std::filesystem::path folder = target.parent_path();
  // A bare file name means the current folder, keeping the temporary file on the target's file
  // system so rename can replace the target.
  if (folder.empty()) folder = ".";
  // E.g. out.xml becomes .out.xml.XXXXXX, with the Xs replaced by mkstemp.
  TTemporaryFile temp((folder / ("." + target.filename().string() + ".XXXXXX")).string());
  if (temp.Fd() < 0) Fail(aPath, errno);
  size_t written = 0;
  while (written < aBytes.size()) {
    ssize_t n = write(temp.Fd(), aBytes.data() + written, aBytes.size() - written);
    // Interrupted writes are retried, and short writes loop until every byte is out.
    if (n < 0 && errno == EINTR) continue;
    // A write that reports zero bytes sets no errno, so it is reported as EIO.
    if (n <= 0) Fail(aPath, n < 0 ? errno : EIO);
    written += static_cast<size_t>(n);
  }
  // fsync before the rename puts the data on disk before the target name points at it.
  if (fchmod(temp.Fd(), CreationMode()) != 0 || fsync(temp.Fd()) != 0 || !temp.Close())
    Fail(aPath, errno);
  if (rename(temp.Path().c_str(), aPath.c_str()) != 0) Fail(aPath, errno);
  temp.Keep();
}

}  // namespace kolibra::cli
