// wexo-assetgen: renders the game's generated art and sound from assets-src/
// into the built assets folder. Run by the build; errors name the source line
// and make the build fail.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "tools/assetgen/generator.h"

using namespace wexo::tools::assetgen;

int main(int argc, char** argv) {
  GenerateOptions options;
  std::string stamp;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the word after an option and moves i onto it, so the loop's own ++i then lands on the
    // next option: at "--out build", i goes from "--out" to "build". An option with nothing after
    // it exits with 2, the same code as the other usage errors.
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "wexo-assetgen: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--source") options.sourceDir = next();
    else if (arg == "--out") options.outDir = next();
    else if (arg == "--font") options.emojiFont = next();
    else if (arg == "--stamp") stamp = next();
    else {
      std::fprintf(stderr,
                   "usage: wexo-assetgen --source <assets-src> --out <built assets> [--font <emoji font>] "
                   "[--stamp <file>]\n");
      return 2;
    }
  }
  if (options.sourceDir.empty() || options.outDir.empty()) {
    std::fprintf(stderr, "wexo-assetgen: --source and --out are required\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  GenerateReport report = GenerateAll(options);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const auto& e : report.errors) std::fprintf(stderr, "wexo-assetgen: error: %s\n", e.c_str());
  // Returning here skips both the pruning and the stamp, so a run with errors neither removes
  // stale outputs nor marks the build step as done. Status 1 means bad assets, 2 a bad command
  // line.
  if (!report.errors.empty()) {
    std::fprintf(stderr, "wexo-assetgen: %zu error(s)\n", report.errors.size());
    return 1;
  }
  PruneStaleOutputs(options, report);
  std::printf("wexo-assetgen: %d icons, %d pictures, %d sounds, %d music loops in %.2f s\n", report.icons,
              report.pictures, report.sounds, report.songs, seconds);
  // Comes last, so that a new stamp stands for a run without errors whose pruning has finished.
  if (!stamp.empty()) std::ofstream(stamp, std::ios::trunc) << "ok\n";
  return 0;
}
