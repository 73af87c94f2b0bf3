// The template's millimetre layout holds only with a font of Arial's metrics.
#pragma once

#include <QString>

namespace kolibra::report {

// Empty when "Arial" is served by Arial itself or by Liberation Sans (same metrics); otherwise a
// German message naming the font actually used and the package that fixes it. Needs a
// QGuiApplication.
QString ArialFontProblem();

// The message for a given family that "Arial" resolved to; empty when it keeps the metrics.
QString ArialFontProblem(const QString& resolvedFamily);

}  // namespace kolibra::report
