// The tagged value of the node store.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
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

  TValue();
  TValue(std::string text);
  TValue(const char* text) : TValue(std::string(text)) {}
  TValue(TDateTime d);
  TValue(std::unique_ptr<TBase_Object> node);
  TValue(std::unique_ptr<TNodeList> list);
  TValue(std::unique_ptr<TStringList> lines);
  TValue(TValue&&) noexcept;
  TValue& operator=(TValue&&) noexcept;
  ~TValue();

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool IsEmpty() const { return kind() == Kind::Empty; }
  bool IsText() const { return kind() == Kind::Text; }
  bool IsDateTime() const { return kind() == Kind::DateTime; }
  bool IsNode() const { return kind() == Kind::Node; }
  bool IsNodeList() const { return kind() == Kind::NodeList; }
  bool IsStringList() const { return kind() == Kind::StringList; }

  // Text form: text unchanged, a date in German form, a string list as its lines each ended
  // by CR LF; empty for the other kinds.
  std::string Text() const;
  // Whether Text() would be non-empty, without building it.
  bool HasText() const;
  const std::string& AsText() const;  // the text of a text value, else an empty text
  const TDateTime* AsDateTime() const;
  TBase_Object* AsNode() const;
  const TNodeList* AsNodeList() const;
  const TStringList* AsStringList() const;

  // A copy of a text or date value; other kinds give the empty value.
  TValue Clone() const;

  static const TValue& EmptyValue();

 private:
  std::variant<std::monostate, std::string, TDateTime, std::unique_ptr<TBase_Object>,
               std::unique_ptr<TNodeList>, std::unique_ptr<TStringList>>
      v_;
};

// The text of a string list: each line ended by CR LF.
std::string StringListText(const TStringList& lines);

}  // namespace kolibra
