// kolibra-cli check [--format text|tsv|json] FILE...: the plausibility findings of each file.
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "commands.h"
#include "loading/invoice_file.h"
#include "model/errors.h"
#include "validation/finding.h"
#include "validation/validation.h"

namespace kolibra::cli {

namespace {

// Chosen with --format or --format=; Text is used when neither is given.
enum class Format { Text, Tsv, Json };

constexpr size_t kProgressFrom = 10;  // files; fewer finish before progress would help

// Counts UTF-8 code points: every byte except a continuation byte (10xxxxxx) counts once, so
// "Prüfe" is 6 bytes but width 5.
size_t Width(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Pads with spaces up to width code points; a longer string comes back unchanged and is never cut.
std::string Pad(const std::string& s, size_t width) {
  size_t w = Width(s);
  return w >= width ? s : s + std::string(width - w, ' ');
}

std::string JsonString(std::string_view s) {
  static const char* hex = "0123456789abcdef";
  std::string r = "\"";
  for (char ch : s) {
    unsigned char c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '"':
        r += "\\\"";
        break;
      case '\\':
        r += "\\\\";
        break;
      case '\b':
        r += "\\b";
        break;
      case '\f':
        r += "\\f";
        break;
      case '\n':
        r += "\\n";
        break;
      case '\r':
        r += "\\r";
        break;
      case '\t':
        r += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7F) {
          r += "\\u00";
          r += hex[c >> 4];
          r += hex[c & 15];
        } else {
          r += ch;
        }
    }
  }
  return r + "\"";
}

// Keys are paired with values by index, so kFindingFieldNames must list the names in the order
// FindingFields returns the values; an empty list gives "[]".
std::string JsonArray(const TStringList& rows) {
  std::string out = "[";
  for (size_t i = 0; i < rows.size(); ++i) {
    TFinding f = ParseFindingRow(rows[i]);
    auto fields = FindingFields(f);
    out += i ? ",\n  {" : "\n  {";
    for (size_t k = 0; k < fields.size(); ++k) {
      if (k) out += ", ";
      out += JsonString(kFindingFieldNames[k]) + ": " + JsonString(*fields[k]);
    }
    out += "}";
  }
  return out + (rows.empty() ? "]" : "\n]");
}

// Each column is as wide as its widest entry, header included; path and message widths are capped
// at 32 and 60, but longer values are still written in full.
std::string TextTable(const TStringList& rows) {
  std::vector<TFinding> findings;
  for (const std::string& r : rows) findings.push_back(ParseFindingRow(r));
  size_t wSeverity = Width("Schwere"), wCode = Width("Code"), wPath = Width("Pfad");
  size_t wMessage = Width("Meldung");
  for (const TFinding& f : findings) {
    wSeverity = std::max(wSeverity, Width(f.Schwere));
    wCode = std::max(wCode, Width(f.Code));
    wPath = std::max(wPath, std::min<size_t>(Width(f.Pfad), 32));
    wMessage = std::max(wMessage, std::min<size_t>(Width(f.Meldung), 60));
  }
  // Column widths plus three two-space gaps, so hint lines and displaced messages start under the
  // message column.
  std::string indent(wSeverity + wCode + wPath + 6, ' ');
  auto line = [&](const std::string& a, const std::string& b, const std::string& c,
                  const std::string& d, const std::string& e) {
    std::string l = Pad(a, wSeverity) + "  " + Pad(b, wCode) + "  ";
    // A path wider than its column keeps the line to itself; the message goes below it.
    l += Width(c) > wPath ? c + "\n" + indent : Pad(c, wPath) + "  ";
    // Without a value the message is not padded, so the line carries no trailing spaces.
    l += e.empty() ? d : Pad(d, wMessage) + "  " + e;
    return l + "\n";
  };
  std::string out = line("Schwere", "Code", "Pfad", "Meldung", "Wert");
  for (const TFinding& f : findings) {
    out += line(f.Schwere, f.Code, f.Pfad, f.Meldung, f.Wert);
    if (!f.Hinweis.empty()) out += indent + "Hinweis: " + f.Hinweis + "\n";
  }
  return out;
}

// Any row of severity kSeverityError makes the run end with kFindings.
bool HasError(const TStringList& rows) {
  for (const std::string& r : rows)
    if (ParseFindingRow(r).Schwere == kSeverityError) return true;
  return false;
}

// Findings of one file; throws EKolibraError when it cannot be loaded.
TStringList CheckFile(const std::string& path) {
  // nullptr only means a PDF without a usable invoice; read and parse errors throw from inside.
  auto reader = OpenInvoiceReader(path);
  if (!reader) throw EKolibraError(kKeineZugferd);
  TBase_Object* invoice = reader->Load();
  TStringList rows;
  TERechnungValidation::Validate(invoice, &rows);
  return rows;
}

// Loading failures carry a German message; anything else is said in German too.
std::string FailureText(const std::exception& e) {
  // EKolibraError already carries a German message for the user.
  if (dynamic_cast<const EKolibraError*>(&e)) return e.what();
  if (dynamic_cast<const std::bad_alloc*>(&e)) return "Zu wenig Arbeitsspeicher für diese Datei.";
  return std::string("Die Datei konnte nicht verarbeitet werden (") + e.what() + ").";
}

int Usage() {
  std::cerr << "Aufruf: kolibra-cli check [--format text|tsv|json] DATEI...\n";
  return kFailed;
}

}  // namespace

