// The command table of kolibra-cli: each command is a name, a usage line and a function.
#pragma once

#include <string>
#include <vector>

namespace kolibra::cli {

// Exit statuses.
inline constexpr int kOk = 0;
inline constexpr int kFindings = 1;  // a check found errors
inline constexpr int kFailed = 2;    // bad usage or a file that could not be loaded

struct Command {
  const char* name;
  const char* usage;    // arguments, for the help text
  const char* summary;  // one German line
  int (*run)(const std::vector<std::string>& args);
};

const std::vector<Command>& Commands();

int RunFields(const std::vector<std::string>& args);
int RunCheck(const std::vector<std::string>& args);
int RunExtract(const std::vector<std::string>& args);
int RunAsserts(const std::vector<std::string>& args);
#ifdef KOLIBRA_WITH_REPORT
int RunHtml(const std::vector<std::string>& args);
int RunPdf(const std::vector<std::string>& args);
#endif

}  // namespace kolibra::cli
