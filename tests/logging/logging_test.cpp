/*
 * Tests the process-wide AppLogging list. It starts filled with brace-wrapped system information,
 * and constructing a TERechnung_Reader empties it. Each Info or Error call then appends one
 * "{message}" line, duplicates kept, until ClearList.
 */
#include <gtest/gtest.h>

#include "loading/reader.h"
#include "logging/logging.h"

namespace kolibra {
namespace {

TEST(Logging, StartsWithSystemInformationAndReaderEmptiesIt) {
  const auto& list = AppLogging().List();
  ASSERT_FALSE(list.empty());
  for (const auto& line : list) {
    EXPECT_EQ(line.front(), '{');
    EXPECT_EQ(line.back(), '}');
  }
  TERechnung_Reader reader(std::string("<x/>"), "x.xml");
  EXPECT_TRUE(AppLogging().List().empty());
}

TEST(Logging, OneLinePerEntryInBraces) {
  // Cleared first, since the list is shared and may still hold earlier lines.
  AppLogging().ClearList();
  AppLogging().Info("Nettopreis oder Basiseinheit fehlerhaft");
  AppLogging().Info("Nettopreis oder Basiseinheit fehlerhaft");
  AppLogging().Error("Fehler");
  EXPECT_EQ(AppLogging().List(),
            (std::vector<std::string>{"{Nettopreis oder Basiseinheit fehlerhaft}",
                                      "{Nettopreis oder Basiseinheit fehlerhaft}", "{Fehler}"}));
  AppLogging().ClearList();
  EXPECT_TRUE(AppLogging().List().empty());
}

}  // namespace
}  // namespace kolibra
