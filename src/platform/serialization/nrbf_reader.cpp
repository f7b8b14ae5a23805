/*
 * Decodes a binary-formatter stream into a graph of shared values and returns its root, or an
 * error text. Read makes one Reader per call; Run checks the header and then takes records until
 * the end record, storing each object under its id. References are only noted while reading,
 * because their targets may follow later, and are filled in once the last record is in; after that
 * the graph is walked to refuse cycles. Limits on slots and string lengths are checked before the
 * memory for them is taken. Malformed input throws ParseError, which Read turns into a failed
 * Result.
 */
#include "platform/serialization/nrbf_reader.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace wexo::platform::nrbf {
namespace {

enum Record : uint8_t {
  kHeader = 0, kClassWithId = 1, kSystemClassWithMembers = 2, kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4, kClassWithMembersAndTypes = 5, kObjectString = 6,
  kBinaryArray = 7, kMemberPrimitiveTyped = 8, kMemberReference = 9, kObjectNull = 10,
  kMessageEnd = 11, kLibrary = 12, kNullMultiple256 = 13, kNullMultiple = 14,
  kArraySinglePrimitive = 15, kArraySingleObject = 16, kArraySingleString = 17,
  kMethodCall = 21, kMethodReturn = 22,
};

struct ParseError {
  std::string message;
};

// Describes a class once for the several objects that may use it: a full class record defines it
// and kClassWithId records refer back to it. names[i] and types[i] belong to the same member.
struct Layout {
  std::string typeName;
  std::string library;
  std::vector<std::string> names;
  std::vector<MemberType> types;
};

class Reader {
 public:
  // limits is kept by reference and has to outlive the reader. As for the slot budget, 1,000 bytes
  // of input still get 65,536 slots and 10,000 bytes get 160,000, unless limits.maxSlots is lower.
  Reader(std::span<const uint8_t> data, const ReaderLimits& limits)
      : data_(data), limits_(limits),
        // Null runs let a few bytes stand for many slots; tie the slot budget
        // to the input's size so a tiny stream cannot claim a huge graph.
        maxSlots_(std::min(limits.maxSlots, std::max<size_t>(65536, data.size() * 16))) {}

  ~Reader() {
    // Objects that the caller does not get (a failed read, or records the
    // root never reaches) may point at each other; cut them loose so
    // shared_ptr cycles cannot leak.
    for (auto& [id, v] : objects_) {
      // kept_ holds objects whose whole subgraph CheckGraph has finished, so they cannot be part
      // of a cycle, and the returned root needs them intact.
      if (kept_.count(Ptr(v))) continue;
      if (v.object) v.object->members.clear();
      if (v.array) v.array->items.clear();
    }
  }

  Value Run() {
    ReadHeader();
    for (;;) {
      uint8_t rt = U8();
      if (rt == kMessageEnd) break;
      if (rt == kLibrary) {
        ReadLibrary();
        continue;
      }
      switch (rt) {
        case kClassWithId:
        case kSystemClassWithMembersAndTypes:
        case kClassWithMembersAndTypes:
        case kObjectString:
        case kBinaryArray:
        case kArraySinglePrimitive:
        case kArraySingleObject:
        case kArraySingleString: {
          // A reference record is not accepted here: its fixup would keep the address of this
          // local, which is gone by the time references are resolved.
          Value ignored;
          ReadRecord(rt, ignored, 0);
          break;
        }
        default: RejectKind(rt, "at top level");
      }
    }
    // Order matters: the walk needs the real targets in place, and it fills kept_, without which
    // the destructor would empty the objects being returned.
    ResolveReferences();
    auto it = objects_.find(rootId_);
    if (it == objects_.end()) Throw("the root object " + std::to_string(rootId_) + " is not in the stream");
    CheckGraph(it->second);
    return it->second;
  }

 private:
  [[noreturn]] void Throw(std::string message) {
    throw ParseError{std::move(message) + " (at byte " + std::to_string(pos_) + ")"};
  }

  size_t Remaining() const { return data_.size() - pos_; }
  void Need(size_t n) {
    if (n > Remaining()) Throw("the stream is truncated");
  }
  uint8_t U8() {
    Need(1);
    return data_[pos_++];
  }
  // Assembles the value by shifts, lowest byte first, so the host's byte order does not matter: 01
  // 02 gives 0x0201. n may be at most 8.
  uint64_t Le(size_t n) {
    Need(n);
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v |= uint64_t{data_[pos_ + i]} << (8 * i);
    pos_ += n;
    return v;
  }
  int32_t I32() { return static_cast<int32_t>(static_cast<uint32_t>(Le(4))); }

