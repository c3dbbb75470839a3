#pragma once

#include <string>

#include "Color.h"
#include "Frame.h"
#include "Vector.h"

namespace vt {

/// The frames of one sprite file, all of one size and colour, with an optional
/// transparent character, a slowdown and the label it is found by.
class Sprite {
 public:
  /// Room for max_frames frames; none when the storage cannot be had.
  explicit Sprite(int max_frames);
  ~Sprite();

  void setWidth(int width);
  int getWidth() const;
  void setHeight(int height);
  int getHeight() const;
  void setColor(Color color);
  Color getColor() const;
  void setSlowdown(int slowdown);
  int getSlowdown() const;
  void setTransparency(char transparency);
  char getTransparency() const;
  void setLabel(std::string label);
  std::string getLabel() const;

  int getFrameCount() const;
  int getMaxFrameCount() const;
  /// 0 when stored, -1 when the sprite is full.
  int insertFrame(Frame frame);
  /// A copy of the frame, or the empty frame when index is out of range.
  Frame getFrame(int index) const;
  /// Draws frame index (nothing when out of range) in the sprite's colour.
  int draw(int index, Vector position, char transparent) const;

 private:
  Sprite(const Sprite &) = delete;
  Sprite &operator=(const Sprite &) = delete;

  int m_width;
  int m_height;
  int m_max_frame_count;
  int m_frame_count;
  Color m_color;
  int m_slowdown;
  char m_transparency;
  Frame *m_frames;
  std::string m_label;
};

}  // namespace vt
