#pragma once
// Sound-effect recipes: a JSON file of named sounds, each a few layered voices
// (see assets-src/sounds/README.md for the format).
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/synth.h"

namespace wexo::tools::assetgen {

struct SoundRecipe {
  std::string name;
  float length = 0.5f;  // seconds; the WAV has exactly this many samples
  float peak = 0.85f;   // the rendered sound is normalised to this peak
  float echoTime = 0.0f, echoFeedback = 0.0f, echoMix = 0.0f;
  bool loop = false;    // a loop keeps its last samples: no fade against a click
  std::vector<Voice> layers;
};

struct RecipeFile {
  std::vector<SoundRecipe> sounds;   // concrete sounds, in file order
  std::vector<std::string> errors;   // "<file>: <sound>: <message>"
};

// Parses the JSON text of one recipe file; `fileLabel` prefixes the errors.
RecipeFile ParseRecipes(const std::string& jsonText, const std::string& fileLabel);

// Renders to length × 44100 samples, normalised to `peak`. Silence is an
// error (a recipe that renders nothing is a mistake), reported in `error`.
std::vector<float> RenderSound(const SoundRecipe& recipe, std::string& error);

// Normalises to `peak`, softens the last few milliseconds against a click.
void FinishSamples(std::vector<float>& samples, float peak, bool fadeEnd);

}  // namespace wexo::tools::assetgen
