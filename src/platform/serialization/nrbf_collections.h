#pragma once
// The system class library's List`1 and Dictionary`2 (and user enums) as
// object-graph values, laid out the way its runtime serializes them, and read
// back from any graph that a formatter of that library family wrote.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/serialization/nrbf_value.h"
#include "platform/serialization/result.h"

namespace wexo::platform::nrbf {

inline constexpr const char* kMscorlib =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
inline constexpr const char* kDefaultLibrary =
    "GameLibrary, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

struct CollectionSettings {
  std::string library = kDefaultLibrary;  // the game's own code library
  std::string mscorlib = kMscorlib;
  // Empty: the desktop runtimes' GenericEqualityComparer`1[[System.String, mscorlib]].
  // Mobile runtime profiles write "System.Collections.Generic.InternalStringComparer".
  std::string stringComparer;
  // Generic comparer of enum keys; "[[Enum, library]]" is appended.
  std::string enumComparer = "System.Collections.Generic.EnumEqualityComparer`1";
};

// An element type as collections name it.
struct ElementType {
  MemberType member;       // declared type of a value of it (a member, a key, an item)
  std::string qualified;   // "System.String, mscorlib, ..." as a generic argument
  std::string name;        // "System.String", "CraftItemCombo"
  bool isEnum = false;
};

// Number of hash buckets the runtime's Dictionary has after `count` fresh adds.
int32_t DictionaryHashSize(size_t count);
// Capacity of a List after `count` adds: 0, then 4, 8, 16, ...
size_t ListCapacity(size_t count);

// Builds collection values. One instance per stream: it hands out one
// comparer object per key type and one empty array per element type, as the
// runtime does, so the writer puts each in the stream once.
class CollectionBuilder {
 public:
  explicit CollectionBuilder(CollectionSettings settings = {});

  const CollectionSettings& settings() const { return settings_; }

  ElementType String() const;
  ElementType Int32() const;
  ElementType Single() const;
  ElementType Boolean() const;
  ElementType Enum(const std::string& typeName) const;    // user enum, e.g. "PlayerData+AudioCategory"
  ElementType Class(const std::string& typeName) const;   // user class, e.g. "CraftItemCombo"

  std::string ListTypeName(const ElementType& t) const;
  std::string DictionaryTypeName(const ElementType& k, const ElementType& v) const;

  Value List(const ElementType& t, std::vector<Value> items);
  Value Dictionary(const ElementType& k, const ElementType& v, std::vector<std::pair<Value, Value>> entries);
  // An inline enum value: a value-type record with the one member "value__".
  Value EnumValue(const std::string& typeName, int32_t value) const;
  Value StringArray(std::vector<Value> items) const;
  Value ByteArray(std::vector<uint8_t> bytes) const;

 private:
  std::string Generic(const std::string& outer, const std::vector<const ElementType*>& args) const;
  std::string ComparerName(const ElementType& key) const;

  CollectionSettings settings_;
  std::map<std::string, std::shared_ptr<ClassObject>> comparers_;
  std::map<std::string, std::shared_ptr<ArrayObject>> emptyArrays_;
};

// Items of a List`1 (its first `_size` slots), or an error.
Result<std::vector<Value>> ReadList(const Value& list);
// Entries of a Dictionary`2 from its KeyValuePairs (none when absent).
Result<std::vector<std::pair<Value, Value>>> ReadDictionary(const Value& dict);
// The number of an enum value (an inline record with "value__", or a bare integer).
std::optional<int32_t> ReadEnum(const Value& v);
// The items of a string[] (or any array of strings and nulls).
Result<std::vector<Value>> ReadArrayItems(const Value& array);

// "System.String, mscorlib, Version=..." -> "System.String"; strips assembly
// qualification so names from any library version compare equal.
std::string SimpleTypeName(const std::string& qualified);

}  // namespace wexo::platform::nrbf
