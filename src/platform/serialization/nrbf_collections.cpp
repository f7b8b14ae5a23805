/*
 * Turns plain vectors into the object graphs that a runtime's generic lists, dictionaries and
 * enums serialize to, and turns such graphs back into vectors. CollectionBuilder composes type
 * names from its settings and attaches them to the objects it builds, while the size helpers
 * supply the capacity and hash size of a freshly filled collection. Comparers and empty arrays are
 * kept in two maps between calls, so values for one stream have to come from one builder. The Read
 * functions need no builder: they find members by name, check their kinds and report a mismatch to
 * the caller.
 */
#include "platform/serialization/nrbf_collections.h"

#include <array>

namespace wexo::platform::nrbf {
namespace {

// GetPrime takes the first entry that is large enough, so the values must stay in ascending order.
constexpr std::array<int32_t, 72> kPrimes = {
    3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761,
    919, 1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143,
    14591, 17519, 21023, 25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363,
    156437, 187751, 225307, 270371, 324449, 389357, 467237, 560689, 672827, 807403, 968897,
    1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471,
    7199369};

bool IsPrime(int64_t n) {
  if (n % 2 == 0) return n == 2;
  for (int64_t d = 3; d * d <= n; d += 2)
    if (n % d == 0) return false;
  return true;
}

int64_t GetPrime(int64_t min) {
  for (int32_t p : kPrimes)
    if (p >= min) return p;
  // min | 1 makes an even start odd, so the steps of 2 skip even numbers. Primes one above a
  // multiple of 101 are passed over too, to match the sizes the runtime picks.
  for (int64_t i = min | 1; i < 0x7FFFFFFF; i += 2)
    if (IsPrime(i) && (i - 1) % 101 != 0) return i;
  return min;
}

const Member* FindMember(const ClassObject& c, std::string_view name) { return c.Find(name); }

}  // namespace

// Replays the growth step by step, since a prime near count would often differ: start at 3, then
// take the first prime at or above twice the size until count fits. 20 entries go through 3, 7, 17
// and 37, so the result is 37; 3 entries stay at 3.
int32_t DictionaryHashSize(size_t count) {
  if (count == 0) return 0;
  int64_t size = 3;
  while (static_cast<int64_t>(count) > size) {
    int64_t grown = 2 * size;
    size = grown > 0x7FEFFFFD ? 0x7FEFFFFD : GetPrime(grown);
    // Doubling the cap lands on the cap again, so without this exit a larger count would loop
    // forever.
    if (size == 0x7FEFFFFD) break;
  }
  return static_cast<int32_t>(size);
}

// Doubling stops at an exact fit: 8 items give 8, 9 give 16.
size_t ListCapacity(size_t count) {
  if (count == 0) return 0;
  size_t cap = 4;
  while (cap < count) cap *= 2;
  return cap;
}

// Generic arguments have commas of their own inside brackets, and the depth count keeps those:
// "A`1[[B, x]], y" gives "A`1[[B, x]]". A name with no outer comma comes back whole.
std::string SimpleTypeName(const std::string& qualified) {
  // Only the outer name: cut at the first comma that is not inside brackets.
  int depth = 0;
  for (size_t i = 0; i < qualified.size(); ++i) {
    char c = qualified[i];
    if (c == '[') ++depth;
    if (c == ']') --depth;
    if (c == ',' && depth == 0) return qualified.substr(0, i);
  }
  return qualified;
}

// The default comparer name contains the mscorlib setting, so it is put together after the move
// and from settings_, not from the moved-from parameter.
CollectionBuilder::CollectionBuilder(CollectionSettings settings) : settings_(std::move(settings)) {
  if (settings_.stringComparer.empty())
    settings_.stringComparer =
        "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " + settings_.mscorlib + "]]";
}

ElementType CollectionBuilder::String() const {
  return {MemberType::String(), "System.String, " + settings_.mscorlib, "System.String", false};
}
ElementType CollectionBuilder::Int32() const {
  return {MemberType::Of(PrimitiveType::Int32), "System.Int32, " + settings_.mscorlib, "System.Int32", false};
}
ElementType CollectionBuilder::Single() const {
  return {MemberType::Of(PrimitiveType::Single), "System.Single, " + settings_.mscorlib, "System.Single", false};
}
ElementType CollectionBuilder::Boolean() const {
  return {MemberType::Of(PrimitiveType::Boolean), "System.Boolean, " + settings_.mscorlib, "System.Boolean", false};
}
ElementType CollectionBuilder::Enum(const std::string& typeName) const {
  return {MemberType::Class(typeName, settings_.library), typeName + ", " + settings_.library, typeName, true};
}
ElementType CollectionBuilder::Class(const std::string& typeName) const {
  return {MemberType::Class(typeName, settings_.library), typeName + ", " + settings_.library, typeName, false};
}

// Each argument has its own bracket pair, because qualified names contain commas: two arguments
// give "outer[[K, lib],[V, lib]]".
std::string CollectionBuilder::Generic(const std::string& outer, const std::vector<const ElementType*>& args) const {
  std::string name = outer + "[";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) name += ",";
    name += "[" + args[i]->qualified + "]";
  }
  return name + "]";
}

