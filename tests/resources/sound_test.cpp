#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <SFML/Audio.hpp>
#include <SFML/System.hpp>

#include "ResourceManager.h"
#include "audioDevice.h"
#include "platform.h"
#include "test_support.h"

namespace {

const unsigned int RATE = 44100;

// A mono 440 Hz tone of the given length, written as a WAV file.
std::string makeTone(const std::string &dir, const std::string &name, int milliseconds, double amplitude) {
  std::vector<sf::Int16> samples(RATE * static_cast<unsigned int>(milliseconds) / 1000);
  for (std::size_t i = 0; i < samples.size(); i++)
    samples[i] = static_cast<sf::Int16>(amplitude * 32767 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / RATE));
  sf::SoundBuffer buffer;
  buffer.loadFromSamples(samples.data(), samples.size(), 1, RATE);
  std::string path = dir + "/" + name;
  buffer.saveToFile(path);
  return path;
}

// Waits until the status is reached or about two seconds have passed.
template <typename Playable>
vt::SoundStatus waitFor(const Playable &playable, vt::SoundStatus status) {
  for (int i = 0; i < 200 && playable.getStatus() != status; i++) sf::sleep(sf::milliseconds(10));
  return playable.getStatus();
}

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dir = vt_test::makeTempDir();
    vt::ResourceManager::getInstance().startUp();
  }
  void TearDown() override { vt::ResourceManager::getInstance().shutDown(); }
  std::string m_dir;
};

TEST_F(SoundTest, SoundsPlayOnceOrRepeatUntilStopped) {
  vt::ResourceManager &resources = vt::ResourceManager::getInstance();
  std::string tone = makeTone(m_dir, "tone.wav", 60, 0.5);
  vt_test::LogCapture capture;
  ASSERT_EQ(resources.loadSound(tone, "beep"), 0);
  vt::Sound *beep = resources.getSound("beep");
  ASSERT_NE(beep, nullptr);
  EXPECT_EQ(beep->getLabel(), "beep");

  beep->play(false);
  EXPECT_EQ(beep->getStatus(), vt::PLAYING);
  EXPECT_EQ(waitFor(*beep, vt::STOPPED), vt::STOPPED);

  beep->play(true);
  sf::sleep(sf::milliseconds(300));  // five times the tone's length
  EXPECT_EQ(beep->getStatus(), vt::PLAYING);
  beep->stop();
  EXPECT_EQ(beep->getStatus(), vt::STOPPED);
  EXPECT_EQ(capture.messages(), std::vector<std::string>{});
}

TEST_F(SoundTest, MusicStreamsFromItsFile) {
  vt::ResourceManager &resources = vt::ResourceManager::getInstance();
  std::string tune = makeTone(m_dir, "tune.wav", 500, 0.3);
  ASSERT_EQ(resources.loadMusic(tune, "tune"), 0);
  vt::Music *music = resources.getMusic("tune");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->getLabel(), "tune");
  music->play(true);
  EXPECT_EQ(music->getStatus(), vt::PLAYING);
  music->stop();
  EXPECT_EQ(music->getStatus(), vt::STOPPED);

  // Shut-down stops what plays; the entries stay loaded and playable.
  vt::Sound *unused = nullptr;
  ASSERT_EQ(resources.loadSound(tune, "also"), 0);
  unused = resources.getSound("also");
  music->play(true);
  unused->play(true);
  resources.shutDown();
  EXPECT_EQ(music->getStatus(), vt::STOPPED);
  EXPECT_EQ(unused->getStatus(), vt::STOPPED);
  vt_test::LogCapture quiet;
  EXPECT_EQ(resources.getMusic("tune"), music);
  EXPECT_EQ(resources.getSound("also"), unused);
}

