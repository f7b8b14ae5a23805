/*
 * Reads named sound effects from JSON and renders them to finished samples. ParseRecipes builds
 * each sound from the defaults or from a copy of an earlier sound, applies its own keys on top and
 * keeps it only if all checks pass, so one bad sound does not stop the others. Voice parameters go
 * through SetVoiceParam as text, just as in songs. RenderSound mixes the layers, closes the seam
 * of a loop, adds the echo and ends with FinishSamples, which sets the level. That order matters,
 * because echo and layers both change the peak.
 */
#include "tools/assetgen/sound_recipe.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

namespace wexo::tools::assetgen {
namespace {

using Json = nlohmann::ordered_json;

// Brings a JSON value into the text form SetVoiceParam reads: [0,4,7] becomes "0,4,7". A null,
// boolean or object becomes something like "<boolean>", which no parameter accepts, so it shows up
// in the error message.
std::string AsParamText(const Json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_number()) {
    // Keep integers as integers so seeds read back exactly.
    if (value.is_number_integer()) return std::to_string(value.get<long long>());
    char buf[64];
    // Nine significant digits are enough to get the same float back.
    std::snprintf(buf, sizeof buf, "%.9g", value.get<double>());
    return buf;
  }
  if (value.is_array()) {
    std::string text;
    for (const auto& item : value) {
      if (!text.empty()) text += ",";
      text += AsParamText(item);
    }
    return text;
  }
  return "<" + std::string(value.type_name()) + ">";
}

bool ReadNumber(const Json& obj, const char* key, float& out, std::string& err) {
  // A missing key counts as success and leaves out alone, so the inherited or default value
  // survives.
  if (!obj.contains(key)) return true;
  const Json& v = obj[key];
  if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0) {
    err = std::string(key) + " wants a non-negative number";
    return false;
  }
  out = v.get<float>();
  return true;
}

}  // namespace

RecipeFile ParseRecipes(const std::string& jsonText, const std::string& fileLabel) {
  RecipeFile file;
  // The arguments turn exceptions off and allow comments in the JSON. Broken text then comes back
  // as a discarded value.
  Json root = Json::parse(jsonText, nullptr, false, true);
  if (root.is_discarded() || !root.is_object()) {
    file.errors.push_back(fileLabel + ": not a JSON object");
    return file;
  }
  if (!root.contains("sounds") || !root["sounds"].is_object()) {
    file.errors.push_back(fileLabel + ": needs an object \"sounds\"");
    return file;
  }
  static const std::set<std::string> kSoundKeys = {"extends", "abstract", "loop", "length", "peak", "echo", "layers", "_about"};
  std::map<std::string, SoundRecipe> done;  // every sound so far, abstract ones too
  for (const auto& [name, def] : root["sounds"].items()) {
    auto fail = [&](const std::string& message) { file.errors.push_back(fileLabel + ": " + name + ": " + message); };
    if (!def.is_object()) {
      fail("a sound is a JSON object");
      continue;
    }
    SoundRecipe recipe;
    if (def.contains("extends")) {
      // Only earlier sounds can be extended, so there are no cycles to chase.
      auto base = def["extends"].is_string() ? done.find(def["extends"].get<std::string>()) : done.end();
      if (base == done.end()) {
        fail("extends an unknown or later sound");
        continue;
      }
      // Copies everything, layers included. Sounds that failed are not in done, so extending one
      // is reported too.
      recipe = base->second;
    }
    // Set after the copy, which brought the base sound's name along.
    recipe.name = name;
    std::string err;
    bool ok = true;
    for (const auto& [key, value] : def.items()) {
      if (!kSoundKeys.count(key)) {
        fail("unknown key \"" + key + "\"");
        ok = false;
      }
    }
    // Stops at the first problem, so err holds one message. Unknown keys have been reported by now
    // and leave err empty.
    ok = ok && ReadNumber(def, "length", recipe.length, err) && ReadNumber(def, "peak", recipe.peak, err);
    if (ok && def.contains("echo")) {
      const Json& echo = def["echo"];
      ok = echo.is_object() && ReadNumber(echo, "time", recipe.echoTime, err) &&
           ReadNumber(echo, "feedback", recipe.echoFeedback, err) && ReadNumber(echo, "mix", recipe.echoMix, err);
      // At 1 or more the repeats would not die away but stay as loud or grow.
      if (ok && recipe.echoFeedback >= 1.0f) {
        err = "echo feedback must stay below 1";
        ok = false;
      }
      // ReadNumber fills err when it fails, so an empty one means that echo was no object.
      if (!ok && err.empty()) err = "echo wants {\"time\", \"feedback\", \"mix\"}";
    }
    if (ok && def.contains("layers")) {
      if (!def["layers"].is_array()) {
        err = "layers is a list of voices";
        ok = false;
      }
      for (size_t i = 0; ok && i < def["layers"].size(); ++i) {
        const Json& layer = def["layers"][i];
        if (!layer.is_object()) {
          err = "layer " + std::to_string(i) + " is not an object";
          ok = false;
          break;
        }
        Voice voice;
        for (const auto& [key, value] : layer.items()) {
          std::string e = SetVoiceParam(voice, key, AsParamText(value));
          if (!e.empty()) {
            err = "layer " + std::to_string(i) + ": " + e;
            ok = false;
            break;
          }
        }
        recipe.layers.push_back(voice);  // appended after the inherited layers
      }
    }
    // Tested on the merged recipe, so inherited values are covered as well.
    if (ok && !(recipe.length > 0.0f && recipe.length <= 60.0f)) {
      err = "length must be between 0 and 60 seconds";
      ok = false;
    }
    if (ok && !(recipe.peak > 0.0f && recipe.peak <= 1.0f)) {
      err = "peak must be above 0 and at most 1";
      ok = false;
    }
    if (!ok) {
      if (!err.empty()) fail(err);
      continue;
    }
    // Without the key an inherited loop setting stays. With it, a value other than true switches
    // looping off.
    if (def.contains("loop")) recipe.loop = def["loop"].is_boolean() && def["loop"].get<bool>();
    // Kept out of the recipe and so not inherited: a sound that extends an abstract one is
    // concrete unless it says otherwise.
    bool isAbstract = def.contains("abstract") && def["abstract"].is_boolean() && def["abstract"].get<bool>();
    done[name] = recipe;
    if (!isAbstract) {
      if (recipe.layers.empty()) fail("has no layers");
      else file.sounds.push_back(recipe);
    }
  }
  return file;
}

