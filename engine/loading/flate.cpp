/*
 * Inflates zlib data into 1 MiB output chunks and appends each chunk to the result until the
 * stream ends. Input is handed to zlib in slices no larger than a uInt can count. InflateStream
 * wraps the z_stream so that inflateEnd runs on every exit, including every throw. Errors, cut-off
 * input and a result over the limit each throw an EKolibraError with its own German message.
 */
#include "loading/flate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <memory>

#include "model/errors.h"

namespace kolibra {

namespace {

// 1 MiB of output per inflate call.
constexpr size_t kChunk = size_t{1} << 20;

struct InflateStream {
  z_stream z{};
  InflateStream() {
    if (inflateInit(&z) != Z_OK)
      throw EKolibraError(
          "Der eingebettete Datenstrom kann nicht entpackt werden (zu wenig Speicher).");
  }
  ~InflateStream() { inflateEnd(&z); }
};

}  // namespace

// The limit is shown in whole MiB, rounded down; the default 256 MiB reads "256 MiB".
std::string InflatedTooLargeMessage(size_t aLimit) {
  return "Der eingebettete Datenstrom ist entpackt größer als " + std::to_string(aLimit >> 20) +
         " MiB und wird nicht geladen.";
}

std::string InflateZlib(std::string_view aData, size_t aLimit) {
  InflateStream s;
  std::string out;
  auto chunk = std::make_unique<unsigned char[]>(kChunk);
  const unsigned char* next = reinterpret_cast<const unsigned char*>(aData.data());
  size_t left = aData.size();
  int rc = Z_OK;
  while (rc != Z_STREAM_END) {
    // avail_in is a uInt, so input larger than UINT_MAX is fed in several slices.
    if (s.z.avail_in == 0 && left > 0) {
      s.z.next_in = const_cast<unsigned char*>(next);
      s.z.avail_in = static_cast<uInt>(std::min<size_t>(left, UINT_MAX));
      next += s.z.avail_in;
      left -= s.z.avail_in;
    }
    s.z.next_out = chunk.get();
    s.z.avail_out = static_cast<uInt>(kChunk);
    rc = inflate(&s.z, Z_NO_FLUSH);
    size_t produced = kChunk - s.z.avail_out;
    if (rc == Z_MEM_ERROR)
      throw EKolibraError(
          "Der eingebettete Datenstrom kann nicht entpackt werden (zu wenig Speicher).");
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT || rc == Z_STREAM_ERROR)
      throw EKolibraError("Der eingebettete Datenstrom ist beschaedigt.");
    // No progress with a fresh output buffer: the input ended before the compressed data did.
    if (rc == Z_BUF_ERROR) throw EKolibraError("Der eingebettete Datenstrom ist unvollständig.");
    // Checked before appending, so the result never grows beyond aLimit bytes.
    if (out.size() + produced > aLimit) throw EKolibraError(InflatedTooLargeMessage(aLimit));
    out.append(reinterpret_cast<const char*>(chunk.get()), produced);
  }
  return out;
}

}  // namespace kolibra
