// The one failure the report engine raises: a complete German message for the user.
#pragma once

#include <QString>
#include <stdexcept>

namespace kolibra::report {

class ReportError : public std::runtime_error {
 public:
  explicit ReportError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

}  // namespace kolibra::report
