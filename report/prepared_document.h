// The result of preparing a report: one endless page of positioned boxes, lines, fills, frames,
// texts and QR codes, with the group headings (for clicks) and object names and texts (for
// double-clicks). All positions are millimetres on the page.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "report/drill_down.h"
#include "report/report_template.h"

namespace kolibra::report {

// One line of a memo's text as laid out on the reference metrics, so every output breaks the
// text the same way.
struct TextLine {
  QString text;
  qreal x = 0;    // left edge of the text, from the object's left edge
  qreal top = 0;  // top of the line box, from the object's top edge
};

// The lines of one memo. Nearly every memo has one line, which is kept in place; only a memo
// with more allocates, and the object stays small for the hundreds of thousands of one-liners.
class TextLines {
 public:
  TextLines() = default;
  TextLines(std::initializer_list<TextLine> lines) {
    for (const TextLine& line : lines) push_back(line);
  }
  TextLines(const TextLines& other)
      : one_(other.one_),
        many_(other.many_ ? std::make_unique<std::vector<TextLine>>(*other.many_) : nullptr),
        size_(other.size_) {}
  TextLines(TextLines&& other) noexcept
      : one_(std::move(other.one_)), many_(std::move(other.many_)), size_(other.size_) {
    other.size_ = 0;
  }
  TextLines& operator=(const TextLines& other) {
    if (this != &other) *this = TextLines(other);
    return *this;
  }
  TextLines& operator=(TextLines&& other) noexcept {
    one_ = std::move(other.one_);
    many_ = std::move(other.many_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }
  TextLines& operator=(std::initializer_list<TextLine> lines) {
    clear();
    for (const TextLine& line : lines) push_back(line);
    return *this;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  TextLine* begin() { return many_ ? many_->data() : &one_; }
  TextLine* end() { return begin() + size_; }
  const TextLine* begin() const { return many_ ? many_->data() : &one_; }
  const TextLine* end() const { return begin() + size_; }
  TextLine& operator[](std::size_t i) { return begin()[i]; }
  const TextLine& operator[](std::size_t i) const { return begin()[i]; }
  const TextLine& at(std::size_t i) const {
    if (i >= size_) throw std::out_of_range("TextLines::at");
    return begin()[i];
  }

  void push_back(TextLine line) {
    if (size_ == 0) {
      one_ = std::move(line);
    } else {
      if (!many_) {
        many_ = std::make_unique<std::vector<TextLine>>();
        many_->push_back(std::move(one_));
        one_ = {};
      }
      many_->push_back(std::move(line));
    }
    ++size_;
  }
  void clear() {
    one_ = {};
    many_.reset();
    size_ = 0;
  }

 private:
  TextLine one_;                                 // the line while there is only one
  std::unique_ptr<std::vector<TextLine>> many_;  // all lines once there are two or more
  std::size_t size_ = 0;
};

struct PreparedObject {
  enum class Kind : unsigned char { Memo, Line, QrCode };

  // The font of lines and QR codes, shared: a default QFont asks the application for its font,
  // under a lock, which for hundreds of thousands of objects is no small cost.
  static const QFont& NoFont();

  // Ordered by size, so that the hundreds of thousands of objects of a big report waste no
  // room between their members.
  QString name;
  QString text;  // the whole text shown; of a QR code, the text it holds
  QRectF rect;   // a line runs from rect's top left to its bottom right
  QFont font = NoFont();  // see ReportFont()
  TextLines lines;
  QrMatrix qr;  // QR code: drawn in QrSquare(rect); empty: nothing shows

  QColor fill;  // invalid: no fill
  QColor strokeColor;  // frame or line
  QColor textColor;
  qreal strokeWidth = 0;
  qreal shadow = 0;
  qreal paddingX = 0;
  qreal ascent = 0;
  qreal lineHeight = 0;

  unsigned frame = 0;
  HAlign align = HAlign::Left;
  Kind kind = Kind::Memo;
  bool printable = true;
  bool clip = false;  // some text reaches beyond the rect

  // The area painted, shadow and stroke included.
  QRectF bounds() const;
};

// The objects of a document, in blocks that stay where they are as more are added: a fully open
// big invoice has hundreds of thousands of them, which a growing array would copy to a buffer
// twice the size and an allocation each would make slow to add.
class PreparedObjects {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = PreparedObject;
    using difference_type = std::ptrdiff_t;
    using pointer = const PreparedObject*;
    using reference = const PreparedObject&;

    const_iterator() = default;
    const_iterator(const PreparedObjects* objects, std::size_t i) : objects_(objects), i_(i) {}
    reference operator*() const { return (*objects_)[i_]; }
    pointer operator->() const { return &(*objects_)[i_]; }
    const_iterator& operator++() {
      ++i_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++i_;
      return old;
    }
    bool operator==(const const_iterator& other) const { return i_ == other.i_; }

   private:
    const PreparedObjects* objects_ = nullptr;
    std::size_t i_ = 0;
  };

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  const PreparedObject& operator[](std::size_t i) const { return blocks_[i / kBlock][i % kBlock]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size_}; }

  void push_back(PreparedObject&& object) { emplace_back() = std::move(object); }
  // A new default object at the end; it stays where it is.
  PreparedObject& emplace_back();
  PreparedObject& at(std::size_t i) { return blocks_[i / kBlock][i % kBlock]; }

 private:
  static constexpr std::size_t kBlock = 1024;
  std::vector<std::vector<PreparedObject>> blocks_;  // all full but the last
  std::size_t size_ = 0;
};

struct PreparedBand {
  qreal top = 0;
  qreal height = 0;
  std::size_t firstObject = 0;
  std::size_t objectCount = 0;
  bool keepWithNext = false;  // the heading of an open group: no page should end after it

  qreal bottom() const { return top + height; }
};

struct PreparedGroup {
  GroupInstance instance;
  QRectF area;  // the heading band
  bool open = false;
};

class PreparedDocument {
 public:
  explicit PreparedDocument(qreal width = 210) : width_(width) {}

  qreal width() const { return width_; }
  qreal height() const { return height_; }
  const std::vector<PreparedBand>& bands() const { return bands_; }
  const PreparedObjects& objects() const { return objects_; }
  const std::vector<PreparedGroup>& groups() const { return groups_; }

  // Bands are added top to bottom; the page grows to hold them.
  void addBand(qreal top, qreal height, std::vector<PreparedObject>&& objects,
               bool keepWithNext = false);
  // The same in steps: the objects made with newObject() since the last band make the next.
  PreparedObject& newObject() { return objects_.emplace_back(); }
  PreparedObject& object(std::size_t i) { return objects_.at(i); }
  void closeBand(qreal top, qreal height, bool keepWithNext = false);
  void addGroup(PreparedGroup group) { groups_.push_back(std::move(group)); }
  void setHeight(qreal height) { height_ = height; }

  // Objects of bands that may reach into [top, bottom], as a range of indices into objects().
  std::pair<std::size_t, std::size_t> objectsBetween(qreal top, qreal bottom) const;

  // The group heading at a point, for a click; nullptr if none.
  const PreparedGroup* groupAt(QPointF point) const;
  // The topmost memo at a point, for a double-click; nullptr if none.
  const PreparedObject* objectAt(QPointF point) const;

 private:
  qreal width_;
  qreal height_ = 0;
  std::vector<PreparedBand> bands_;
  std::vector<qreal> reach_;  // lowest point painted by bands 0..i; never decreases
  PreparedObjects objects_;
  std::vector<PreparedGroup> groups_;
};

}  // namespace kolibra::report
