// Feeds arbitrary input to the item package decoder, the pasted text's way in: the text layers (Base64,
// gzip, UTF-16LE) and the JSON reader with all its checks. The first byte picks the layer to start at (even:
// the text, odd: the JSON). Whatever is accepted must write back to JSON that reads again to the same
// JSON, and that JSON must come back through the text layers unchanged.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "itemcreator/package_json.h"
#include "itemcreator/package_text.h"
#include "platform/services/log.h"

using namespace wexo::itemcreator;

namespace {

[[noreturn]] void Stop(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static bool quiet = (wexo::platform::SetLogQuiet(true), true);
  (void)quiet;
  const PackageLimits limits;
  std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string json;
  if (data[0] & 1) {
    json = std::string(input);
  } else {
    auto decoded = Decompress(input, limits);
    if (!decoded) {
      if (decoded.error().empty()) Stop("refused without a reason", "");
      return 0;
    }
    json = std::move(decoded).value();
  }
  auto forms = PackageFormsFromJson(json, limits);
  if (!forms) {
    if (forms.error().empty()) Stop("refused without a reason", "");
    return 0;
  }
  std::string written = PackageFormsToJson(*forms);
  auto again = PackageFormsFromJson(written, limits);
  if (!again) Stop("accepted, but its own JSON is refused", again.error());
  if (PackageFormsToJson(*again) != written) Stop("the JSON changes when read again", written);
  auto text = Compress(written);
  auto back = Decompress(text, limits);
  if (!back || *back != written) Stop("the text layers do not give the JSON back", written);
  return 0;
}