// Scales up as well as down: a largest sample of 2.0 and a peak of 0.8 give a factor of 0.4. A
// silent buffer is left alone, which avoids dividing by zero.
void FinishSamples(std::vector<float>& samples, float peak, bool fadeEnd) {
  float maxAbs = 0;
  for (float s : samples) maxAbs = std::max(maxAbs, std::abs(s));
  if (maxAbs > 0) {
    const float scale = peak / maxAbs;
    for (float& s : samples) s *= scale;
  }
  if (fadeEnd) {
    // About 5 ms, 220 samples at 44100 Hz, or the whole buffer if it is shorter. The factor is 0
    // on the last sample and rises going backwards.
    const size_t fade = std::min<size_t>(samples.size(), kSampleRate / 200);
    for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / fade;
  }
}

std::vector<float> RenderSound(const SoundRecipe& recipe, std::string& error) {
  const size_t length = static_cast<size_t>(std::lround(recipe.length * kSampleRate));
  // A loop is cut from the middle of a longer render, after the filters have settled, and its
  // start is cross-faded with what follows its end, so the seam does not click.
  const size_t warm = recipe.loop ? kSampleRate / 20 : 0;
  // At most a quarter of the loop, so a very short one keeps most of its own sound. A one-second
  // loop renders 2205 + 44100 + 2205 samples.
  const size_t fade = recipe.loop ? std::min<size_t>(kSampleRate / 20, length / 4) : 0;
  std::vector<float> out(warm + length + fade, 0.0f);
  const float rendered = static_cast<float>(out.size()) / kSampleRate;
  for (const Voice& v : recipe.layers) {
    // A layer without a gate is held so that its release ends with the buffer: 0.5 s with a delay
    // of 0.1 and a release of 0.2 gives a gate of 0.2 s.
    float gate = v.gate >= 0 ? v.gate : std::max(0.0f, rendered - v.delay - v.release);
    RenderVoice(v, gate, out);
  }
  if (recipe.loop) {
    std::vector<float> loop(out.begin() + static_cast<long>(warm), out.begin() + static_cast<long>(warm + length));
    for (size_t i = 0; i < fade; ++i) {
      float t = static_cast<float>(i) / fade;
      // At i = 0 this is purely the sample that followed the loop's last one, so the jump back
      // continues the wave. The weight then moves to the loop's own start.
      loop[i] = loop[i] * t + out[warm + length + i] * (1.0f - t);
    }
    out = std::move(loop);
  }
  if (recipe.echoTime > 0 && recipe.echoMix > 0) {
    const size_t d = static_cast<size_t>(recipe.echoTime * kSampleRate);
    if (d > 0 && d < out.size()) {
      std::vector<float> wet(out.size(), 0.0f);
      // Reading back from wet makes the echo repeat. With feedback 0.5, a click of 1 returns as 1,
      // 0.5 and 0.25 after one, two and three delays, before the mix. Repeats past the end are
      // dropped.
      for (size_t i = d; i < out.size(); ++i) wet[i] = out[i - d] + wet[i - d] * recipe.echoFeedback;
      for (size_t i = 0; i < out.size(); ++i) out[i] += wet[i] * recipe.echoMix;
    }
  }
  float maxAbs = 0;
  for (float s : out) maxAbs = std::max(maxAbs, std::abs(s));
  // Has to come before the scaling, which would blow a barely audible remainder up to full level.
  if (maxAbs < 1e-4f) {
    error = "renders silence";
    return {};
  }
  FinishSamples(out, recipe.peak, !recipe.loop);
  return out;
}

}  // namespace wexo::tools::assetgen
