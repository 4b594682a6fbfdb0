/*
 * Registers the resource font with Qt; a failed load only warns and returns.
 */
#include "embedded_font.h"

#include <QFontDatabase>
#include <QString>

void LoadEmbeddedFonts() {
  if (QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf")) < 0)
    qWarning("the embedded Liberation Sans font could not be loaded");
}
