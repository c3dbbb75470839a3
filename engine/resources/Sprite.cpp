/*
 * Stores a sprite's frames and, beside each one, the answer that drawing it gives while nothing is
 * shown. The two vectors must keep the same length and order, because draw() checks its index
 * against the answers and then uses it on the frames. The answers depend on the transparent
 * character, so setTransparency() works them out again for frames already stored.
 */
#include "vantor/resources/Sprite.h"

#include <utility>

#include "vantor/core/LogManager.h"

namespace vt {

Sprite::Sprite(int max_frames)
    : m_width(0),
      m_height(0),
      m_max_frame_count(max_frames),
      m_color(WHITE),
      m_slowdown(1),
      m_transparency(0),
      m_label("[Undefined]") {
  // A negative count is storage that cannot be had, like memory running out.
  if (max_frames < 0) {
    LogManager::getInstance().writeLog("Sprite::Sprite(): Error! Unable to allocate %d frames.", max_frames);
    m_max_frame_count = 0;
  }
}

void Sprite::setWidth(int width) { m_width = width; }
int Sprite::getWidth() const { return m_width; }
void Sprite::setHeight(int height) { m_height = height; }
int Sprite::getHeight() const { return m_height; }
void Sprite::setColor(Color color) { m_color = color; }
Color Sprite::getColor() const { return m_color; }
void Sprite::setSlowdown(int slowdown) { m_slowdown = slowdown; }
void Sprite::setTransparency(char transparency) {
  m_transparency = transparency;
  for (std::size_t i = 0; i < m_frames.size(); i++) m_unseen_answers[i] = unseenAnswer(m_frames[i]);
}

// With '.' as the transparent character, a frame of ".." answers 0 and one of ".x" answers -1.
signed char Sprite::unseenAnswer(const Frame &frame) const { return frame.hasDrawnCell(m_transparency) ? -1 : 0; }
void Sprite::setLabel(std::string label) { m_label = std::move(label); }
const std::string &Sprite::getLabel() const { return m_label; }
int Sprite::getMaxFrameCount() const { return m_max_frame_count; }

int Sprite::insertFrame(Frame frame) {
  if (getFrameCount() >= m_max_frame_count) return -1;
  // Must precede the move below, which takes the characters out of frame.
  m_unseen_answers.push_back(unseenAnswer(frame));
  m_frames.push_back(std::move(frame));
  return 0;
}

const Frame &Sprite::getFrame(int index) const {
  // Static, so that the reference returned for a bad index outlives the call.
  static const Frame empty;
  if (index < 0 || index >= getFrameCount()) return empty;
  return m_frames[static_cast<std::size_t>(index)];
}

}  // namespace vt
