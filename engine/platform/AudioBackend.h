#pragma once
/// \file
/// The platform's side of sound: a device, and voices that play files.

#include <memory>
#include <string>

namespace vt {

/// Whether a sound or music is playing.
enum SoundStatus : int {
  STOPPED = 0,  ///< not playing (also: nothing loaded, or no audio device)
  PAUSED = 1,   ///< paused where it was
  PLAYING = 2,  ///< playing
};

/// One loaded sound or opened music, ready to play.
class AudioVoice {
 public:
  virtual ~AudioVoice();
  /// Plays from the start, over and over when `loop`.
  virtual void play(bool loop) = 0;
  /// Stops playing.
  virtual void stop() = 0;
  /// Whether it is playing now.
  virtual SoundStatus getStatus() const = 0;
};

/// The platform's audio: one per program, for the whole run.
class AudioBackend {
 public:
  virtual ~AudioBackend();
  /// True when sound can be heard: without a device, files are still checked
  /// when loaded, but nothing is played. Asked once and kept for the run.
  virtual bool deviceAvailable() = 0;
  /// 0 when the file is a sound the platform can decode, -1 otherwise.
  virtual int checkFile(const std::string &filename) = 0;
  /// A sound decoded into memory, or null when the file cannot be loaded.
  virtual std::unique_ptr<AudioVoice> loadSound(const std::string &filename) = 0;
  /// Music streamed from its file while it plays, or null when it cannot be opened.
  virtual std::unique_ptr<AudioVoice> openMusic(const std::string &filename) = 0;
};

/// The build's audio backend, made on first use and kept until the program ends.
AudioBackend &audioBackend();

}  // namespace vt