// Options are recognised until "--"; every later argument is a file, and files and options may be
// mixed before it.
int RunCheck(const std::vector<std::string>& args) {
  Format format = Format::Text;
  std::vector<std::string> files;
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string value;
    if (options && a == "--") {
      options = false;
      continue;
    }
    if (options && a == "--format") {
      if (i + 1 >= args.size()) return Usage();
      value = args[++i];
    } else if (options && a.rfind("--format=", 0) == 0) {
      // Skips the 9 characters of "--format="; an empty value then fails as an unknown format.
      value = a.substr(9);
    } else if (options && a.size() > 1 && a[0] == '-') {
      std::cerr << "Unbekannte Option: " << a << "\n";
      return Usage();
    } else {
      files.push_back(a);
      continue;
    }
    if (value == "text")
      format = Format::Text;
    else if (value == "tsv")
      format = Format::Tsv;
    else if (value == "json")
      format = Format::Json;
    else {
      std::cerr << "Unbekanntes Ausgabeformat: " << value << " (erlaubt: text, tsv, json)\n";
      return Usage();
    }
  }
  if (files.empty()) return Usage();

  bool several = files.size() > 1;
  // The progress line needs at least kProgressFrom files and a terminal on stderr, so redirected
  // stderr never gets carriage-return lines.
  bool progress = several && files.size() >= kProgressFrom && isatty(STDERR_FILENO);
  bool anyError = false, anyFailed = false, firstJson = true;
  auto clearProgress = [&] {
    // \r goes to the start of the line and ESC[K erases it, so no progress text is left mixed with
    // messages or results.
    if (progress) std::cerr << "\r\033[K" << std::flush;
  };
  if (format == Format::Json && several) std::cout << "{";
  for (size_t n = 0; n < files.size(); ++n) {
    const std::string& file = files[n];
    if (progress)
      std::cerr << "\rPrüfe Datei " << n + 1 << " von " << files.size() << " …" << std::flush;
    TStringList rows;
    try {
      rows = CheckFile(file);
    } catch (const std::exception& e) {
      clearProgress();
      std::cerr << file << ": " << FailureText(e) << "\n";
      anyFailed = true;
      // A file that cannot be loaded is skipped and the rest are still checked; kFailed then
      // outranks kFindings.
      continue;
    }
    anyError = anyError || HasError(rows);
    std::string out;
    switch (format) {
      case Format::Tsv:
        for (const std::string& r : rows) out += (several ? file + "\t" : "") + r + "\n";
        break;
      case Format::Text:
        if (several) out += (n ? "\n" : "") + std::string("Datei: ") + file + "\n";
        out += TextTable(rows);
        break;
      case Format::Json:
        // Several files form one object keyed by file name, e.g. {"a.xml": [...], "b.xml": [...]}.
        if (several) out += std::string(firstJson ? "\n" : ",\n") + JsonString(file) + ": ";
        out += JsonArray(rows);
        if (!several) out += "\n";
        firstJson = false;
        break;
    }
    clearProgress();
    std::cout << out << std::flush;
  }
  clearProgress();
  // When no file loaded, the object is just "{}".
  if (format == Format::Json && several) std::cout << (firstJson ? "}\n" : "\n}\n");
  if (anyFailed) return kFailed;
  return anyError ? kFindings : kOk;
}

}  // namespace kolibra::cli