TEST_F(SoundTest, RefusedLoadsSayWhyAndTakeNoEntry) {
  vt::ResourceManager &resources = vt::ResourceManager::getInstance();
  std::string tone = makeTone(m_dir, "tone.wav", 20, 0.5);
  std::string missing = m_dir + "/missing.wav";
  vt_test::LogCapture capture;
  EXPECT_EQ(resources.loadSound(missing, "gone"), -1);
  EXPECT_EQ(resources.loadMusic(missing, "gone"), -1);
  // The label is checked before the file is touched, for both: a sound
  // without a label could never be asked for.
  EXPECT_EQ(resources.loadSound(missing, ""), -1);
  EXPECT_EQ(resources.loadMusic(missing, ""), -1);
  EXPECT_EQ(resources.loadSound(tone, ""), -1);
  EXPECT_EQ(resources.getSound(""), nullptr);
  EXPECT_EQ(resources.getSound("gone"), nullptr);
  EXPECT_EQ(resources.getMusic("gone"), nullptr);
  resources.shutDown();
  EXPECT_EQ(resources.loadSound(tone, "late"), -1);
  EXPECT_EQ(resources.loadMusic(tone, "late"), -1);
  EXPECT_EQ(capture.messages(), (std::vector<std::string>{
                                    // The audio library's own report comes into the log, once.
                                    "SFML: Failed to open sound file \"" + missing + "\" (couldn't open stream)",
                                    "ResourceManager::loadSound(): Error! Cannot load sound from file '" + missing + "'.",
                                    "ResourceManager::loadmusic(): Error! Cannot load music from file '" + missing + "'.",
                                    "ResourceManager::loadSound(): Error! Must provide label for sound.",
                                    "ResourceManager::loadMusic(): Error! Must provide label for music.",
                                    "ResourceManager::loadSound(): Error! Must provide label for sound.",
                                    "ResourceManager::getSound(): Warning! Sound '' not found.",
                                    "ResourceManager::getSound(): Warning! Sound 'gone' not found.",
                                    "ResourceManager::getMusic(): Warning! Music 'gone' not found.",
                                    "ResourceManager not started!",
                                    "ResourceManager not started!",
                                }));
}

TEST_F(SoundTest, EntriesFillFromTheFrontUpToTheirLimits) {
  vt::ResourceManager &resources = vt::ResourceManager::getInstance();
  std::string tone = makeTone(m_dir, "tone.wav", 20, 0.5);
  std::string missing = m_dir + "/missing.wav";
  {
    vt_test::LogCapture quiet;
    for (int i = 0; i < vt::MAX_SOUNDS; i++) {
      if (i == 50) {
        ASSERT_EQ(resources.loadSound(missing, "failed"), -1);
      }
      // Two share one label.
      std::string label = i == 0 ? "first" : i <= 2 ? "twin" : "s" + std::to_string(i);
      ASSERT_EQ(resources.loadSound(tone, label), 0) << i;
    }
    for (int i = 0; i < vt::MAX_MUSICS; i++) {
      if (i == 20) {
        ASSERT_EQ(resources.loadMusic(missing, "failed"), -1);
      }
      ASSERT_EQ(resources.loadMusic(tone, i < 2 ? "twin" : "m" + std::to_string(i)), 0) << i;
    }
    EXPECT_EQ(resources.getSound("twin"), resources.getSound("first") + 1);
    EXPECT_NE(resources.getMusic("twin"), nullptr);
    EXPECT_EQ(resources.getMusic("m2"), resources.getMusic("twin") + 2);
  }
  vt_test::LogCapture capture;
  EXPECT_EQ(resources.loadSound(tone, "extra"), -1);
  EXPECT_EQ(resources.loadMusic(tone, "extra"), -1);
  EXPECT_EQ(capture.messages(), (std::vector<std::string>{
                                    "ResourceManager::loadSound(): Error! Unable to add more sounds (max is 100).",
                                    "ResourceManager::loadMusic(): Error! Unable to add more musics (max is 50).",
                                }));
}

// The peak of the 16-bit or float samples a WAV file holds after its header.
double peakOfWave(const std::string &text) {
  std::size_t fmt = text.find("fmt ");
  std::size_t data = text.find("data");
  if (fmt == std::string::npos || data == std::string::npos) return -1;
  std::uint16_t format, bits;
  std::memcpy(&format, text.data() + fmt + 8, 2);
  std::memcpy(&bits, text.data() + fmt + 22, 2);
  // The extensible header names the sample format in its sub-format.
  if (format == 0xFFFE) std::memcpy(&format, text.data() + fmt + 32, 2);
  double peak = 0;
  for (std::size_t at = data + 8; at + bits / 8 <= text.size(); at += bits / 8) {
    double value = 0;
    if (bits == 16) {
      std::int16_t sample;
      std::memcpy(&sample, text.data() + at, 2);
      value = sample / 32768.0;
    } else if (bits == 32 && format == 3) {
      float sample;
      std::memcpy(&sample, text.data() + at, 4);
      value = sample;
    } else {
      return -1;
    }
    peak = std::max(peak, std::fabs(value));
  }
  return peak;
}

