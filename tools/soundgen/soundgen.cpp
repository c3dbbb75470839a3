// vt-soundgen: synthesises the game's sound effects and its music as 16-bit
// mono WAV files.
//
// Usage: vt-soundgen <output-dir>
// Writes breakable.wav, equip-sword.wav, equip-orb.wav, sword-slash.wav,
// arrow-shoot.wav, win.wav, keys.wav, blue-portal-open.wav,
// blue-portal-shoot.wav, blocked.wav and game-music.wav into the directory
// (which must exist). Exits 0 when all eleven were written, 1 with a message
// otherwise.
//
// Everything is made from plain waveforms (square, triangle, sine, noise and
// a plucked string), shaped by envelopes, and scaled so that no sample clips.

#include <SFML/Audio/OutputSoundFile.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const double PI = 3.14159265358979323846;
const unsigned EFFECT_RATE = 44100;
const unsigned MUSIC_RATE = 22050;
const float PEAK = 0.89f;  // loudest sample, as a fraction of full scale

using Buffer = std::vector<float>;

// Deterministic noise, so that every build writes the same files.
class Noise {
 public:
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>((state_ >> 8) & 0xFFFF) / 32767.5f - 1.0f;
  }

 private:
  std::uint32_t state_ = 0x5eed1234u;
};

double noteFrequency(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Waveforms of a phase given in cycles.
double square(double phase, double duty) { return std::fmod(phase, 1.0) < duty ? 1.0 : -1.0; }

double triangle(double phase) {
  double p = std::fmod(phase, 1.0);
  return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

double sine(double phase) { return std::sin(2.0 * PI * phase); }

// Attack, hold and exponential or linear release, evaluated at t seconds of a
// note of the given length; zero outside the note.
double envelope(double t, double length, double attack, double release) {
  if (t < 0.0 || t >= length) return 0.0;
  double a = attack > 0.0 ? std::fmin(1.0, t / attack) : 1.0;
  double r = release > 0.0 ? std::fmin(1.0, (length - t) / release) : 1.0;
  return a * r;
}

void ensure(Buffer &b, std::size_t n) {
  if (b.size() < n) b.resize(n, 0.0f);
}

std::size_t samples(double seconds, unsigned rate) {
  return static_cast<std::size_t>(seconds * rate + 0.5);
}

// A tone whose frequency glides from f0 to f1 (exponentially), mixed into b.
enum Wave { SQUARE, PULSE, TRIANGLE, SINE };

void tone(Buffer &b, unsigned rate, double start, double length, double f0, double f1, Wave wave,
          double volume, double attack, double release, double decay = 0.0) {
  std::size_t first = samples(start, rate);
  std::size_t n = samples(length, rate);
  ensure(b, first + n);
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    double f = f0 * std::pow(f1 / f0, t / length);
    double v = 0.0;
    switch (wave) {
      case SQUARE: v = square(phase, 0.5); break;
      case PULSE: v = square(phase, 0.25); break;
      case TRIANGLE: v = triangle(phase); break;
      case SINE: v = sine(phase); break;
    }
    double env = envelope(t, length, attack, release);
    if (decay > 0.0) env *= std::exp(-t / decay);
    b[first + i] += static_cast<float>(v * env * volume);
    phase += f / rate;
  }
}

// Noise through a one-pole low-pass whose cutoff glides from c0 to c1 Hz.
void noise(Buffer &b, unsigned rate, double start, double length, double c0, double c1,
           double volume, double attack, double release, Noise &rng) {
  std::size_t first = samples(start, rate);
  std::size_t n = samples(length, rate);
  ensure(b, first + n);
  double y = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    double cutoff = c0 * std::pow(c1 / c0, t / length);
    double k = 1.0 - std::exp(-2.0 * PI * cutoff / rate);
    y += k * (rng.next() - y);
    b[first + i] += static_cast<float>(y * envelope(t, length, attack, release) * volume);
  }
}

// A plucked string: a ring of filtered noise, averaged on every pass, which
// decays into a tone of frequency f.
void pluck(Buffer &b, unsigned rate, double start, double length, double f, double volume,
           Noise &rng) {
  std::size_t first = samples(start, rate);
  std::size_t n = samples(length, rate);
  ensure(b, first + n);
  std::vector<double> ring(static_cast<std::size_t>(rate / f));
  double y = 0.0;
  for (double &v : ring) {
    y += 0.5 * (rng.next() - y);
    v = y;
  }
  std::size_t at = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / rate;
    std::size_t next = (at + 1) % ring.size();
    double out = ring[at];
    ring[at] = 0.5 * (ring[at] + ring[next]) * 0.995;
    at = next;
    b[first + i] += static_cast<float>(out * volume * envelope(t, length, 0.001, 0.05));
  }
}

