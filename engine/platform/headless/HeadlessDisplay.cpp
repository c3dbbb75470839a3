/*
 * Stands in for a display by opening successfully and then discarding all output, so callers run
 * unchanged without a screen.
 */
#include "HeadlessDisplay.h"

#include "vantor/core/LogManager.h"

namespace vt {

const char *HeadlessDisplay::getName() const { return "headless"; }

// Leaves the settings untouched, so the configured pixel size stays in force.
int HeadlessDisplay::open(DisplaySettings &) {
  LogManager::getInstance().writeLog(1, "DisplayManager::startUp(): not doing graphics since in headless mode.");
  return 0;
}

void HeadlessDisplay::close() {}
bool HeadlessDisplay::isDrawing() const { return false; }
int HeadlessDisplay::drawCharacter(float, float, char, Rgba) { return -1; }
void HeadlessDisplay::drawShape(const ShapeFigure &) {}
void HeadlessDisplay::present() {}
InputBackend *HeadlessDisplay::input() { return nullptr; }

}  // namespace vt
