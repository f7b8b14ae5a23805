#pragma once
// Retro synthesis: one voice is an oscillator through an envelope, a pitch
// slide, vibrato, an arpeggio and a filter. Sound effects layer voices; music
// plays instrument voices at note pitches. Everything is deterministic: noise
// comes from a seeded generator, so a build renders the same bytes every time.
#include <cstdint>
#include <string>
#include <vector>

namespace wexo::tools::assetgen {

inline constexpr int kSampleRate = 44100;

enum class Wave { Square, Saw, Sine, Triangle, Noise };

struct Voice {
  Wave wave = Wave::Square;
  float freq = 440.0f;       // Hz
  float freqEnd = 0.0f;      // slide target in Hz; 0 = no slide
  float slideTime = 0.0f;    // seconds the slide takes; 0 = the whole gate
  float duty = 0.5f;         // square pulse width, 0..1
  float dutyEnd = -1.0f;     // <0 = keep duty
  float vibrato = 0.0f;      // depth in semitones
  float vibratoRate = 6.0f;  // Hz
  float attack = 0.005f;     // seconds
  float decay = 0.05f;       // seconds
  float sustain = 0.7f;      // level 0..1
  float release = 0.1f;      // seconds
  float lowpass = 0.0f;      // cutoff Hz; 0 = off
  float lowpassEnd = 0.0f;   // cutoff at the end of the voice; 0 = keep
  float highpass = 0.0f;     // cutoff Hz; 0 = off
  float resonance = 0.707f;  // filter Q
  float gain = 1.0f;
  float delay = 0.0f;        // start offset in seconds
  float gate = -1.0f;        // held time in seconds; <0 = until the sound's end minus release
  std::vector<float> arpeggio;  // semitone offsets cycled every arpStep
  float arpStep = 0.06f;
  uint32_t seed = 1;
};

// Sets one voice parameter by its documented name; the value comes as text
// ("square", "0.25", "0,4,7"). Returns an error message, empty on success.
std::string SetVoiceParam(Voice& voice, const std::string& name, const std::string& value);

// Adds the voice into `out` (which is not grown): it starts at voice.delay and
// is held for `gateSeconds`, then released.
void RenderVoice(const Voice& voice, float gateSeconds, std::vector<float>& out);

// Frequency of a note name such as "C4", "F#3", "Bb5" (A4 = 440 Hz); <0 when
// the text is no note.
float NoteFrequency(const std::string& note);

}  // namespace wexo::tools::assetgen
