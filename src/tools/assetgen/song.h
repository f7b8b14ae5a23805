#pragma once
// Music loops from a small tracker-like text (see assets-src/sounds/README.md):
// a tempo, instruments as voices, patterns of note rows, and the play order.
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/synth.h"

namespace wexo::tools::assetgen {

struct SongNote {
  std::string instrument;
  float freq = 0;  // 0: the instrument's own pitch (drums)
  int row = 0;     // start row within the whole song
  int rows = 1;    // held rows
};

struct Song {
  float tempo = 120.0f;  // beats per minute
  int rowsPerBeat = 4;
  float peak = 0.8f;
  std::map<std::string, Voice> instruments;
  std::vector<SongNote> notes;
  int totalRows = 0;
  float RowSeconds() const { return 60.0f / tempo / rowsPerBeat; }
  float LengthSeconds() const { return totalRows * RowSeconds(); }
};

struct SongParse {
  Song song;
  std::vector<std::string> errors;  // "<file>:<line>: <message>"
};

SongParse ParseSong(const std::string& text, const std::string& fileLabel);

// Renders exactly one loop; the tails of notes ringing past the end are mixed
// into the start, so the loop repeats without a seam.
std::vector<float> RenderSong(const Song& song);

}  // namespace wexo::tools::assetgen
