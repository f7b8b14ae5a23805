/*
 * Turns the text of a tracker-like song into notes, and those notes into the samples of one loop.
 * ParseSong first reads all lines into settings, instruments, kit letters and patterns, then walks
 * the play order and lays the patterns end to end as notes with absolute row numbers. RenderSong
 * gives each note its own copy of the instrument's voice and mixes it into a shared buffer. Errors
 * are collected rather than thrown, and a song should be rendered only if there are none, because
 * RenderSong looks instruments up with at(), which throws on an unknown name.
 */
#include "tools/assetgen/song.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tools/assetgen/sound_recipe.h"

namespace wexo::tools::assetgen {
namespace {

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::stringstream ss(line);
  std::string w;
  while (ss >> w) words.push_back(w);
  return words;
}

struct PatternLine {
  std::string instrument;  // or "kit"
  std::vector<std::string> cells;
  int lineNo = 0;
};

struct Pattern {
  std::vector<PatternLine> lines;
  int rows = -1;
};

}  // namespace

SongParse ParseSong(const std::string& text, const std::string& fileLabel) {
  SongParse result;
  Song& song = result.song;
  std::map<std::string, std::string> kit;  // cell letter -> instrument
  std::map<std::string, Pattern> patterns;
  std::vector<std::string> order;
  std::string current;  // pattern being read
  std::stringstream in(text);
  std::string line;
  int lineNo = 0;
  int playLine = 0;
  // Reads lineNo at the time of the call, so the second pass sets lineNo back to the line it wants
  // to blame. Zero leaves the number out, for errors that belong to the whole song.
  auto fail = [&](const std::string& m) {
    result.errors.push_back(fileLabel + (lineNo > 0 ? ":" + std::to_string(lineNo) : std::string()) + ": " + m);
  };

  while (std::getline(in, line)) {
    ++lineNo;
    // A comment starts with '#' at the start of a word, so sharps (F#4) stay notes.
    for (size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
        line.erase(i);
        break;
      }
    }
    auto w = Words(line);
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    if (cmd == "tempo" || cmd == "rows" || cmd == "peak") {
      float v = 0;
      if (w.size() != 2 || std::sscanf(w[1].c_str(), "%f", &v) != 1 || !(v > 0)) {
        fail(cmd + " wants one positive number");
        continue;
      }
      // Out-of-range values are pulled to the nearest limit without an error. Rows lose their
      // fraction first: 3.7 gives 3, and 0.5 gives 0, which the clamp lifts to 1 so that
      // RowSeconds does not divide by zero.
      if (cmd == "tempo") song.tempo = std::clamp(v, 20.0f, 400.0f);
      else if (cmd == "rows") song.rowsPerBeat = std::clamp(static_cast<int>(v), 1, 16);
      else song.peak = std::min(v, 1.0f);
    } else if (cmd == "instrument") {
      if (w.size() < 2) {
        fail("instrument wants a name");
        continue;
      }
      Voice voice;
      for (size_t i = 2; i < w.size(); ++i) {
        auto eq = w[i].find('=');
        if (eq == std::string::npos) {
          fail("\"" + w[i] + "\" is not name=value");
          continue;
        }
        std::string e = SetVoiceParam(voice, w[i].substr(0, eq), w[i].substr(eq + 1));
        if (!e.empty()) fail(e);
      }
      // Stored even when a parameter was bad, so one typo does not also report an unknown
      // instrument for the lines that play it. A second definition replaces the first completely.
      song.instruments[w[1]] = voice;
    } else if (cmd == "kit" && w.size() > 1 && w[1].find('=') != std::string::npos) {
      // "kit k=kick s=snare" defines the drum letters; inside a pattern,
      // "kit k . s ." is the drum line.
      for (size_t i = 1; i < w.size(); ++i) {
        auto eq = w[i].find('=');
        if (eq == std::string::npos || eq == 0) {
          fail("kit entries are letter=instrument, got \"" + w[i] + "\"");
          break;
        }
        // The instrument name is not checked here but in the second pass, so a kit may come before
        // the instruments it names.
        kit[w[i].substr(0, eq)] = w[i].substr(eq + 1);
      }
    } else if (cmd == "pattern") {
      if (w.size() != 2) {
        fail("pattern wants one name");
        continue;
      }
      current = w[1];
      // Starts the pattern empty, also when the name was used before. It stays current until the
      // next pattern line; a tempo or play line in between does not close it.
      patterns[current] = Pattern{};
    } else if (cmd == "play") {
      playLine = lineNo;
      order.insert(order.end(), w.begin() + 1, w.end());
    } else {
      if (current.empty()) {
        fail("unknown line \"" + cmd + "\" outside a pattern");
        continue;
      }
      // Keeps its line number, since notes are checked only when the pattern is played. Bars ("|")
      // are just for the eye and take no row.
      PatternLine pl{cmd, {}, lineNo};
      for (size_t i = 1; i < w.size(); ++i)
        if (w[i] != "|") pl.cells.push_back(w[i]);
      Pattern& p = patterns[current];
      // The first line sets the row count and the later ones must match it, so that all lines of a
      // pattern end together. -1 means no line has been read yet.
      if (p.rows >= 0 && static_cast<int>(pl.cells.size()) != p.rows) {
        fail("has " + std::to_string(pl.cells.size()) + " rows, pattern " + current + " has " + std::to_string(p.rows));
        continue;
      }
      p.rows = static_cast<int>(pl.cells.size());
      p.lines.push_back(pl);
    }
  }

  if (order.empty()) {
    lineNo = 0;
    fail("no play line");
  }
  // Row at which the next pattern starts. With two patterns of 16 rows, the notes of the second
  // begin at row 16. A pattern played twice is expanded twice, so its errors appear twice as well.
  int base = 0;
  for (const auto& name : order) {
    auto it = patterns.find(name);
    if (it == patterns.end()) {
      lineNo = playLine;
      fail("play names unknown pattern " + name);
      continue;
    }
    for (const PatternLine& pl : it->second.lines) {
      lineNo = pl.lineNo;
      const bool isKit = pl.instrument == "kit";
      if (!isKit && !song.instruments.count(pl.instrument)) {
        fail("unknown instrument " + pl.instrument);
        continue;
      }
      for (int r = 0; r < static_cast<int>(pl.cells.size()); ++r) {
        const std::string& cell = pl.cells[r];
        // Neither cell starts a note. A '.' was already counted by the note before it, and '-'
        // ends that note: "C4 . . - E4" gives C4 three rows from row 0 and E4 one row from row 4.
        if (cell == "." || cell == "-") continue;
        SongNote note;
        note.row = base + r;
        // The note lasts until the next cell that is not a hold ('.').
        int end = r + 1;
        while (end < static_cast<int>(pl.cells.size()) && pl.cells[end] == ".") ++end;
        // The search stops at the end of the pattern, so a hold does not reach into the next one.
        note.rows = end - r;
        if (isKit) {
          auto k = kit.find(cell);
          if (k == kit.end() || !song.instruments.count(k->second)) {
            fail("kit has no instrument for \"" + cell + "\"");
            continue;
          }
          // freq stays 0, which tells RenderSong to keep the drum's own pitch.
          note.instrument = k->second;
        } else {
          note.instrument = pl.instrument;
          note.freq = NoteFrequency(cell);
          if (note.freq <= 0) {
            fail("\"" + cell + "\" is no note (C4, F#3, Bb5, '.' holds, '-' rests)");
            continue;
          }
        }
        song.notes.push_back(note);
      }
    }
    // A pattern without lines still has rows at -1 and must not move the start backwards.
    base += std::max(it->second.rows, 0);
  }
  song.totalRows = base;
  // Skipped when there are other errors, as those may be the reason that no note is left.
  if (result.errors.empty() && song.notes.empty()) {
    lineNo = 0;
    fail("plays no notes");
  }
  return result;
}

