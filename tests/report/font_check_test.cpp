/*
 * Checks ArialFontProblem: on this machine no problem is reported, and for a given substitute the
 * message is empty for Arial or Liberation Sans, otherwise it quotes the substitute and names the
 * fonts-liberation2 package.
 */
#include "report/font_check.h"

#include <gtest/gtest.h>

namespace kolibra::report {
namespace {

TEST(FontCheck, ArialIsServedByLiberationSansHere) {
  EXPECT_EQ(ArialFontProblem().toStdString(), "");
}

TEST(FontCheck, NamesTheSubstituteAndTheRemedy) {
  EXPECT_TRUE(ArialFontProblem(QStringLiteral("Arial")).isEmpty());
  EXPECT_TRUE(ArialFontProblem(QStringLiteral("Liberation Sans")).isEmpty());
  const QString message = ArialFontProblem(QStringLiteral("DejaVu Sans"));
  EXPECT_TRUE(message.contains(QStringLiteral("„DejaVu Sans“"))) << message.toStdString();
  EXPECT_TRUE(message.contains(QStringLiteral("fonts-liberation2"))) << message.toStdString();
}

}  // namespace
}  // namespace kolibra::report
