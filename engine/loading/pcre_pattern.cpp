#include "loading/pcre_pattern.h"

#include <string>

#include "model/errors.h"

namespace kolibra {

TPcrePattern::TPcrePattern(std::string_view aPattern, uint32_t aOptions) {
  pcre2_compile_context* compileContext = pcre2_compile_context_create(nullptr);
  // Line ends as LF, whatever default the library was built with: "." must not match LF.
  pcre2_set_newline(compileContext, PCRE2_NEWLINE_LF);
  int error = 0;
  PCRE2_SIZE errorOffset = 0;
  fCode = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(aPattern.data()), aPattern.size(), aOptions,
                        &error, &errorOffset, compileContext);
  pcre2_compile_context_free(compileContext);
  if (!fCode)
    throw EKolibraError("Interner Fehler: Suchmuster \"" + std::string(aPattern) +
                        "\" ist ungültig (PCRE2-Fehler " + std::to_string(error) + ").");
  // Without JIT the interpreter runs the same pattern, only slower.
  pcre2_jit_compile(fCode, PCRE2_JIT_COMPLETE);
  fMatchData = pcre2_match_data_create_from_pattern(fCode, nullptr);
  fMatchContext = pcre2_match_context_create(nullptr);
  // The default limit (10,000,000) stops a lazy body scan over an object of about 10 MiB.
  pcre2_set_match_limit(fMatchContext, UINT32_MAX);
}

TPcrePattern::~TPcrePattern() {
  pcre2_match_context_free(fMatchContext);
  pcre2_match_data_free(fMatchData);
  pcre2_code_free(fCode);
}

bool TPcrePattern::Match(std::string_view aSubject, size_t aStart) {
  fSubject = aSubject;
  int rc = pcre2_match(fCode, reinterpret_cast<PCRE2_SPTR>(aSubject.data()), aSubject.size(),
                       aStart, 0, fMatchData, fMatchContext);
  if (rc >= 0) return true;
  if (rc == PCRE2_ERROR_NOMATCH) return false;
  throw EKolibraError("Die PDF-Datei konnte nicht durchsucht werden (PCRE2-Fehler " +
                      std::to_string(rc) + ").");
}

std::string_view TPcrePattern::Group(int i) const {
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(fMatchData);
  if (ovector[2 * i] == PCRE2_UNSET) return {};
  return fSubject.substr(ovector[2 * i], ovector[2 * i + 1] - ovector[2 * i]);
}

size_t TPcrePattern::GroupStart(int i) const {
  return pcre2_get_ovector_pointer(fMatchData)[2 * i];
}

}  // namespace kolibra