std::string CollectionBuilder::ListTypeName(const ElementType& t) const {
  return Generic("System.Collections.Generic.List`1", {&t});
}
std::string CollectionBuilder::DictionaryTypeName(const ElementType& k, const ElementType& v) const {
  return Generic("System.Collections.Generic.Dictionary`2", {&k, &v});
}

// A string comparer's name is used as configured, while enum and other keys are appended as
// generic arguments. The result is also the key in comparers_, so equal names share one comparer
// object.
std::string CollectionBuilder::ComparerName(const ElementType& key) const {
  if (key.member.binaryType == BinaryType::String) return settings_.stringComparer;
  if (key.isEnum) return Generic(settings_.enumComparer, {&key});
  return Generic("System.Collections.Generic.GenericEqualityComparer`1", {&key});
}

// Five items yield a backing array of eight slots with _size 5; ReadList uses _size to leave the
// three spare slots out again.
Value CollectionBuilder::List(const ElementType& t, std::vector<Value> items) {
  size_t size = items.size();
  size_t capacity = ListCapacity(size);
  MemberType itemsType;
  std::shared_ptr<ArrayObject> array;
  if (capacity == 0) {
    // The runtime shares one empty array among all empty lists of a type.
    auto& shared = emptyArrays_[t.name];
    if (!shared) shared = std::make_shared<ArrayObject>();
    array = shared;
  } else {
    array = std::make_shared<ArrayObject>();
  }
  // Each case keeps the declared type of _items in step with the array's own kind and item type. A
  // shared empty array gets its kind set again on each use, which changes nothing while one type
  // name stands for one member type.
  switch (t.member.binaryType) {
    case BinaryType::String:
      itemsType = MemberType::StringArray();
      array->kind = ArrayKind::SingleString;
      array->itemType = MemberType::String();
      break;
    case BinaryType::Primitive:
      itemsType = MemberType::PrimitiveArray(t.member.primitive);
      array->kind = ArrayKind::SinglePrimitive;
      array->itemType = t.member;
      break;
    default:
      itemsType = t.member.binaryType == BinaryType::Class ? MemberType::Class(t.name + "[]", t.member.library)
                                                            : MemberType::SystemClass(t.name + "[]");
      array->kind = ArrayKind::Binary;
      array->itemType = t.member;
      break;
  }
  if (capacity > 0) {
    items.resize(capacity);  // spare capacity is null (zero for value items)
    if (array->kind == ArrayKind::SinglePrimitive) {
      // Packed primitives have no null, so the slots that resize added become zeros of the item
      // type.
      for (size_t i = size; i < capacity; ++i) items[i] = Value::Of(Primitive{t.member.primitive, 0, {}});
      // Byte arrays keep their contents, spare zeros included, in bytes; items is emptied so that
      // just one of the two holds data.
      if (t.member.primitive == PrimitiveType::Byte) {
        for (const auto& v : items) array->bytes.push_back(static_cast<uint8_t>(v.primitive.bits));
        items.clear();
      }
    }
    array->items = std::move(items);
  }
  auto list = std::make_shared<ClassObject>();
  list->typeName = ListTypeName(t);
  list->Add("_items", itemsType, Value::Of(array));
  list->Add("_size", MemberType::Of(PrimitiveType::Int32), Value::Of(Primitive::Int32(static_cast<int32_t>(size))));
  // Each add raises the version by one, so a list filled only by adds has a version equal to its
  // size.
  list->Add("_version", MemberType::Of(PrimitiveType::Int32), Value::Of(Primitive::Int32(static_cast<int32_t>(size))));
  return Value::Of(list);
}

