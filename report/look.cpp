/*
 * Lays a Look over an Appearance: each part the Look sets replaces the one beneath and unset parts
 * stay, so the last layer applied wins.
 */
#include "report/look.h"

namespace kolibra::report {

void Look::applyTo(Appearance& a) const {
  if (fill) a.fill = *fill;
  if (fontFamily) a.fontFamily = *fontFamily;
  if (fontSize) a.fontSize = *fontSize;
  if (bold) a.bold = *bold;
  if (italic) a.italic = *italic;
  if (underline) a.underline = *underline;
  if (textColor) a.textColor = *textColor;
  if (frame) a.frame = *frame;
  if (frameColor) a.frameColor = *frameColor;
  if (frameWidth) a.frameWidth = *frameWidth;
}

}  // namespace kolibra::report
