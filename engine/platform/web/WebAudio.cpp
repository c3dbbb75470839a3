#include "WebAudio.h"

#include <emscripten.h>

namespace vt {

// The page's side: Module.vtAudio holds the audio context and one entry per
// loaded file (its decoded buffer once ready, and the source now playing).
EM_JS(int, vt_audio_available, (), {
  if (typeof document === 'undefined') return 0;
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  if (!Module.vtAudio) {
    try {
      Module.vtAudio = {context : new Context(), entries : []};
      // Stops what an entry plays; `playing` says whether it counts as playing on.
      Module.vtAudioHalt = function(entry, playing) {
        entry.playing = playing;
        if (!entry.source) return;
        var source = entry.source;
        entry.source = null;
        try {
          source.stop();
        } catch (error) {
        }
      };
    } catch (error) {
      return 0;
    }
  }
  return 1;
});

// 0 when the file starts like a sound file a browser decodes (RIFF wave,
// Ogg, FLAC), -1 otherwise or when it cannot be read.
EM_JS(int, vt_audio_check, (const char *path), {
  try {
    var bytes = FS.readFile(UTF8ToString(path));
    if (bytes.length < 12) return -1;
    var tag = String.fromCharCode(bytes[0], bytes[1], bytes[2], bytes[3]);
    return tag === 'RIFF' || tag === 'OggS' || tag === 'fLaC' ? 0 : -1;
  } catch (error) {
    return -1;
  }
});

// Starts decoding the file; the entry's number, or -1.
EM_JS(int, vt_audio_load, (const char *path), {
  var audio = Module.vtAudio;
  var bytes;
  try {
    bytes = FS.readFile(UTF8ToString(path));
  } catch (error) {
    return -1;
  }
  var entry = {buffer : null, source : null, playing : false, loop : false, failed : false};
  var id = audio.entries.length;
  audio.entries.push(entry);
  var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
  audio.context.decodeAudioData(copy, function(buffer) {
    entry.buffer = buffer;
    if (entry.playing) Module.vtAudioStart(entry);
  }, function() {
    entry.failed = true;
    entry.playing = false;
  });
  Module.vtAudioStart = Module.vtAudioStart || function(entry) {
    var source = audio.context.createBufferSource();
    source.buffer = entry.buffer;
    source.loop = entry.loop;
    source.connect(audio.context.destination);
    source.onended = function() {
      if (entry.source === source) {
        entry.source = null;
        entry.playing = false;
      }
    };
    entry.source = source;
    source.start(0);
  };
  return id;
});

EM_JS(void, vt_audio_stop, (int id), { Module.vtAudioHalt(Module.vtAudio.entries[id], false); });

EM_JS(void, vt_audio_play, (int id, int loop), {
  var entry = Module.vtAudio.entries[id];
  if (entry.failed) return;
  Module.vtAudioHalt(entry, true);
  entry.loop = !!loop;
  // Not decoded yet: it starts when it is.
  if (entry.buffer) Module.vtAudioStart(entry);
});

EM_JS(int, vt_audio_playing, (int id), { return Module.vtAudio.entries[id].playing ? 1 : 0; });

namespace {

class WebVoice : public AudioVoice {
 public:
  explicit WebVoice(int id) : m_id(id) {}
  ~WebVoice() override { vt_audio_stop(m_id); }
  void play(bool loop) override { vt_audio_play(m_id, loop ? 1 : 0); }
  void stop() override { vt_audio_stop(m_id); }
  SoundStatus getStatus() const override { return vt_audio_playing(m_id) ? PLAYING : STOPPED; }

 private:
  int m_id;
};

std::unique_ptr<AudioVoice> load(const std::string &filename) {
  if (vt_audio_check(filename.c_str()) != 0) return nullptr;
  int id = vt_audio_load(filename.c_str());
  if (id < 0) return nullptr;
  return std::make_unique<WebVoice>(id);
}

}  // namespace

bool WebAudio::deviceAvailable() {
  static const bool available = vt_audio_available() != 0;
  return available;
}

int WebAudio::checkFile(const std::string &filename) { return vt_audio_check(filename.c_str()); }

std::unique_ptr<AudioVoice> WebAudio::loadSound(const std::string &filename) { return load(filename); }

// The browser decodes music whole, as it does sounds.
std::unique_ptr<AudioVoice> WebAudio::openMusic(const std::string &filename) { return load(filename); }

}  // namespace vt
