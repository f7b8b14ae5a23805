/*
 * Holds the synthesiser behind both sound effects and songs. SetVoiceParam fills a Voice from name
 * and value texts, with NoteFrequency turning note names into pitches, and RenderVoice adds that
 * voice to a buffer. For each sample it works out pitch, waveform, envelope and filters in that
 * order and then mixes the result in. Oscillator, noise and filter state are local to one call, so
 * voices do not affect each other and the same input gives the same samples.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>

namespace wexo::tools::assetgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

bool ParseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // The whole text must be a number, so "0.5x" fails, and so do "inf" and "nan". On failure out
  // keeps its value.
  if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

// Band-limiting correction at a waveform step; keeps squares and saws from
// sounding harsh without giving up their retro edge.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// Second-order filter that remembers its last two inputs and outputs, so each signal needs its own
// instance. Set changes only the coefficients, which lets a sweep retune it while it runs.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

  void Set(bool highpass, double cutoff, double q) {
    // Keeps the cutoff below half the sample rate, where the formulas stop working, and q away
    // from zero, which alpha divides by.
    cutoff = std::clamp(cutoff, 10.0, kSampleRate * 0.45);
    q = std::max(q, 0.1);
    double w = 2.0 * kPi * cutoff / kSampleRate;
    double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    if (highpass) {
      b0 = (1.0 + cw) / 2.0 / a0;
      b1 = -(1.0 + cw) / a0;
    } else {
      b0 = (1.0 - cw) / 2.0 / a0;
      b1 = (1.0 - cw) / a0;
    }
    b2 = b0;
    a1 = -2.0 * cw / a0;
    a2 = (1.0 - alpha) / a0;
  }
  double Run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older values must move first, or both would end up with the newest sample.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

}  // namespace

std::string SetVoiceParam(Voice& v, const std::string& name, const std::string& value) {
  if (name == "wave") {
    static const std::map<std::string, Wave> kWaves = {{"square", Wave::Square},
                                                       {"saw", Wave::Saw},
                                                       {"sine", Wave::Sine},
                                                       {"triangle", Wave::Triangle},
                                                       {"noise", Wave::Noise}};
    auto it = kWaves.find(value);
    if (it == kWaves.end()) return "unknown wave \"" + value + "\" (square, saw, sine, triangle, noise)";
    v.wave = it->second;
    return {};
  }
  if (name == "arpeggio") {
    // A new list replaces the old one instead of adding to it. An empty value leaves no steps.
    v.arpeggio.clear();
    std::stringstream ss(value);
    std::string part;
    while (std::getline(ss, part, ',')) {
      float semis = 0;
      if (!ParseFloat(part, semis)) return "arpeggio wants semitones like \"0,4,7\", got \"" + value + "\"";
      v.arpeggio.push_back(semis);
    }
    return {};
  }
  // Note names are tried before numbers. They start with a letter from A to G, so "440" falls
  // through to the table below while "A4" ends here.
  if (name == "freq" && NoteFrequency(value) > 0) {
    v.freq = NoteFrequency(value);
    return {};
  }
  if (name == "freqEnd" && NoteFrequency(value) > 0) {
    v.freqEnd = NoteFrequency(value);
    return {};
  }
  static const std::map<std::string, float Voice::*> kFloats = {
      {"freq", &Voice::freq},         {"freqEnd", &Voice::freqEnd},
      {"slideTime", &Voice::slideTime}, {"duty", &Voice::duty},
      {"dutyEnd", &Voice::dutyEnd},   {"vibrato", &Voice::vibrato},
      {"vibratoRate", &Voice::vibratoRate}, {"attack", &Voice::attack},
      {"decay", &Voice::decay},       {"sustain", &Voice::sustain},
      {"release", &Voice::release},   {"lowpass", &Voice::lowpass},
      {"lowpassEnd", &Voice::lowpassEnd}, {"highpass", &Voice::highpass},
      {"resonance", &Voice::resonance}, {"gain", &Voice::gain},
      {"delay", &Voice::delay},       {"gate", &Voice::gate},
      {"arpStep", &Voice::arpStep}};
  float number = 0;
  if (name == "seed") {
    if (!ParseFloat(value, number) || number < 0) return "seed wants a whole number, got \"" + value + "\"";
    v.seed = static_cast<uint32_t>(number);
    return {};
  }
  auto it = kFloats.find(name);
  if (it == kFloats.end()) return "unknown voice parameter \"" + name + "\"";
  if (!ParseFloat(value, number)) return name + " wants a number, got \"" + value + "\"";
  // These two use a negative value to say "not set": no duty sweep, and a gate chosen by the
  // caller.
  if (number < 0 && name != "dutyEnd" && name != "gate") return name + " must not be negative";
  v.*(it->second) = number;
  return {};
}

// Gives -1 for anything that is not a note, which callers use as a test. Accepted are a capital
// letter, an optional # or b, and one octave digit from 0 to 8.
float NoteFrequency(const std::string& note) {
  if (note.size() < 2) return -1;
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = note[0];
  if (letter < 'A' || letter > 'G') return -1;
  int semi = kSemis[letter - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    semi++;
    i++;
  } else if (note[i] == 'b') {
    semi--;
    i++;
  }
  if (i + 1 != note.size() || note[i] < '0' || note[i] > '8') return -1;
  int octave = note[i] - '0';
  // A4 gives 5 * 12 + 9 = 69, the reference at 440 Hz, and F#3 gives 48 + 6 = 54, about 185 Hz.
  // Cb4 has semi -1 and correctly lands on B3.
  int midi = (octave + 1) * 12 + semi;
  return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

// Adds to out and never resizes it, so the caller must size and zero the buffer first. What does
// not fit is cut off.
void RenderVoice(const Voice& v, float gateSeconds, std::vector<float>& out) {
  const double sr = kSampleRate;
  const long start = std::lround(v.delay * sr);
  if (start >= static_cast<long>(out.size())) return;
  const double gate = std::max(0.0f, gateSeconds);
  const double total = gate + v.release;
  const long count = std::min<long>(std::lround(total * sr), static_cast<long>(out.size()) - start);
  if (count <= 0) return;

  // Without a slide time the slide takes the whole gate. The lower limit of 1 ms avoids a division
  // by zero.
  const double slide = v.slideTime > 0 ? v.slideTime : std::max(gate, 1e-3);
  const bool slides = v.freqEnd > 0 && v.freq > 0;
  const bool lp = v.lowpass > 0, hp = v.highpass > 0;
  Biquad lowpass, highpass;
  if (hp) highpass.Set(true, v.highpass, v.resonance);
  // The noise depends on the seed alone, so each build makes the same sound. The added constant
  // gives seed 0 a usable start, as this generator would stay at zero forever.
  uint32_t rng = v.seed * 2654435761u + 12345u;
  auto nextNoise = [&rng] {
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    return (rng & 0xFFFFFF) / double(0x7FFFFF) - 1.0;
  };
  double noiseValue = nextNoise();
  double phase = 0;
  double releaseFrom = -1;  // envelope level where the release began

  for (long n = 0; n < count; ++n) {
    const double t = n / sr;
    // Pitch: exponential slide, arpeggio steps, vibrato.
    double f = v.freq;
    // Equal times give equal ratios: from 800 to 200 Hz in 0.2 s, the pitch is 400 Hz after 0.1 s.
    // After the slide it stays at freqEnd.
    if (slides) f = v.freq * std::pow(v.freqEnd / v.freq, std::min(t / slide, 1.0));
    if (!v.arpeggio.empty() && v.arpStep > 0) {
      // With steps of 0.05 s and the list 0,4,7, a time of 0.12 s picks entry 2, seven semitones
      // up. The list repeats for as long as the voice sounds.
      size_t step = static_cast<size_t>(t / v.arpStep) % v.arpeggio.size();
      f *= std::pow(2.0, v.arpeggio[step] / 12.0);
    }
    if (v.vibrato > 0) f *= std::pow(2.0, v.vibrato / 12.0 * std::sin(2.0 * kPi * v.vibratoRate * t));
    const double dt = std::min(f / sr, 0.5);

    double duty = v.duty;
    // Moves over the whole sounding time, release included, unlike the pitch slide.
    if (v.dutyEnd >= 0) duty += (v.dutyEnd - v.duty) * std::min(t / std::max(total, 1e-3), 1.0);
    duty = std::clamp(duty, 0.02, 0.98);

    double s = 0;
    switch (v.wave) {
      case Wave::Sine:
        s = std::sin(2.0 * kPi * phase);
        break;
      case Wave::Triangle:
        // Runs from -1 at phase 0 to 1 at 0.5 and back. It has no jumps, so it needs no
        // correction.
        s = 1.0 - 4.0 * std::abs(phase - 0.5);
        break;
      case Wave::Saw:
        s = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        break;
      case Wave::Square: {
        s = phase < duty ? 1.0 : -1.0;
        s += PolyBlep(phase, dt);
        // The square also falls at duty. Shifting the phase puts that edge at 0, where PolyBlep
        // expects a step, and the minus sign is there because it goes down.
        double shifted = phase - duty;
        if (shifted < 0) shifted += 1.0;
        s -= PolyBlep(shifted, dt);
        break;
      }
      case Wave::Noise:
        s = noiseValue;
        break;
    }
    phase += f / sr;
    if (phase >= 1.0) {
      phase -= std::floor(phase);
      // Noise holds one random value per cycle, so freq sets how coarse it sounds.
      if (v.wave == Wave::Noise) noiseValue = nextNoise();
    }

    // Envelope: linear attack, decay to sustain, hold, linear release.
    double env;
    if (t < gate) {
      // Being below attack means attack is above zero, so the division holds; the same goes for
      // decay in the next branch.
      if (t < v.attack) env = t / v.attack;
      else if (t < v.attack + v.decay) env = 1.0 - (1.0 - v.sustain) * (t - v.attack) / v.decay;
      else env = v.sustain;
    } else {
      if (releaseFrom < 0) {
        // Level reached at the moment the gate closed.
        if (gate < v.attack) releaseFrom = v.attack > 0 ? gate / v.attack : 1.0;
        else if (gate < v.attack + v.decay) releaseFrom = 1.0 - (1.0 - v.sustain) * (gate - v.attack) / v.decay;
        else releaseFrom = v.sustain;
      }
      env = v.release > 0 ? releaseFrom * (1.0 - (t - gate) / v.release) : 0.0;
    }
    s *= std::max(env, 0.0);

    if (lp) {
      // Retuned on every 32nd sample to save the costly maths. Sample 0 is included, so the filter
      // is set before its first use.
      if ((n & 31) == 0) {
        double cut = v.lowpass;
        if (v.lowpassEnd > 0) cut = v.lowpass * std::pow(v.lowpassEnd / v.lowpass, t / std::max(total, 1e-3));
        lowpass.Set(false, cut, v.resonance);
      }
      s = lowpass.Run(s);
    }
    if (hp) s = highpass.Run(s);
    out[start + n] += static_cast<float>(s * v.gain);
  }
}

}  // namespace wexo::tools::assetgen
