// Inflating zlib-format data (RFC 1950), the form a FlateDecode stream holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kolibra {

// No embedded invoice is anywhere near this size; a larger result is a Flate bomb.
inline constexpr size_t kMaxInflatedSize = size_t{256} << 20;

// The message refusing a stream that decodes to more than aLimit bytes.
std::string InflatedTooLargeMessage(size_t aLimit);

// The inflated bytes. Bytes after the end of the compressed data are ignored. Throws
// EKolibraError with a German message for damaged, cut-off or over-long data.
std::string InflateZlib(std::string_view aData, size_t aLimit = kMaxInflatedSize);

}  // namespace kolibra