// OpenAL's wave driver writes everything mixed into a file: proof that the
// samples reached the output, not just that the calls returned.
TEST(SoundCaptureTest, PlayedSamplesReachTheOutput) {
  std::string dir = vt_test::makeTempDir();
  std::string captured = dir + "/captured.wav";
  vt_test::writeFile(dir + "/alsoft.conf", "[wave]\nfile=" + captured + "\n");
  // Before anything opens the audio device.
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("ALSOFT_CONF", (dir + "/alsoft.conf").c_str(), 1);

  vt::ResourceManager &resources = vt::ResourceManager::getInstance();
  resources.startUp();
  std::string tone = makeTone(dir, "tone.wav", 200, 0.5);
  ASSERT_EQ(resources.loadSound(tone, "beep"), 0);
  // The audio system's writer starts on a thread of its own: on a busy
  // machine its file may take a while to appear.
  for (int i = 0; i < 200 && peakOfWave(vt_test::readFile(captured)) < 0; i++) sf::sleep(sf::milliseconds(10));
  sf::sleep(sf::milliseconds(100));
  double before = peakOfWave(vt_test::readFile(captured));
  resources.getSound("beep")->play(false);
  waitFor(*resources.getSound("beep"), vt::STOPPED);
  sf::sleep(sf::milliseconds(100));
  double after = peakOfWave(vt_test::readFile(captured));
  resources.shutDown();

  ASSERT_GE(before, 0) << "no capture file";
  EXPECT_LT(before, 0.01);
  EXPECT_GT(after, 0.2);
}

}  // namespace

namespace {

// Without an audio device: one log line at start-up, loading checks the files
// as before, playing does nothing, and nothing reaches the terminal. OpenAL is
// given a driver that does not exist, so no machine has a device for it; the
// answer is kept for the process, so this needs a process of its own (CTest
// runs every test in one).
TEST(SoundWithoutDevice, LoadsQuietlyAndPlaysNothing) {
  setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  std::string dir = vt_test::makeTempDir();
  // Written without the audio system: a buffer would ask it for a device.
  std::string tone = dir + "/tone.wav";
  {
    std::vector<sf::Int16> samples(4410, 1000);
    sf::OutputSoundFile file;
    ASSERT_TRUE(file.openFromFile(tone, RATE, 1));
    file.write(samples.data(), samples.size());
  }
  vt_test::LogCapture log;
  vt::ResourceManager &resources = vt::ResourceManager::getInstance();
  bool device = false;
  std::string terminal = vt::platform::captureStandardError([&] {
    ASSERT_EQ(resources.startUp(), 0);
    device = vt::audioDeviceAvailable();
    if (device) return;
    EXPECT_EQ(resources.loadSound(tone, "beep"), 0);
    EXPECT_EQ(resources.loadSound(dir + "/missing.wav", "gone"), -1);
    EXPECT_EQ(resources.loadMusic(tone, "tune"), 0);
    EXPECT_EQ(resources.loadMusic(dir + "/missing.wav", "gone"), -1);
    for (int frame = 0; frame < 100; frame++) {
      resources.getSound("beep")->play(frame % 2 == 0);
      resources.getMusic("tune")->play(true);
      resources.getSound("beep")->stop();
    }
    EXPECT_EQ(resources.getSound("beep")->getStatus(), vt::STOPPED);
    EXPECT_EQ(resources.getMusic("tune")->getStatus(), vt::STOPPED);
    resources.shutDown();
  });
  if (device) {
    resources.shutDown();
    GTEST_SKIP() << "an audio device was opened earlier in this process";
  }
  EXPECT_EQ(terminal, "");
  std::vector<std::string> lines = log.messages();
  EXPECT_EQ(std::count(lines.begin(), lines.end(),
                       "ResourceManager::startUp(): Warning! No audio device can be opened: sound and music are off."),
            1)
      << log.text();
  // Only the two missing files are reported (each with the library's reason).
  int errors = 0;
  for (const std::string &line : lines)
    if (line.find("Error") != std::string::npos || line.find("SFML") != std::string::npos) errors++;
  EXPECT_EQ(errors, 3) << log.text();
}

}  // namespace
