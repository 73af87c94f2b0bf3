/*
 * Path helpers join file names onto the compile-time directories KOLIBRA_TEST_DATA and
 * KOLIBRA_CORPUS. LoadXml keeps the reader alive next to the root it produced. RunCommand runs a
 * shell command, reading stdout through popen and stderr through a temporary file.
 */
#include "test_support.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kolibra::test {

std::string Fixture(const std::string& name) {
  return std::string(KOLIBRA_TEST_DATA) + "/" + name;
}
std::string Corpus(const std::string& name) {
  return std::string(KOLIBRA_CORPUS) + "/" + name;
}
bool CorpusAvailable() {
  return std::filesystem::is_directory(KOLIBRA_CORPUS);
}
std::string CliPath() {
  return KOLIBRA_CLI;
}

std::vector<std::string> CorpusFiles(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code ec;
  // The error_code overload means a missing folder gives an empty list instead of an exception.
  for (const auto& e : std::filesystem::directory_iterator(Corpus(folder), ec))
    if (e.is_regular_file()) files.push_back(e.path().string());
  // Sorting fixes the order, because directory iteration order is unspecified.
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

Loaded LoadXml(const std::string& xml, const std::string& fileName) {
  Loaded l;
  // Loaded owns the reader, which keeps the tree behind root alive. Exceptions from Load, such as
  // EKolibraError, reach the caller.
  l.reader = std::make_unique<TERechnung_Reader>(xml, fileName);
  l.root = l.reader->Load();
  return l;
}

int RunCommand(const std::string& commandLine, std::string* out, std::string* err) {
  char errName[] = "/tmp/kolibra-test-stderr-XXXXXX";
  int fd = mkstemp(errName);
  if (fd >= 0) close(fd);
  // The shell redirects stderr into the temporary file, which is read after pclose and then
  // unlinked.
  std::string cmd = commandLine + " 2>" + errName;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return -1;
  std::string o;
  char buf[65536];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) o.append(buf, n);
  int status = pclose(p);
  if (out) *out = o;
  if (err) *err = ReadFile(errName);
  unlink(errName);
  // A command that terminated without a normal exit, for example one killed by a signal, returns
  // -1, the same value as a popen failure.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kolibra::test
