// Small PDFs for the tests, built in memory: the objects in the order added, then an xref
// table and a trailer. The byte scan needs no catalog; for a PDF reader the caller adds one and
// names it in the trailer.
#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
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

// 300 MiB of zeros, compressed a megabyte at a time (about 300 KB).
inline std::string FlateBomb() {
  z_stream z{};
  deflateInit(&z, Z_BEST_COMPRESSION);
  const std::string zeros(1 << 20, '\0');
  std::string out;
  char buffer[1 << 16];
  for (int i = 0; i < 300; ++i) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
    z.avail_in = static_cast<uInt>(zeros.size());
    int flush = i == 299 ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      deflate(&z, flush);
      out.append(buffer, sizeof buffer - z.avail_out);
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  return out;
}

// The other filters' encodings, as a PDF writer produces them.
inline std::string AsciiHex(std::string_view data) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : data) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out + ">";
}

inline std::string Ascii85(std::string_view data) {
  std::string out;
  for (size_t i = 0; i < data.size(); i += 4) {
    const size_t n = std::min<size_t>(4, data.size() - i);
    uint32_t word = 0;
    for (size_t k = 0; k < 4; ++k)
      word = word << 8 | (k < n ? static_cast<unsigned char>(data[i + k]) : 0u);
    if (n == 4 && word == 0) {
      out += 'z';
      continue;
    }
    char group[5];
    for (int k = 4; k >= 0; --k, word /= 85) group[k] = static_cast<char>('!' + word % 85);
    out.append(group, n + 1);
  }
  return out + "~>";
}

inline std::string RunLength(std::string_view data) {
  std::string out;
  for (size_t i = 0; i < data.size(); i += 128) {
    const size_t n = std::min<size_t>(128, data.size() - i);
    out += static_cast<char>(n - 1);
    out += data.substr(i, n);
  }
  return out + static_cast<char>(128);
}

// LZW codes as a PDF reader takes them: most significant bit first, 9 to 12 bits wide, the
// width growing one code early (/EarlyChange 1).
class LzwWriter {
 public:
  void Emit(unsigned code) {
    bits_ = bits_ << width_ | code;
    pending_ += width_;
    while (pending_ >= 8) {
      pending_ -= 8;
      out_ += static_cast<char>(bits_ >> pending_ & 0xFF);
    }
    if (code == 256) {
      width_ = 9;
      sinceClear_ = 0;
      return;
    }
    // The reader adds a table entry with every code but the first after a clear.
    if (sinceClear_++ > 0) {
      const unsigned added = 258 + sinceClear_ - 2;
      if (added + 1 == 511 || added + 1 == 1023 || added + 1 == 2047) ++width_;
    }
  }
  std::string Finish() {
    Emit(257);
    if (pending_ > 0) out_ += static_cast<char>(bits_ << (8 - pending_) & 0xFF);
    return out_;
  }

 private:
  std::string out_;
  uint64_t bits_ = 0;
  unsigned pending_ = 0;
  unsigned width_ = 9;
  unsigned sinceClear_ = 0;
};

inline std::string Lzw(std::string_view data) {
  LzwWriter w;
  std::map<std::string, unsigned> table;
  auto reset = [&] {
    table.clear();
    for (unsigned c = 0; c < 256; ++c) table[std::string(1, static_cast<char>(c))] = c;
  };
  reset();
  w.Emit(256);
  unsigned next = 258;
  std::string current;
  for (char c : data) {
    if (table.count(current + c)) {
      current += c;
      continue;
    }
    w.Emit(table[current]);
    table[current + c] = next++;
    current = std::string(1, c);
    if (next == 4000) {
      w.Emit(256);
      reset();
      next = 258;
    }
  }
  if (!current.empty()) w.Emit(table[current]);
  return w.Finish();
}

// About 280 MiB of zeros in about 200 KB of LZW: each code is one zero longer than the last.
inline std::string LzwBomb() {
  LzwWriter w;
  for (int round = 0; round < 40; ++round) {
    w.Emit(256);
    w.Emit(0);
    for (unsigned code = 258; code < 4000; ++code) w.Emit(code);
  }
  return w.Finish();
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

  // trailerEntries go into the trailer dictionary, e.g. "/Root 7 0 R".
  std::string Build(std::string_view trailerEntries = "") const {
    std::string pdf = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::pair<int, size_t>> offsets = AppendObjects(pdf);
    size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(last_ + 1) + "\n0000000000 65535 f \n";
    for (int n = 1; n <= last_; ++n) {
      size_t at = 0;
      for (const auto& [m, o] : offsets)
        if (m == n) at = o;
      pdf += XrefEntry(at);
    }
    pdf += "trailer\n<< /Size " + std::to_string(last_ + 1) + Entries(trailerEntries) +
           " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
  }

  // This builder's objects appended to a complete PDF as an incremental update: an xref section
  // for them alone and a trailer whose /Prev points to the previous section. Objects that are
  // new in the update must be numbered above the previous ones (AddNumbered).
  std::string BuildUpdate(const std::string& previous, std::string_view trailerEntries) const {
    const std::string keyword = "startxref\n";
    const size_t at = previous.rfind(keyword);
    if (at == std::string::npos) throw std::runtime_error("no startxref in the previous PDF");
    const std::string prev = std::to_string(std::stoul(previous.substr(at + keyword.size())));
    std::string pdf = previous;
    std::vector<std::pair<int, size_t>> offsets = AppendObjects(pdf);
    size_t xref = pdf.size();
    pdf += "xref\n";
    for (const auto& [n, o] : offsets) pdf += std::to_string(n) + " 1\n" + XrefEntry(o);
    pdf += "trailer\n<< /Size " + std::to_string(last_ + 1) + " /Prev " + prev +
           Entries(trailerEntries) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    return pdf;
  }

 private:
  std::vector<std::pair<int, size_t>> AppendObjects(std::string& pdf) const {
    std::vector<std::pair<int, size_t>> offsets;
    for (const auto& [n, body] : objects_) {
      offsets.push_back({n, pdf.size()});
      pdf += std::to_string(n) + " 0 obj\n" + body + "\nendobj\n";
    }
    return offsets;
  }
  static std::string Entries(std::string_view entries) {
    return entries.empty() ? "" : " " + std::string(entries);
  }
  static std::string XrefEntry(size_t offset) {
    std::string digits = std::to_string(offset);
    return std::string(10 - digits.size(), '0') + digits + (offset ? " 00000 n \n" : " 00000 f \n");
  }

  std::vector<std::pair<int, std::string>> objects_;
  int last_ = 0;
};

}  // namespace kolibra::test
