// Helpers shared by the test programs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "loading/reader.h"
#include "model/base_object.h"

namespace kolibra::test {

std::string Fixture(const std::string& name);  // path of a file in tests/fixtures
std::string Corpus(const std::string& name);   // path of a file in the shared corpus
bool CorpusAvailable();
std::vector<std::string> CorpusFiles(const std::string& folder);  // sorted full paths
std::string ReadFile(const std::string& path);

// A loaded document: the reader keeps the tree alive.
struct Loaded {
  std::unique_ptr<TERechnung_Reader> reader;
  TBase_Object* root = nullptr;
};
Loaded LoadXml(const std::string& xml, const std::string& fileName = "test.xml");

// Runs a command line, returns its exit status and fills stdout and stderr.
int RunCommand(const std::string& commandLine, std::string* out, std::string* err = nullptr);
std::string CliPath();

}  // namespace kolibra::test