// A bell: a few inharmonic partials with their own decays.
void bell(Buffer &b, unsigned rate, double start, double length, double f, double volume) {
  const double ratio[] = {1.0, 2.0, 2.76, 5.4};
  const double level[] = {1.0, 0.45, 0.3, 0.12};
  const double decay[] = {0.45, 0.3, 0.18, 0.08};
  for (int k = 0; k < 4; ++k)
    tone(b, rate, start, length, f * ratio[k], f * ratio[k], SINE, volume * level[k], 0.002,
         0.05, decay[k]);
}

// Scales the buffer so that its loudest sample is at PEAK.
void normalise(Buffer &b) {
  float peak = 0.0f;
  for (float v : b) peak = std::fmax(peak, std::fabs(v));
  if (peak <= 0.0f) return;
  float k = PEAK / peak;
  for (float &v : b) v *= k;
}

// ---------------------------------------------------------------- effects ---

Buffer keys() {  // a bright jingle: a quick rising arpeggio with a shimmer
  Buffer b;
  const int notes[] = {88, 92, 95, 100};  // E6 G#6 B6 E7
  for (int i = 0; i < 4; ++i) {
    double f = noteFrequency(notes[i]);
    tone(b, EFFECT_RATE, 0.055 * i, 0.32, f, f, PULSE, 0.22, 0.002, 0.06, 0.12);
    tone(b, EFFECT_RATE, 0.055 * i + 0.01, 0.3, f * 1.006, f * 1.006, SINE, 0.25, 0.002, 0.06,
         0.15);
  }
  return b;
}

Buffer equipOrb() {  // a glassy two-note chime
  Buffer b;
  bell(b, EFFECT_RATE, 0.0, 1.1, noteFrequency(84), 0.6);   // C6
  bell(b, EFFECT_RATE, 0.12, 1.1, noteFrequency(91), 0.6);  // G6
  bell(b, EFFECT_RATE, 0.24, 1.2, noteFrequency(96), 0.5);  // C7
  return b;
}

Buffer swordSlash() {  // a swish: noise whose brightness rises and falls
  Buffer b;
  Noise rng;
  noise(b, EFFECT_RATE, 0.0, 0.12, 400.0, 6000.0, 1.0, 0.04, 0.02, rng);
  noise(b, EFFECT_RATE, 0.1, 0.16, 6000.0, 500.0, 0.8, 0.01, 0.12, rng);
  return b;
}

Buffer arrowShoot() {  // a bow string's twang and a short whistle of air
  Buffer b;
  Noise rng;
  pluck(b, EFFECT_RATE, 0.0, 0.4, 196.0, 1.2, rng);
  tone(b, EFFECT_RATE, 0.0, 0.3, 330.0, 185.0, TRIANGLE, 0.35, 0.002, 0.12, 0.1);
  noise(b, EFFECT_RATE, 0.02, 0.18, 3000.0, 1200.0, 0.12, 0.02, 0.1, rng);
  return b;
}

Buffer blocked() {  // a short low double thud: "that does not go there"
  Buffer b;
  tone(b, EFFECT_RATE, 0.0, 0.07, 150.0, 110.0, SQUARE, 0.5, 0.002, 0.03);
  tone(b, EFFECT_RATE, 0.09, 0.09, 130.0, 90.0, SQUARE, 0.5, 0.002, 0.05);
  return b;
}

Buffer portalShoot() {  // a quick falling zap
  Buffer b;
  tone(b, EFFECT_RATE, 0.0, 0.16, 1400.0, 260.0, SQUARE, 0.5, 0.002, 0.05);
  tone(b, EFFECT_RATE, 0.0, 0.16, 1410.0, 265.0, SINE, 0.4, 0.002, 0.05);
  return b;
}

