// QR codes for the report: the module matrix of a text, made by libqrencode.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <memory>
#include <vector>

namespace kolibra::report {

// Error correction: about 7, 15, 25 or 30 % of a code may be damaged and it still reads.
enum class QrLevel { L, M, Q, H };

// The modules of a QR code, row by row, without the quiet zone around it.
class QrMatrix {
 public:
  // Light modules a reader needs on every side of the code.
  static constexpr int kQuietZone = 4;

  QrMatrix() = default;
  // The code of `data` in byte mode at the smallest version that holds it. Empty when `data`
  // is empty or too long for any version (2331 bytes at level M).
  static QrMatrix Encode(const QByteArray& data, QrLevel level);

  bool empty() const { return size_ == 0; }
  int size() const { return size_; }  // modules per side
  bool dark(int x, int y) const { return (*dark_)[static_cast<std::size_t>(y * size_ + x)]; }

  // Calls f(x, y, length) for every horizontal run of dark modules, row by row: drawn as runs,
  // neighbouring modules leave no seams between them.
  template <typename F>
  void forEachDarkRun(F&& f) const {
    for (int y = 0; y < size_; ++y) {
      for (int x = 0; x < size_;) {
        if (!dark(x, y)) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < size_ && dark(x, y)) ++x;
        f(start, y, x - start);
      }
    }
  }

 private:
  int size_ = 0;
  // Shared by the copies: every prepared object holds a matrix, nearly always an empty one.
  std::shared_ptr<const std::vector<bool>> dark_;
};

// The square a code is drawn in: the largest one inside `rect`, centred. Its side holds the
// code's modules and the quiet zone on both sides.
QRectF QrSquare(const QRectF& rect);

}  // namespace kolibra::report
