#include "logging/logging.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <thread>

namespace kolibra {

void TLogging::Log(Level, std::string_view text) {
  // Only the value is kept; level and time stamp are not part of the line.
  fList.push_back("{" + std::string(text) + "}");
}

void TLogging::Start() {
  LogSystemInformation();
}

void TLogging::LogSystemInformation() {
  struct utsname u {};
  if (uname(&u) == 0) {
    Info(std::string("Betriebssystem: ") + u.sysname + " " + u.release + " (" + u.machine + ")");
  }
  Info("Prozessorkerne: " + std::to_string(std::thread::hardware_concurrency()));
  long pages = sysconf(_SC_PHYS_PAGES), page = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && page > 0)
    Info("Arbeitsspeicher: " + std::to_string(pages / 1024 * page / 1024 / 1024) + " MB");
  Info("Prozess-ID: " + std::to_string(getpid()));
}

TLogging& AppLogging() {
  static TLogging* logging = [] {
    auto* l = new TLogging();  // lives for the whole process, also during static shutdown
    l->Start();
    return l;
  }();
  return *logging;
}

}  // namespace kolibra