Buffer portalOpen() {  // a rising swirl with a wobble
  Buffer b;
  std::size_t n = samples(0.55, EFFECT_RATE);
  ensure(b, n);
  double phase = 0.0, phase2 = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = static_cast<double>(i) / EFFECT_RATE;
    double f = 120.0 * std::pow(5.0, t / 0.55) * (1.0 + 0.06 * std::sin(2.0 * PI * 14.0 * t));
    double env = envelope(t, 0.55, 0.05, 0.25);
    b[i] += static_cast<float>((0.6 * triangle(phase) + 0.3 * sine(phase2)) * env);
    phase += f / EFFECT_RATE;
    phase2 += 1.5 * f / EFFECT_RATE;
  }
  return b;
}

Buffer breakable() {  // grass torn: a few rustling crunches
  Buffer b;
  Noise rng;
  const double at[] = {0.0, 0.045, 0.1, 0.16};
  const double level[] = {1.0, 0.7, 0.8, 0.45};
  for (int i = 0; i < 4; ++i)
    noise(b, EFFECT_RATE, at[i], 0.09, 2500.0, 700.0, level[i], 0.003, 0.07, rng);
  tone(b, EFFECT_RATE, 0.0, 0.08, 220.0, 90.0, TRIANGLE, 0.35, 0.002, 0.05);
  return b;
}

Buffer equipSword() {  // a rising call and a ring of steel
  Buffer b;
  const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int i = 0; i < 4; ++i) {
    double f = noteFrequency(notes[i]);
    tone(b, EFFECT_RATE, 0.07 * i, i == 3 ? 0.45 : 0.09, f, f, PULSE, 0.3, 0.003, 0.04,
         i == 3 ? 0.2 : 0.0);
  }
  bell(b, EFFECT_RATE, 0.21, 0.6, noteFrequency(96), 0.25);
  return b;
}

Buffer win() {  // a fanfare: a triplet call, then the held tonic chord
  Buffer b;
  struct Note {
    double start, length;
    int midi;
  };
  const Note melody[] = {{0.0, 0.13, 72},  {0.14, 0.13, 72}, {0.28, 0.13, 72}, {0.42, 0.38, 77},
                         {0.82, 0.38, 81}, {1.22, 0.2, 79},  {1.44, 0.2, 81},  {1.66, 0.9, 84}};
  for (const Note &n : melody) {
    double f = noteFrequency(n.midi);
    tone(b, EFFECT_RATE, n.start, n.length, f, f, SQUARE, 0.22, 0.005, 0.05);
    tone(b, EFFECT_RATE, n.start, n.length, f * 0.5, f * 0.5, TRIANGLE, 0.3, 0.005, 0.05);
  }
  const int chord[] = {60, 64, 67};
  for (int midi : chord) {
    double f = noteFrequency(midi);
    tone(b, EFFECT_RATE, 1.66, 0.9, f, f, PULSE, 0.1, 0.01, 0.3);
  }
  return b;
}

// ------------------------------------------------------------------ music ---

// One voice of the tune: notes as (midi, eighths), midi 0 a rest.
struct Step {
  int midi;
  int eighths;
};

// Sixteen bars at 120 beats a minute, 32 seconds, in A minor:
// Am F C G Am F G E | F G Em Am Dm G C E, and back to the start.
const Step MELODY[] = {
    {76, 2}, {81, 2}, {84, 2}, {83, 1}, {81, 1},  // Am
    {84, 3}, {81, 1}, {77, 2}, {81, 2},           // F
    {79, 2}, {76, 2}, {72, 2}, {76, 1}, {79, 1},  // C
    {83, 3}, {81, 1}, {79, 2}, {74, 2},           // G
    {76, 2}, {81, 2}, {84, 2}, {88, 2},           // Am
    {86, 2}, {84, 2}, {81, 2}, {77, 2},           // F
    {79, 2}, {83, 2}, {86, 2}, {83, 1}, {79, 1},  // G
    {80, 4}, {83, 2}, {76, 2},                    // E
    {81, 1}, {84, 1}, {89, 2}, {88, 2}, {84, 2},  // F
    {86, 2}, {83, 2}, {79, 2}, {83, 2},           // G
    {88, 3}, {86, 1}, {83, 2}, {79, 2},           // Em
    {81, 4}, {0, 2},  {76, 1}, {79, 1},           // Am
    {77, 2}, {81, 2}, {86, 2}, {84, 1}, {81, 1},  // Dm
    {83, 2}, {86, 2}, {91, 2}, {89, 1}, {86, 1},  // G
    {88, 2}, {84, 2}, {79, 2}, {76, 2},           // C
    {80, 2}, {83, 2}, {88, 3}, {0, 1},            // E
};
const int BASS_ROOTS[16] = {45, 41, 48, 43, 45, 41, 43, 40, 41, 43, 40, 45, 38, 43, 48, 40};
const int CHORD_THIRD[16] = {3, 4, 4, 4, 3, 4, 4, 4, 4, 4, 3, 3, 3, 4, 4, 4};