Value CollectionBuilder::Dictionary(const ElementType& k, const ElementType& v,
                                    std::vector<std::pair<Value, Value>> entries) {
  std::string comparerName = ComparerName(k);
  // The reference points into the map, so an object created here is reused by later dictionaries
  // with the same comparer name.
  auto& comparer = comparers_[comparerName];
  if (!comparer) {
    comparer = std::make_shared<ClassObject>();
    comparer->typeName = comparerName;
  }
  int32_t count = static_cast<int32_t>(entries.size());
  auto dict = std::make_shared<ClassObject>();
  dict->typeName = DictionaryTypeName(k, v);
  dict->Add("Version", MemberType::Of(PrimitiveType::Int32), Value::Of(Primitive::Int32(count)));
  dict->Add("Comparer", MemberType::SystemClass(comparerName), Value::Of(comparer));
  dict->Add("HashSize", MemberType::Of(PrimitiveType::Int32),
            Value::Of(Primitive::Int32(DictionaryHashSize(entries.size()))));
  // An empty dictionary has no KeyValuePairs member, and ReadDictionary relies on HashSize to
  // recognize it.
  if (!entries.empty()) {
    std::string pairName = Generic("System.Collections.Generic.KeyValuePair`2", {&k, &v});
    auto array = std::make_shared<ArrayObject>();
    array->kind = ArrayKind::Binary;
    array->itemType = MemberType::SystemClass(pairName);
    array->items.reserve(entries.size());
    for (auto& [key, value] : entries) {
      auto pair = std::make_shared<ClassObject>();
      pair->typeName = pairName;
      pair->valueType = true;
      pair->Add("key", k.member, std::move(key));
      pair->Add("value", v.member, std::move(value));
      array->items.push_back(Value::Of(pair));
    }
    dict->Add("KeyValuePairs", MemberType::SystemClass(pairName + "[]"), Value::Of(array));
  }
  return Value::Of(dict);
}

Value CollectionBuilder::EnumValue(const std::string& typeName, int32_t value) const {
  auto e = std::make_shared<ClassObject>();
  e->typeName = typeName;
  e->library = settings_.library;
  e->valueType = true;
  e->Add("value__", MemberType::Of(PrimitiveType::Int32), Value::Of(Primitive::Int32(value)));
  return Value::Of(e);
}

Value CollectionBuilder::StringArray(std::vector<Value> items) const {
  auto a = std::make_shared<ArrayObject>();
  a->kind = ArrayKind::SingleString;
  a->itemType = MemberType::String();
  a->items = std::move(items);
  return Value::Of(a);
}

Value CollectionBuilder::ByteArray(std::vector<uint8_t> bytes) const {
  auto a = std::make_shared<ArrayObject>();
  a->kind = ArrayKind::SinglePrimitive;
  a->itemType = MemberType::Of(PrimitiveType::Byte);
  a->bytes = std::move(bytes);
  return Value::Of(a);
}

