#pragma once
// The object graph that the MS-NRBF reader produces and the writer consumes:
// class instances with named, typed members, arrays, strings, primitives and
// nulls. Reference objects are shared_ptrs, so an object referenced twice is
// one instance (and is written once).
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace wexo::platform::nrbf {

enum class PrimitiveType : uint8_t {
  Boolean = 1, Byte = 2, Char = 3, Decimal = 5, Double = 6, Int16 = 7, Int32 = 8, Int64 = 9,
  SByte = 10, Single = 11, TimeSpan = 12, DateTime = 13, UInt16 = 14, UInt32 = 15,
  UInt64 = 16, Null = 17, String = 18,
};

enum class BinaryType : uint8_t {
  Primitive = 0, String = 1, Object = 2, SystemClass = 3, Class = 4,
  ObjectArray = 5, StringArray = 6, PrimitiveArray = 7,
};

// The declared type of a member or of array items.
struct MemberType {
  BinaryType binaryType = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // Primitive, PrimitiveArray
  std::string className;                          // SystemClass, Class
  std::string library;                            // Class: full library name

  static MemberType Of(PrimitiveType p) { return {BinaryType::Primitive, p, {}, {}}; }
  static MemberType String() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
  static MemberType Object() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
  static MemberType StringArray() { return {BinaryType::StringArray, PrimitiveType::Null, {}, {}}; }
  static MemberType PrimitiveArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, {}}; }
  static MemberType SystemClass(std::string name) {
    return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
  }
  static MemberType Class(std::string name, std::string lib) {
    return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(lib)};
  }
  bool operator==(const MemberType&) const = default;
};

// Size in bytes of a fixed-size primitive; 0 for Char, Decimal, String, Null.
size_t PrimitiveSize(PrimitiveType type);
const char* PrimitiveName(PrimitiveType type);

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct Primitive {
  PrimitiveType type = PrimitiveType::Int32;
  uint64_t bits = 0;   // little-endian value of fixed-size types
  std::string text;    // Char (UTF-8 of one character) and Decimal (its text)

  static Primitive Bool(bool v) { return {PrimitiveType::Boolean, v ? 1u : 0u, {}}; }
  static Primitive Byte(uint8_t v) { return {PrimitiveType::Byte, v, {}}; }
  static Primitive Int32(int32_t v) { return {PrimitiveType::Int32, static_cast<uint32_t>(v), {}}; }
  static Primitive Int64(int64_t v) { return {PrimitiveType::Int64, static_cast<uint64_t>(v), {}}; }
  static Primitive Single(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return {PrimitiveType::Single, u, {}};
  }
  static Primitive Double(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    return {PrimitiveType::Double, u, {}};
  }
  static Primitive DateTime(int64_t ticks, DateTimeKind kind) {
    return {PrimitiveType::DateTime,
            (static_cast<uint64_t>(ticks) & kTicksMask) | (uint64_t{static_cast<uint8_t>(kind)} << 62), {}};
  }

  bool AsBool() const { return bits != 0; }
  int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
  int64_t AsInt64() const { return static_cast<int64_t>(bits); }
  float AsSingle() const {
    uint32_t u = static_cast<uint32_t>(bits);
    float v;
    std::memcpy(&v, &u, 4);
    return v;
  }
  double AsDouble() const {
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
  }
  int64_t Ticks() const { return static_cast<int64_t>(bits & kTicksMask); }
  // Kind 3 is the runtime's internal "local, ambiguous hour" form: local.
  DateTimeKind Kind() const {
    uint8_t k = static_cast<uint8_t>(bits >> 62);
    return k == 3 ? DateTimeKind::Local : static_cast<DateTimeKind>(k);
  }

  bool operator==(const Primitive&) const = default;
  static constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFull;
};

struct ClassObject;
struct ArrayObject;

struct Value {
  enum class Kind : uint8_t { Null, Primitive, String, Class, Array };
  Kind kind = Kind::Null;
  Primitive primitive;
  std::string string;
  std::shared_ptr<ClassObject> object;
  std::shared_ptr<ArrayObject> array;

  static Value Null() { return {}; }
  static Value Of(Primitive p) {
    Value v;
    v.kind = Kind::Primitive;
    v.primitive = std::move(p);
    return v;
  }
  static Value Str(std::string s) {
    Value v;
    v.kind = Kind::String;
    v.string = std::move(s);
    return v;
  }
  static Value Of(std::shared_ptr<ClassObject> o) {
    Value v;
    if (o) v.kind = Kind::Class, v.object = std::move(o);
    return v;
  }
  static Value Of(std::shared_ptr<ArrayObject> a) {
    Value v;
    if (a) v.kind = Kind::Array, v.array = std::move(a);
    return v;
  }
  bool IsNull() const { return kind == Kind::Null; }
  bool IsString() const { return kind == Kind::String; }
  bool IsPrimitive() const { return kind == Kind::Primitive; }
  bool IsClass() const { return kind == Kind::Class; }
  bool IsArray() const { return kind == Kind::Array; }
};

struct Member {
  std::string name;
  MemberType type;
  Value value;
};

// A class instance. `valueType` ones (enums, KeyValuePair) are written inline
// in their parent's value list; the others as their own top-level records.
// An empty `library` marks a system-library class.
struct ClassObject {
  std::string typeName;
  std::string library;
  bool valueType = false;
  std::vector<Member> members;

  // First member with this name, or nullptr. Readers match members by name.
  const Member* Find(std::string_view name) const {
    for (const auto& m : members)
      if (m.name == name) return &m;
    return nullptr;
  }
  Member& Add(std::string name, MemberType type, Value value) {
    members.push_back({std::move(name), std::move(type), std::move(value)});
    return members.back();
  }
};

enum class ArrayKind : uint8_t {
  SinglePrimitive,  // byte[], int[] ...: items hold Primitive values
  SingleString,     // string[]
  SingleObject,     // object[]
  Binary,           // T[] of classes: BinaryArray with `itemType`
};

struct ArrayObject {
  ArrayKind kind = ArrayKind::SingleObject;
  MemberType itemType;            // Binary: item type; SinglePrimitive: Primitive + element type
  std::vector<Value> items;       // all kinds except byte[]
  std::vector<uint8_t> bytes;     // SinglePrimitive of Byte: the raw bytes (pictures are large)

  size_t Length() const { return IsByteArray() ? bytes.size() : items.size(); }
  bool IsByteArray() const {
    return kind == ArrayKind::SinglePrimitive && itemType.primitive == PrimitiveType::Byte;
  }
};

}  // namespace wexo::platform::nrbf
