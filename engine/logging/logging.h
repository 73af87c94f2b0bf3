// The program log: lines collected in memory, each the message enclosed in curly braces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kolibra {

class TLogging {
 public:
  enum class Level { Info, Error };

  TLogging() = default;
  TLogging(const TLogging&) = delete;
  TLogging& operator=(const TLogging&) = delete;

  // Writes the system information lines.
  void Start();
  void Info(std::string_view text) { Log(Level::Info, text); }
  void Error(std::string_view text) { Log(Level::Error, text); }
  void LogSystemInformation();
  void ClearList() { fList.clear(); }
  const std::vector<std::string>& List() const { return fList; }

 private:
  void Log(Level level, std::string_view text);
  std::vector<std::string> fList;
};

// The program-wide log, started on first use.
TLogging& AppLogging();

}  // namespace kolibra
