// Small PDFs for the tests, built in memory: the objects in the order added, then an xref
// table and a trailer. There is no catalog: the scan under test never looks for one.
#pragma once

#include <zlib.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kolibra::test {

// zlib-format (RFC 1950) compression, as a FlateDecode stream holds it.
inline std::string Deflate(std::string_view data, int level = Z_BEST_COMPRESSION) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()),
                level) != Z_OK)
    throw std::runtime_error("compress2 failed");
  out.resize(size);
  return out;
}

class PdfBuilder {
 public:
  // Adds "n 0 obj" + body + "endobj" under the next free number; returns the number.
  int Add(std::string body) {
    int n = ++last_;
    objects_.push_back({n, std::move(body)});
    return n;
  }
  // Adds an object under a number of the caller's choice (for order and numbering tests).
  int AddNumbered(int n, std::string body) {
    objects_.push_back({n, std::move(body)});
    if (n > last_) last_ = n;
    return n;
  }

  // An embedded-file stream holding data, Flate-compressed when flate; eol follows "stream".
  int AddEmbeddedFile(std::string_view data, bool flate, std::string_view eol = "\n") {
    return Add(EmbeddedFileBody(data, flate, eol));
  }
  static std::string EmbeddedFileBody(std::string_view data, bool flate,
                                      std::string_view eol = "\n") {
    std::string stored = flate ? Deflate(data) : std::string(data);
    std::string body =
        "<< /Type /EmbeddedFile /Subtype /text#2Fxml /Length " + std::to_string(stored.size());
    if (flate) body += " /Filter /FlateDecode";
    body += " >>\nstream";
    body += eol;
    body += stored;
    body += "\nendstream\n";
    return body;
  }

  // A file specification: names is the name part as written (e.g. "/F (a.xml) /UF (a.xml)").
  int AddFileSpec(std::string_view names, int streamObject) {
    return Add(FileSpecBody(names, streamObject));
  }
  static std::string FileSpecBody(std::string_view names, int streamObject) {
    return "<< /Type /Filespec " + std::string(names) + " /EF << /F " +
           std::to_string(streamObject) + " 0 R >> /AFRelationship /Alternative >>\n";
  }

  // Attaches an embedded file named name (a literal string), the usual way.
  int Attach(std::string_view name, std::string_view data, bool flate = true) {
    int stream = AddEmbeddedFile(data, flate);
    return AddFileSpec("/F (" + std::string(name) + ") /UF (" + std::string(name) + ")", stream);
  }

  std::string Build() const {
    std::string pdf = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::pair<int, size_t>> offsets;
    for (const auto& [n, body] : objects_) {
      offsets.push_back({n, pdf.size()});
      pdf += std::to_string(n) + " 0 obj\n" + body + "\nendobj\n";
    }
    size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(last_ + 1) + "\n0000000000 65535 f \n";
    for (int n = 1; n <= last_; ++n) {
      size_t at = 0;
      for (const auto& [m, o] : offsets)
        if (m == n) at = o;
      std::string digits = std::to_string(at);
      pdf += std::string(10 - digits.size(), '0') + digits + (at ? " 00000 n \n" : " 00000 f \n");
    }
    pdf += "trailer\n<< /Size " + std::to_string(last_ + 1) + " >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
  }

 private:
  std::vector<std::pair<int, std::string>> objects_;
  int last_ = 0;
};

}  // namespace kolibra::test