std::vector<float> RenderSong(const Song& song) {
  const float row = song.RowSeconds();
  const size_t loop = static_cast<size_t>(std::lround(song.LengthSeconds() * kSampleRate));
  if (loop == 0) return {};
  float longestRelease = 0;
  for (const auto& [name, v] : song.instruments) longestRelease = std::max(longestRelease, v.release + v.delay);
  // The extra space holds the tails of the last notes, since RenderVoice drops what lies past the
  // buffer's end.
  std::vector<float> buffer(loop + static_cast<size_t>((longestRelease + 4 * row) * kSampleRate) + 1, 0.0f);
  for (const SongNote& n : song.notes) {
    Voice v = song.instruments.at(n.instrument);
    if (n.freq > 0) {
      // Slides keep their ratio when an instrument is played at a pitch.
      if (v.freqEnd > 0 && v.freq > 0) v.freqEnd = n.freq * (v.freqEnd / v.freq);
      v.freq = n.freq;
    }
    v.delay += n.row * row;
    // Without a gate of its own a note sounds for 92% of its rows, which leaves a small gap before
    // the next. Four rows of 0.125 s give 0.46 s. A set gate may shorten the note but not stretch
    // it.
    float gate = v.gate >= 0 ? std::min(v.gate, n.rows * row) : n.rows * row * 0.92f;
    RenderVoice(v, gate, buffer);
  }
  std::vector<float> out(buffer.begin(), buffer.begin() + static_cast<long>(loop));
  // The modulo lets a tail longer than the loop wrap around more than once.
  for (size_t i = loop; i < buffer.size(); ++i) out[(i - loop) % loop] += buffer[i];
  // No fade at the end, because it would be heard as a dip on each repeat.
  FinishSamples(out, song.peak, false);
  return out;
}

}  // namespace wexo::tools::assetgen
