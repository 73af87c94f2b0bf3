// Lists the asserts of a Schematron-generated validation stylesheet (SVRL output). The stylesheet
// is read, not run.
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kolibra {

struct TAssert {
  std::string Match;  // the rule context: "match" of the enclosing template
  std::string Test;   // "test" of the assert's xsl:when
  std::string ID;     // the rule identifier
  std::string Flag;   // the severity
  std::string Text;   // the message
};

using TAssertList = std::vector<TAssert>;

class TERechnung_Validator {
 public:
  // Empties the program log.
  explicit TERechnung_Validator(std::string aFileName);
  // Reads the file; throws "Das ist keine xslt Datei!" when it cannot. The list built so far
  // stays available through List().
  const TAssertList& Load();
  // The same for a stylesheet already in memory; the file name is not used.
  const TAssertList& LoadFromMemory(std::string_view aXslt);
  const TAssertList* List() const { return fList.get(); }

 private:
  const TAssertList& ReadList(const pugi::xml_parse_result& aParsed);

  std::string fFilename;
  std::unique_ptr<pugi::xml_document> FXMLDoc;
  std::unique_ptr<TAssertList> fList;
};

class IERechnung_ValidatorAdapter {
 public:
  virtual ~IERechnung_ValidatorAdapter() = default;
  virtual void Validate() = 0;
  // The asserts of the last Validate; nullptr before.
  virtual const TAssertList* AssertList() const = 0;
};

class TERechnung_ValidatorAdapter : public IERechnung_ValidatorAdapter {
 public:
  explicit TERechnung_ValidatorAdapter(std::string aFileName) : fValidator(std::move(aFileName)) {}
  void Validate() override { fValidator.Load(); }
  const TAssertList* AssertList() const override { return fValidator.List(); }

 private:
  TERechnung_Validator fValidator;
};

// The lines the developer tools show for a list: "ID | Flag | Match", then the trimmed message
// indented by two blanks when there is one.
std::vector<std::string> FormatAssertLines(const TAssertList& list);

inline constexpr const char* kKeineXslt = "Das ist keine xslt Datei!";

}  // namespace kolibra