Buffer gameMusic() {
  const unsigned rate = MUSIC_RATE;
  const double eighth = 0.25;  // 120 beats a minute
  const double total = 16 * 8 * eighth;
  Buffer b(samples(total, rate), 0.0f);
  Noise rng;

  // Melody: a quarter-duty pulse with a slight vibrato-free staccato.
  double t = 0.0;
  for (const Step &s : MELODY) {
    double len = s.eighths * eighth;
    if (s.midi > 0) {
      double f = noteFrequency(s.midi);
      tone(b, rate, t, len * 0.92, f, f, PULSE, 0.2, 0.004, 0.04);
    }
    t += len;
  }

  for (int bar = 0; bar < 16; ++bar) {
    double barStart = bar * 8 * eighth;
    int root = BASS_ROOTS[bar];
    // Bass: a triangle bouncing between the root and its octave.
    for (int e = 0; e < 8; ++e) {
      int midi = root + ((e % 2) ? 12 : 0);
      if (e == 6) midi = root + 7;
      double f = noteFrequency(midi);
      tone(b, rate, barStart + e * eighth, eighth * 0.85, f, f, TRIANGLE, 0.34, 0.003, 0.03);
    }
    // Harmony: a soft broken chord in sixteenths, an octave above the bass.
    const int chord[4] = {root + 12, root + 12 + CHORD_THIRD[bar], root + 19, root + 24};
    for (int s = 0; s < 16; ++s) {
      double f = noteFrequency(chord[s % 4] + 12);
      tone(b, rate, barStart + s * eighth * 0.5, eighth * 0.4, f, f, SQUARE, 0.04, 0.002, 0.03);
    }
    // Drums: a low thump on the beats, a tick of noise on the off-beats.
    for (int beat = 0; beat < 4; ++beat) {
      double at = barStart + beat * 2 * eighth;
      tone(b, rate, at, 0.12, 150.0, 45.0, SINE, beat % 2 == 0 ? 0.45 : 0.25, 0.001, 0.06);
      noise(b, rate, at + eighth, 0.05, 7000.0, 5000.0, 0.12, 0.001, 0.04, rng);
    }
  }
  b.resize(samples(total, rate));  // the loop is exactly sixteen bars long
  return b;
}

// ----------------------------------------------------------------- output ---

int writeWav(const std::string &path, const Buffer &buffer, unsigned rate) {
  std::vector<std::int16_t> pcm(buffer.size());
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    float v = std::fmax(-1.0f, std::fmin(1.0f, buffer[i]));
    pcm[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
  }
  sf::OutputSoundFile file;
  if (!file.openFromFile(path, rate, 1)) {
    std::fprintf(stderr, "vt-soundgen: cannot write '%s'\n", path.c_str());
    return -1;
  }
  file.write(pcm.data(), pcm.size());
  return 0;
}

struct Sound {
  const char *label;
  Buffer (*make)();
  unsigned rate;
};

const Sound SOUNDS[] = {
    {"breakable", breakable, EFFECT_RATE},
    {"equip-sword", equipSword, EFFECT_RATE},
    {"equip-orb", equipOrb, EFFECT_RATE},
    {"sword-slash", swordSlash, EFFECT_RATE},
    {"arrow-shoot", arrowShoot, EFFECT_RATE},
    {"win", win, EFFECT_RATE},
    {"keys", keys, EFFECT_RATE},
    {"blue-portal-open", portalOpen, EFFECT_RATE},
    {"blue-portal-shoot", portalShoot, EFFECT_RATE},
    {"blocked", blocked, EFFECT_RATE},
    {"game-music", gameMusic, MUSIC_RATE},
};

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vt-soundgen <output-dir>\n");
    return 1;
  }
  std::string dir = argv[1];
  for (const Sound &s : SOUNDS) {
    Buffer b = s.make();
    normalise(b);
    std::string path = dir + "/" + s.label + ".wav";
    if (writeWav(path, b, s.rate) != 0) return 1;
  }
  return 0;
}
