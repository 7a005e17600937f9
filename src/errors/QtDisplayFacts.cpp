/*
 * Supplies Qt's platform name and one "Display" line per screen as the report's display facts,
 * through a source function registered with SetDisplayFactsSource.
 */
#include "errors/QtDisplayFacts.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdio>

#include "errors/SystemFacts.h"

namespace vorn {

namespace {

TDisplayFacts FromQt() {
  TDisplayFacts facts;
  // Before a QGuiApplication exists, the facts stay empty.
  if (!QGuiApplication::instance()) return facts;
  facts.platform = QGuiApplication::platformName().toStdString();
  for (const QScreen* screen : QGuiApplication::screens()) {
    char line[96];
    std::snprintf(line, sizeof line, "Display  : %dx%d pixels, %d bpp", screen->size().width(),
                  screen->size().height(), screen->depth());
    facts.screens.emplace_back(line);
  }
  return facts;
}

}  // namespace

void UseQtDisplayFacts() { SetDisplayFactsSource(&FromQt); }

}  // namespace vorn