Result<std::vector<Value>> ReadArrayItems(const Value& array) {
  if (!array.IsArray()) return Fail("expected an array");
  // Byte arrays store packed bytes instead of items, so they are expanded to one Value per byte.
  if (array.array->IsByteArray()) {
    std::vector<Value> out;
    for (uint8_t b : array.array->bytes) out.push_back(Value::Of(Primitive::Byte(b)));
    return out;
  }
  return array.array->items;
}

Result<std::vector<Value>> ReadList(const Value& list) {
  if (!list.IsClass()) return Fail("expected a list object");
  const ClassObject& c = *list.object;
  const Member* items = FindMember(c, "_items");
  const Member* size = FindMember(c, "_size");
  if (!items || !size) return Fail(c.typeName + " is not a list (no _items or _size)");
  if (!size->value.IsPrimitive() || size->value.primitive.type != PrimitiveType::Int32)
    return Fail("list _size is not an integer");
  int32_t n = size->value.primitive.AsInt32();
  // Null is accepted for size 0 alone; another size would promise items that do not exist.
  if (items->value.IsNull()) {
    if (n == 0) return std::vector<Value>{};
    return Fail("list has no items array but a size of " + std::to_string(n));
  }
  if (!items->value.IsArray()) return Fail("list _items is not an array");
  const ArrayObject& a = *items->value.array;
  // Past this check n is a valid end position for the loop and the iterators below.
  if (n < 0 || static_cast<size_t>(n) > a.Length())
    return Fail("list _size " + std::to_string(n) + " does not fit its array of " + std::to_string(a.Length()));
  if (a.IsByteArray()) {
    std::vector<Value> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(Value::Of(Primitive::Byte(a.bytes[static_cast<size_t>(i)])));
    return out;
  }
  return std::vector<Value>(a.items.begin(), a.items.begin() + n);
}

Result<std::vector<std::pair<Value, Value>>> ReadDictionary(const Value& dict) {
  if (!dict.IsClass()) return Fail("expected a dictionary object");
  const ClassObject& c = *dict.object;
  std::vector<std::pair<Value, Value>> out;
  const Member* pairs = FindMember(c, "KeyValuePairs");
  // Comparer, HashSize and Version say nothing about the entries; only the pairs count.
  if (!pairs || pairs->value.IsNull()) {
    if (!FindMember(c, "HashSize")) return Fail(c.typeName + " is not a dictionary");
    return out;
  }
  if (!pairs->value.IsArray()) return Fail("dictionary KeyValuePairs is not an array");
  for (const auto& item : pairs->value.array->items) {
    if (!item.IsClass()) return Fail("dictionary entry is not a key-value pair");
    const Member* k = item.object->Find("key");
    const Member* v = item.object->Find("value");
    if (!k || !v) return Fail("dictionary entry lacks key or value");
    out.emplace_back(k->value, v->value);
  }
  return out;
}

// A record is unwrapped through value__ and passed in again; that member must be a primitive, so
// the recursion is one step deep.
std::optional<int32_t> ReadEnum(const Value& v) {
  if (v.IsPrimitive()) {
    switch (v.primitive.type) {
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32: return v.primitive.AsInt32();
      // The cast restores the sign: bits 0xFFFF give -1, while a Byte of 255 stays 255.
      case PrimitiveType::Int16: return static_cast<int16_t>(v.primitive.bits);
      case PrimitiveType::Byte: return static_cast<uint8_t>(v.primitive.bits);
      default: return std::nullopt;
    }
  }
  if (!v.IsClass()) return std::nullopt;
  const Member* m = v.object->Find("value__");
  if (!m || !m->value.IsPrimitive()) return std::nullopt;
  return ReadEnum(m->value);
}

}  // namespace wexo::platform::nrbf
