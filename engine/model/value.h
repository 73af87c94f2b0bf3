// The tagged value of the node store.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <new>
#include <utility>
#include <vector>

namespace kolibra {

class TBase_Object;

// A calendar date with time of day.
struct TDateTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, msec = 0;
  bool operator==(const TDateTime&) const = default;
  bool IsMidnight() const { return hour == 0 && minute == 0 && second == 0 && msec == 0; }
};

// German display form: dd.mm.yyyy, with " hh:nn:ss" only when the time is not midnight.
std::string FormatDateTime(const TDateTime& d);
bool IsValidDate(int year, int month, int day);

using TNodeList = std::vector<std::unique_ptr<TBase_Object>>;
using TStringList = std::vector<std::string>;

class TValue {
 public:
  enum class Kind { Empty, Text, DateTime, Node, NodeList, StringList };

  TValue() noexcept : kind_(Kind::Empty) {}
  TValue(std::string text) noexcept : kind_(Kind::Text) { new (&text_) std::string(std::move(text)); }
  TValue(const char* text) : TValue(std::string(text)) {}
  TValue(TDateTime d) noexcept : kind_(Kind::DateTime) { new (&date_) TDateTime(d); }
  // A null pointer gives the empty value.
  TValue(std::unique_ptr<TBase_Object> node) noexcept;
  TValue(std::unique_ptr<TNodeList> list) noexcept;
  TValue(std::unique_ptr<TStringList> lines) noexcept;
  // The value moved from keeps its kind: an empty text, the same date, or no node, list or
  // lines.
  TValue(TValue&& other) noexcept : kind_(other.kind_) { TakeFrom(other); }
  TValue& operator=(TValue&& other) noexcept {
    if (this != &other) {
      Release();
      kind_ = other.kind_;
      TakeFrom(other);
    }
    return *this;
  }
  ~TValue() { Release(); }

  Kind kind() const { return kind_; }
  bool IsEmpty() const { return kind_ == Kind::Empty; }
  bool IsText() const { return kind_ == Kind::Text; }
  bool IsDateTime() const { return kind_ == Kind::DateTime; }
  bool IsNode() const { return kind_ == Kind::Node; }
  bool IsNodeList() const { return kind_ == Kind::NodeList; }
  bool IsStringList() const { return kind_ == Kind::StringList; }

  // Text form: text unchanged, a date in German form, a string list as its lines each ended
  // by CR LF; empty for the other kinds.
  std::string Text() const;
  // Whether Text() would be non-empty, without building it.
  bool HasText() const {
    switch (kind_) {
      case Kind::Text:
        return !text_.empty();
      case Kind::DateTime:
        return true;
      case Kind::StringList:
        return lines_ && !lines_->empty();
      default:
        return false;
    }
  }
  // The text of a text value, else an empty text.
  const std::string& AsText() const { return IsText() ? text_ : EmptyText(); }
  const TDateTime* AsDateTime() const { return IsDateTime() ? &date_ : nullptr; }
  TBase_Object* AsNode() const { return IsNode() ? node_ : nullptr; }
  const TNodeList* AsNodeList() const { return IsNodeList() ? list_ : nullptr; }
  const TStringList* AsStringList() const { return IsStringList() ? lines_ : nullptr; }

  // A copy of a text or date value; other kinds give the empty value.
  TValue Clone() const {
    if (IsText()) return TValue(text_);
    if (IsDateTime()) return TValue(date_);
    return TValue();
  }

  static const TValue& EmptyValue();

 private:
  static const std::string& EmptyText();
  // Values are moved around a lot while a tree is read: a move copies the text's inner
  // pointers or the owned pointer, and only nodes, lists and lines are freed out of line.
  [[gnu::always_inline]] void TakeFrom(TValue& other) noexcept {
    switch (kind_) {
      case Kind::Text:
        new (&text_) std::string(std::move(other.text_));
        break;
      case Kind::DateTime:
        new (&date_) TDateTime(other.date_);
        break;
      case Kind::Node:
        node_ = std::exchange(other.node_, nullptr);
        break;
      case Kind::NodeList:
        list_ = std::exchange(other.list_, nullptr);
        break;
      case Kind::StringList:
        lines_ = std::exchange(other.lines_, nullptr);
        break;
      case Kind::Empty:
        break;
    }
  }
  [[gnu::always_inline]] void Release() noexcept {
    if (kind_ == Kind::Text)
      text_.~basic_string();
    else if (kind_ >= Kind::Node)
      FreeOwned();
  }
  void FreeOwned() noexcept;  // deletes the node, list or lines

  Kind kind_;
  union {
    std::string text_;
    TDateTime date_;
    TBase_Object* node_;
    TNodeList* list_;
    TStringList* lines_;
  };
};

// The text of a string list: each line ended by CR LF.
std::string StringListText(const TStringList& lines);

}  // namespace kolibra
