#pragma once
/// \file
/// Sprite, the frames loaded from one sprite file.

#include <string>
#include <vector>

#include "vantor/base/Vector.h"
#include "vantor/core/Color.h"
#include "vantor/display/unseen.h"
#include "vantor/resources/Frame.h"

namespace vt {

/// The frames of one sprite file, all of one size and colour, with an optional
/// transparent character, a slowdown and the label it is found by.
class Sprite {
 public:
  /// Room for max_frames frames; none when max_frames is negative.
  explicit Sprite(int max_frames);

  /// Sets the width of every frame, in cells.
  void setWidth(int width);
  /// The width of every frame, in cells.
  int getWidth() const;
  /// Sets the height of every frame, in cells.
  void setHeight(int height);
  /// The height of every frame, in cells.
  int getHeight() const;
  /// Sets the colour the frames are drawn in.
  void setColor(Color color);
  /// The colour the frames are drawn in.
  Color getColor() const;
  /// Sets how many draws each frame stays on screen (1 or less: a new frame every draw).
  void setSlowdown(int slowdown);
  /// How many draws each frame stays on screen.
  int getSlowdown() const { return m_slowdown; }
  /// Sets the character whose cells are not drawn (0: every cell is drawn).
  void setTransparency(char transparency);
  /// The character whose cells are not drawn, or 0.
  char getTransparency() const { return m_transparency; }
  /// Sets the label the sprite is found by.
  void setLabel(std::string label);
  /// The label the sprite is found by.
  const std::string &getLabel() const;

  /// The number of frames stored.
  int getFrameCount() const { return static_cast<int>(m_frames.size()); }
  /// The number of frames the sprite has room for.
  int getMaxFrameCount() const;
  /// 0 when stored, -1 when the sprite is full.
  int insertFrame(Frame frame);
  /// The frame, or the empty frame when index is out of range.
  const Frame &getFrame(int index) const;
  /// Draws frame index (nothing when out of range) in the sprite's colour.
  int draw(int index, Vector position, char transparent) const {
    if (index < 0 || static_cast<std::size_t>(index) >= m_unseen_answers.size()) return 0;
    const Frame &frame = m_frames[static_cast<std::size_t>(index)];
    // With no picture shown the display refuses the first cell drawn: the
    // answer is known without drawing, and for the sprite's own transparent
    // character it is kept (a headless run asks it for every object in view,
    // every step).
    if (drawingUnseen()) {
      if (transparent == m_transparency) return m_unseen_answers[static_cast<std::size_t>(index)];
      return frame.hasDrawnCell(transparent) ? -1 : 0;
    }
    return frame.draw(position, m_color, transparent);
  }

 private:
  Sprite(const Sprite &) = delete;
  Sprite &operator=(const Sprite &) = delete;
  signed char unseenAnswer(const Frame &frame) const;

  int m_width;
  int m_height;
  int m_max_frame_count;
  Color m_color;
  int m_slowdown;
  char m_transparency;
  std::vector<Frame> m_frames;
  // What drawing each frame answers when nothing drawn is seen, for the
  // sprite's transparent character: -1 when it has a cell to draw, else 0.
  std::vector<signed char> m_unseen_answers;
  std::string m_label;
};

}  // namespace vt