  // A count that each needs at least `minBytes` bytes of what remains.
  size_t Count(const char* what, size_t minBytes) {
    int32_t n = I32();
    if (n < 0) Throw(std::string("negative ") + what + " " + std::to_string(n));
    // Dividing avoids an overflowing product: 10 members at 2 bytes each with 15 bytes left fail,
    // as 15 / 2 is 7. With minBytes 0 the caller has to bound the count in another way.
    if (minBytes > 0 && static_cast<size_t>(n) > Remaining() / minBytes)
      Throw(std::string(what) + " " + std::to_string(n) + " is larger than the rest of the stream");
    return static_cast<size_t>(n);
  }
  // slots_ never exceeds maxSlots_, so the subtraction cannot wrap. Call it before the matching
  // resize.
  void TakeSlots(size_t n) {
    if (n > maxSlots_ - slots_) Throw("too many members and array items in the stream");
    slots_ += n;
  }

  // The length comes in groups of 7 bits, lowest first, and a set top bit means another byte
  // follows: AC 02 is 44 + (2 << 7) = 300.
  std::string Lps() {
    uint32_t len = 0;
    for (int i = 0;; ++i) {
      if (i == 5) Throw("string length prefix is longer than 5 bytes");
      uint8_t b = U8();
      if (i == 4 && b > 0x07) Throw("string length does not fit 31 bits");
      len |= uint32_t{b & 0x7Fu} << (7 * i);
      if (!(b & 0x80)) break;
    }
    if (len > limits_.maxStringBytes) Throw("string of " + std::to_string(len) + " bytes is over the limit");
    Need(len);
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), len);
    pos_ += len;
    return s;
  }

  void ReadHeader() {
    if (U8() != kHeader) Throw("not a binary-formatter stream: no header record");
    rootId_ = I32();
    I32();  // header id
    int32_t major = I32(), minor = I32();
    if (major != 1 || minor != 0)
      Throw("unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
  }

  void ReadLibrary() {
    int32_t id = I32();
    std::string name = Lps();
    if (!libraries_.emplace(id, std::move(name)).second)
      Throw("library id " + std::to_string(id) + " appears twice");
  }

  const std::string& Library(int32_t id) {
    auto it = libraries_.find(id);
    if (it == libraries_.end()) Throw("library id " + std::to_string(id) + " is used before its record");
    return it->second;
  }

  // Tells three cases apart in the message: kinds that are known but unsupported, kinds in the
  // wrong place, and bytes that are no record kind.
  [[noreturn]] void RejectKind(uint8_t rt, const char* where) {
    switch (rt) {
      case kSystemClassWithMembers:
      case kClassWithMembers:
        Throw("record kind " + std::to_string(rt) + " (class without member types) is not supported");
      case kMethodCall:
      case kMethodReturn: Throw("remoting method records are not supported");
      case kHeader:
      case kClassWithId:
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes:
      case kObjectString:
      case kBinaryArray:
      case kMemberPrimitiveTyped:
      case kMemberReference:
      case kObjectNull:
      case kMessageEnd:
      case kLibrary:
      case kNullMultiple256:
      case kNullMultiple:
      case kArraySinglePrimitive:
      case kArraySingleObject:
      case kArraySingleString:
        Throw("record kind " + std::to_string(rt) + " is not allowed " + where);
      default: Throw("unknown record kind " + std::to_string(rt));
    }
  }

  PrimitiveType PrimitiveKind(bool allowNullAndString) {
    uint8_t p = U8();
    bool known = (p >= 1 && p <= 18 && p != 4);
    if (!known || (!allowNullAndString && (p == 17 || p == 18)))
      Throw("invalid primitive type " + std::to_string(p));
    return static_cast<PrimitiveType>(p);
  }

  BinaryType BinaryKind() {
    uint8_t b = U8();
    if (b > 7) Throw("invalid member type kind " + std::to_string(b));
    return static_cast<BinaryType>(b);
  }

  // Must consume exactly the bytes that belong to the kind, or the next member's information would
  // be read from the wrong position. Kinds in the default case have none.
  void ReadAdditionalInfo(MemberType& t) {
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: t.primitive = PrimitiveKind(false); break;
      case BinaryType::SystemClass: t.className = Lps(); break;
      case BinaryType::Class:
        t.className = Lps();
        t.library = Library(I32());
        break;
      default: break;
    }
  }

  Primitive ReadPrimitive(PrimitiveType type) {
    Primitive p;
    p.type = type;
    // A size of 0 means the type has no fixed width and is handled below. bits keeps the raw
    // pattern, so signed and floating-point values are not converted here.
    if (size_t n = PrimitiveSize(type)) {
      p.bits = Le(n);
      return p;
    }
    if (type == PrimitiveType::Decimal) {
      p.text = Lps();
      return p;
    }
    if (type == PrimitiveType::Char) {
      uint8_t lead = U8();
      // The lead byte of a UTF-8 sequence gives its length: C3 announces two bytes, E2 three. A
      // stray continuation byte such as 80 matches no case and yields 0.
      size_t len = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
      if (len == 0) Throw("invalid character value");
      Need(len - 1);
      p.text.push_back(static_cast<char>(lead));
      for (size_t i = 1; i < len; ++i) {
        uint8_t c = data_[pos_++];
        if ((c & 0xC0) != 0x80) Throw("invalid character value");
        p.text.push_back(static_cast<char>(c));
      }
      return p;
    }
    Throw(std::string("a ") + PrimitiveName(type) + " cannot be a raw value");
  }

  // Negative ids are allowed; ReadClass takes them as the mark of a value type.
  void Register(int32_t id, const Value& v) {
    if (id == 0) Throw("object id 0 is not allowed");
    if (!objects_.emplace(id, v).second) Throw("object id " + std::to_string(id) + " appears twice");
  }

  // Reads the record `rt` (already taken) as a value into `slot`. A slot
  // declared as a string takes only strings, nulls and references to strings.
  void ReadRecord(uint8_t rt, Value& slot, size_t depth, bool stringOnly = false) {
    // Nesting in the stream turns into recursion through ReadClass and ReadItems, so this bounds
    // the call stack.
    if (depth > limits_.maxDepth) Throw("records are nested too deeply");
    if (stringOnly && rt != kObjectNull && rt != kMemberReference && rt != kObjectString)
      Throw("record kind " + std::to_string(rt) + " where a string is declared");
    switch (rt) {
      case kObjectNull: slot = Value::Null(); return;
      case kMemberReference: {
        int32_t id = I32();
        if (id == 0) Throw("reference to object id 0");
        // The target may not be read yet, so only the slot's address is stored. Slots must
        // therefore stay where they are until ResolveReferences, which holds because member and
        // item vectors get their full size before their contents are read.
        fixups_.push_back({&slot, id, stringOnly});
        return;
      }
      case kObjectString: {
        int32_t id = I32();
        slot = Value::Str(Lps());
        Register(id, slot);
        return;
      }
      case kMemberPrimitiveTyped: {
        PrimitiveType t = PrimitiveKind(false);
        slot = Value::Of(ReadPrimitive(t));
        return;
      }
      case kClassWithId:
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes: ReadClass(rt, slot, depth); return;
      case kBinaryArray:
      case kArraySinglePrimitive:
      case kArraySingleObject:
      case kArraySingleString: ReadArray(rt, slot, depth); return;
      default: RejectKind(rt, "as a value");
    }
  }

  // A member or item value: library records may come first.
  uint8_t NextValueRecord() {
    uint8_t rt = U8();
    while (rt == kLibrary) {
      ReadLibrary();
      rt = U8();
    }
    return rt;
  }

  void ReadClass(uint8_t rt, Value& slot, size_t depth) {
    int32_t id = I32();
    std::shared_ptr<Layout> layout;
    if (rt == kClassWithId) {
      int32_t meta = I32();
      auto it = layouts_.find(meta);
      if (it == layouts_.end()) Throw("class layout " + std::to_string(meta) + " is not defined");
      layout = it->second;
    } else {
      layout = std::make_shared<Layout>();
      layout->typeName = Lps();
      size_t count = Count("member count", 2);  // a name and a type byte each
      TakeSlots(count);
      layout->names.reserve(count);
      for (size_t i = 0; i < count; ++i) layout->names.push_back(Lps());
      layout->types.resize(count);
      // The stream lists all kinds first and the extra information after them, hence two passes.
      for (auto& t : layout->types) t.binaryType = BinaryKind();
      for (auto& t : layout->types) ReadAdditionalInfo(t);
      if (rt == kClassWithMembersAndTypes) layout->library = Library(I32());
      // Stored under the id of the object that defines the layout; later kClassWithId records name
      // that id as their meta.
      layouts_[id] = layout;
    }
    auto obj = std::make_shared<ClassObject>();
    obj->typeName = layout->typeName;
    obj->library = layout->library;
    obj->valueType = id < 0;
    // A full class record has already paid for its members above; here each further instance pays
    // for its own, so repeating a small record cannot exceed the budget.
    if (rt == kClassWithId) TakeSlots(layout->names.size());
    obj->members.resize(layout->names.size());
    slot = Value::Of(obj);
    Register(id, slot);
    for (size_t i = 0; i < obj->members.size(); ++i) {
      Member& m = obj->members[i];
      m.name = layout->names[i];
      m.type = layout->types[i];
      if (m.type.binaryType == BinaryType::Primitive) {
        m.value = Value::Of(ReadPrimitive(m.type.primitive));
      } else {
        ReadRecord(NextValueRecord(), m.value, depth + 1, m.type.binaryType == BinaryType::String);
      }
    }
  }

  void ReadItems(ArrayObject& arr, size_t depth) {
    size_t n = arr.items.size();
    bool raw = arr.kind == ArrayKind::Binary && arr.itemType.binaryType == BinaryType::Primitive;
    bool strings = arr.kind == ArrayKind::SingleString || arr.itemType.binaryType == BinaryType::String;
    for (size_t i = 0; i < n;) {
      if (raw) {
        arr.items[i++] = Value::Of(ReadPrimitive(arr.itemType.primitive));
        continue;
      }
      uint8_t rt = NextValueRecord();
      if (rt == kNullMultiple256 || rt == kNullMultiple) {
        size_t run = rt == kNullMultiple256 ? U8() : Count("null run", 0);
        if (run == 0) Throw("empty null run");
        if (run > n - i) Throw("null run passes the end of the array");
        i += run;  // slots are null already
        continue;
      }
      ReadRecord(rt, arr.items[i++], depth + 1, strings);
    }
  }

  void ReadArray(uint8_t rt, Value& slot, size_t depth) {
    int32_t id = I32();
    auto arr = std::make_shared<ArrayObject>();
    size_t length = 0;
    if (rt == kBinaryArray) {
      uint8_t shape = U8();
      if (shape != 0) Throw("array shape " + std::to_string(shape) + " (jagged, rectangular or offset) is not supported");
      int32_t rank = I32();
      if (rank != 1) Throw("array rank " + std::to_string(rank) + " is not supported");
      // No minimum per item, since null runs let few bytes cover many slots; TakeSlots bounds the
      // length below.
      length = Count("array length", 0);
      arr->kind = ArrayKind::Binary;
      arr->itemType.binaryType = BinaryKind();
      ReadAdditionalInfo(arr->itemType);
      if (arr->itemType.binaryType == BinaryType::Primitive) {
        // Each item takes at least its fixed size, or 1 byte if the width varies: 5 Int32 items
        // with 16 bytes left fail, as 16 / 4 is 4.
        size_t size = PrimitiveSize(arr->itemType.primitive);
        if (length > Remaining() / (size ? size : 1)) Throw("array length " + std::to_string(length) + " is larger than the rest of the stream");
      }
    } else if (rt == kArraySinglePrimitive) {
      length = Count("array length", 0);
      arr->kind = ArrayKind::SinglePrimitive;
      arr->itemType = MemberType::Of(PrimitiveKind(false));
      size_t size = PrimitiveSize(arr->itemType.primitive);
      if (length > Remaining() / (size ? size : 1)) Throw("array length " + std::to_string(length) + " is larger than the rest of the stream");
    } else {
      length = Count("array length", 0);
      arr->kind = rt == kArraySingleString ? ArrayKind::SingleString : ArrayKind::SingleObject;
      arr->itemType = rt == kArraySingleString ? MemberType::String() : MemberType::Object();
    }
    slot = Value::Of(arr);
    Register(id, slot);
    // Bytes are copied in one block and use no slots; the length was checked against the remaining
    // input above.
    if (arr->IsByteArray()) {
      arr->bytes.assign(data_.begin() + static_cast<std::ptrdiff_t>(pos_),
                        data_.begin() + static_cast<std::ptrdiff_t>(pos_ + length));
      pos_ += length;
      return;
    }
    TakeSlots(length);
    arr->items.resize(length);
    if (arr->kind == ArrayKind::SinglePrimitive) {
      for (auto& item : arr->items) item = Value::Of(ReadPrimitive(arr->itemType.primitive));
      return;
    }
    ReadItems(*arr, depth);
  }

  // objects_ holds values and never references, so one pass is enough and its order does not
  // matter.
  void ResolveReferences() {
    for (auto& [slot, id, stringOnly] : fixups_) {
      auto it = objects_.find(id);
      if (it == objects_.end()) throw ParseError{"reference to object id " + std::to_string(id) + ", which is not in the stream"};
      if (stringOnly && !it->second.IsString())
        throw ParseError{"reference to object id " + std::to_string(id) + " where a string is declared"};
      if (it->second.IsString()) {
        // Each reference gets its own copy; bound the total so short
        // references to one long string cannot exhaust memory.
        resolvedStringBytes_ += it->second.string.size();
        if (resolvedStringBytes_ > limits_.maxStringBytes * 4)
          throw ParseError{"references repeat long strings past the limit"};
      }
      *slot = it->second;
    }
  }

  static const void* Ptr(const Value& v) {
    if (v.object) return v.object.get();
    if (v.array) return v.array.get();
    return nullptr;
  }

  // Walks the graph from the root without recursion; refuses cycles and
  // graphs deeper than the limit.
  void CheckGraph(const Value& root) {
    struct Frame {
      const Value* value;
      size_t next;
    };
    std::unordered_set<const void*> open;
    std::vector<Frame> stack;
    // The i-th child, or null past the end, which tells the loop that the object is finished. A
    // byte array has no items and finishes at once.
    auto child = [](const Value& v, size_t i) -> const Value* {
      if (v.object) return i < v.object->members.size() ? &v.object->members[i].value : nullptr;
      if (v.array) return i < v.array->items.size() ? &v.array->items[i] : nullptr;
      return nullptr;
    };
    if (!Ptr(root)) return;
    stack.push_back({&root, 0});
    open.insert(Ptr(root));
    // An object goes from open to kept_ once all its children are done. Meeting an open one again
    // means a cycle, as in A to B to A; meeting a kept one means a shared object, which is not
    // walked twice.
    while (!stack.empty()) {
      Frame& f = stack.back();
      const Value* c = child(*f.value, f.next++);
      if (!c) {
        open.erase(Ptr(*f.value));
        kept_.insert(Ptr(*f.value));
        stack.pop_back();
        continue;
      }
      const void* p = Ptr(*c);
      if (!p || kept_.count(p)) continue;
      if (open.count(p)) throw ParseError{"the object graph refers back to itself (a reference cycle)"};
      if (stack.size() >= limits_.maxDepth) throw ParseError{"the object graph is nested too deeply"};
      open.insert(p);
      // May reallocate the stack, so f must not be used after this; c points into the graph and
      // stays valid.
      stack.push_back({c, 0});
    }
  }

  std::span<const uint8_t> data_;
  const ReaderLimits& limits_;
  size_t maxSlots_;
  size_t pos_ = 0;
  size_t slots_ = 0;
  size_t resolvedStringBytes_ = 0;
  int32_t rootId_ = 0;
  std::unordered_map<int32_t, std::string> libraries_;
  std::unordered_map<int32_t, std::shared_ptr<Layout>> layouts_;
  // Holds every registered object until the reader ends, which keeps the slots in fixups_ valid
  // even for objects the root does not reach.
  std::unordered_map<int32_t, Value> objects_;
  struct Fixup {
    Value* slot;
    int32_t id;
    bool stringOnly;
  };
  std::vector<Fixup> fixups_;
  std::unordered_set<const void*> kept_;
};

}  // namespace

Result<Value> Read(std::span<const uint8_t> bytes, const ReaderLimits& limits) {
  try {
    Reader reader(bytes, limits);
    // The result is built before the reader is destroyed, and the destructor then empties what the
    // root does not reach.
    return reader.Run();
  } catch (const ParseError& e) {
    return Fail("nrbf: " + e.message);
  } catch (const std::bad_alloc&) {
    return Fail("nrbf: out of memory");
  }
}

}  // namespace wexo::platform::nrbf
