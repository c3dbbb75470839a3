#pragma once
/// \file
/// The reader of the engine's sprite file format (used by the resource manager only).

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "vantor/resources/Frame.h"
#include "vantor/resources/Sprite.h"

namespace vt {

/// Reads one sprite file: a HEADER section (frames, width, height and the
/// optional color, transparency and slowdown), a BODY of frames, each its rows
/// and an "end" line, and a FOOTER with the version. The reader counts the lines
/// it has consumed, so that its error messages name the line concerned.
class SpriteReader {
 public:
  /// A reader of file from its current position.
  explicit SpriteReader(std::istream &file);

  /// The sprite the file describes, labelled label; null, with the reason
  /// logged, when the file is not a whole sprite.
  std::unique_ptr<Sprite> read(const std::string &label);

 private:
  // What the HEADER section says.
  struct Header {
    int frames;
    int width;
    int height;
    std::string color_name;
    char transparency;
    int slowdown;
  };

  bool readHeader(Header &header);
  std::unique_ptr<Sprite> readBody(const Header &header);
  bool readFooter();

  // The next line without its line feed (and one carriage return before it);
  // empty, with an error logged, when the file ends before a line feed.
  std::string getLine();
  // The lines between "<tag>" and "</tag>"; empty on error.
  std::vector<std::string> readData(const std::string &tag);
  // The value of every line starting with key (the last one wins); -1 when absent.
  int matchLineInt(std::vector<std::string> &lines, const char *key);
  // The same for text values; empty when absent.
  std::string matchLineStr(std::vector<std::string> &lines, const char *key);
  // The next frame of the body, or the empty frame on error.
  Frame parseFrame(std::vector<std::string> &lines, int width, int height);
  // Removes every line of lines that starts with key and hands each one's
  // value to take, in file order.
  template <typename Take>
  void takeKeyLines(std::vector<std::string> &lines, const char *key, Take take);

  std::istream &m_file;
  int m_line_number;
};

}  // namespace vt
