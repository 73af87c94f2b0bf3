/*
 * Checks which family the platform picks for "Arial" and returns a German message unless it is
 * Arial or Liberation Sans.
 */
#include "report/font_check.h"

#include <QFont>
#include <QFontInfo>

namespace kolibra::report {

QString ArialFontProblem() {
  return ArialFontProblem(QFontInfo(QFont(QStringLiteral("Arial"))).family());
}

QString ArialFontProblem(const QString& family) {
  // Family names are compared exactly and case-sensitively.
  if (family == u"Liberation Sans" || family == u"Arial") return {};
  return QStringLiteral(
             "Die Schrift „Arial“ wird durch „%1“ ersetzt, nicht durch „Liberation Sans“. Der "
             "Bericht wird dadurch breiter und bricht Zeilen anders um. Abhilfe: das Paket "
             "fonts-liberation2 installieren.")
      .arg(family);
}

}  // namespace kolibra::report
