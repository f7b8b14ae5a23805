// Feeds arbitrary bytes to the MS-NRBF reader and the collection readers, and
// checks that whatever the reader accepts, the writer can write and the
// reader reads again.
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <span>
#include <string>

#include "platform/serialization/nrbf_collections.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_writer.h"

using namespace wexo::platform::nrbf;

namespace {

// The results are thrown away: the collection readers only have to get through whatever values the
// input produced. Only the members of a class root are tried, not those of nested objects.
void Touch(const Value& v) {
  if (!v.IsClass()) return;
  for (const auto& m : v.object->members) {
    (void)ReadList(m.value);
    (void)ReadDictionary(m.value);
    (void)ReadEnum(m.value);
    (void)ReadArrayItems(m.value);
  }
}

// Limits are recognised by the wording of the message. If the reader or writer words one
// differently, the fuzzer takes it for a real failure and aborts.
bool IsLimit(const std::string& error) {
  return error.find("too many") != std::string::npos || error.find("too deeply") != std::string::npos ||
         error.find("limit") != std::string::npos || error.find("would pass") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReaderLimits limits;
  limits.maxSlots = 1 << 18;
  limits.maxStringBytes = 1 << 20;
  auto v = Read(std::span(data, size), limits);
  if (!v) {
    // A refusal must say why; an empty message counts as a failure.
    if (v.error().empty()) std::abort();
    return 0;
  }
  Touch(*v);
  auto bytes = Write(*v, size_t{8} << 20);
  if (!bytes) {
    // A root that is neither class nor array may be refused for any reason. For the others, only a
    // limit or a "root must be" message is accepted.
    if (!IsLimit(bytes.error()) && v->IsClass() == false && v->IsArray() == false) return 0;
    if (!IsLimit(bytes.error()) && bytes.error().find("root must be") == std::string::npos) {
      std::fprintf(stderr, "read but cannot write: %s\n", bytes.error().c_str());
      std::abort();
    }
    return 0;
  }
  auto again = Read(*bytes, limits);
  // Reading back under the same limits may still hit one, which is no failure.
  if (!again && !IsLimit(again.error())) {
    std::fprintf(stderr, "written stream does not read back: %s\n", again.error().c_str());
    std::abort();
  }
  return 0;
}
