/*
 * Turns a Value graph into a flat byte stream by draining a queue. Run numbers the root and writes
 * queued objects in turn; a reference met in a member or array item puts out only an id, and its
 * target joins the queue the first time it is seen. Inline value types are the exception and
 * recurse within WriteClass and WriteValue. Objects, strings, libraries and inline values all draw
 * ids from the one counter, next_. Any misfit throws WriteError, which Write turns into an error
 * Result.
 */
#include "platform/serialization/nrbf_writer.h"

#include <deque>
#include <string>
#include <unordered_map>

namespace wexo::platform::nrbf {
namespace {

// Queued objects add no call depth, but inline value types recurse, so this bounds the stack and
// stops a value type that contains itself. Depth 64 is still written; 65 throws.
constexpr size_t kMaxInlineDepth = 64;

struct WriteError {
  std::string message;
};

class Writer {
 public:
  explicit Writer(size_t maxBytes) : maxBytes_(maxBytes) {}

  std::vector<uint8_t> Run(const Value& root) {
    if (!root.IsClass() && !root.IsArray()) throw WriteError{"the root must be an object or an array"};
    // The header carries the root id, so the root is numbered first and gets 1.
    int32_t rootId = IdOf(root);
    U8(0);
    I32(rootId);
    I32(-1);
    I32(1);
    I32(0);
    while (!queue_.empty()) {
      // Moved out before the pop, so the shared_ptr stays held while writing pushes further
      // objects.
      Value v = std::move(queue_.front());
      queue_.pop_front();
      int32_t id = ids_.at(Ptr(v));
      if (v.IsClass()) {
        WriteClass(*v.object, id, 0);
      } else {
        WriteArray(*v.array, id);
      }
    }
    U8(11);
    // WriteClass checks the size only on entry, so this covers whatever was appended after the
    // last such check, large arrays included.
    if (out_.size() > maxBytes_) throw WriteError{"the stream would pass " + std::to_string(maxBytes_) + " bytes"};
    return std::move(out_);
  }

 private:
  // Identity is the address, so two equal but separate objects get separate ids.
  static const void* Ptr(const Value& v) {
    return v.object ? static_cast<const void*>(v.object.get()) : static_cast<const void*>(v.array.get());
  }

  // Id of a reference object; the first time it is seen it joins the queue.
  int32_t IdOf(const Value& v) {
    auto [it, fresh] = ids_.emplace(Ptr(v), 0);
    if (fresh) {
      it->second = next_++;
      queue_.push_back(v);
    }
    return it->second;
  }

  void U8(uint8_t b) { out_.push_back(b); }
  // Low byte first: Le(0x0102, 4) writes 02 01 00 00.
  void Le(uint64_t v, size_t n) {
    for (size_t i = 0; i < n; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
  }
  void I32(int32_t v) { Le(static_cast<uint32_t>(v), 4); }
  void Lps(const std::string& s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    // Seven length bits a byte, low group first, with the high bit set while more follow: 300
    // becomes AC 02. The loop runs at least once, so an empty string still writes its 0 length.
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      U8(n ? (b | 0x80) : b);
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
  }

  // Emits a record of its own, so it must run before the first byte of the record that names the
  // library; LibraryId then finds the id.
  void EnsureLibrary(const std::string& name) {
    if (name.empty() || libraries_.count(name)) return;
    int32_t id = next_++;
    libraries_[name] = id;
    U8(12);
    I32(id);
    Lps(name);
  }
  int32_t LibraryId(const std::string& name) { return libraries_.at(name); }

  void Raw(const Primitive& p, PrimitiveType declared, const std::string& where) {
    if (p.type != declared)
      throw WriteError{where + ": a " + PrimitiveName(p.type) + " where a " + PrimitiveName(declared) + " is declared"};
    // Size 0 sends Char and Decimal to the text branches below.
    if (size_t n = PrimitiveSize(p.type)) {
      Le(p.bits, n);
    } else if (p.type == PrimitiveType::Decimal) {
      Lps(p.text);
    } else if (p.type == PrimitiveType::Char) {
      // One UTF-8 character takes one to four bytes, and it goes out with no length prefix.
      if (p.text.empty() || p.text.size() > 4) throw WriteError{where + ": a Char must be one character"};
      out_.insert(out_.end(), p.text.begin(), p.text.end());
    } else {
      throw WriteError{where + ": " + PrimitiveName(p.type) + " cannot be written as a value"};
    }
  }

  void TypeKinds(const MemberType& t) { U8(static_cast<uint8_t>(t.binaryType)); }
  void AdditionalInfo(const MemberType& t) {
    switch (t.binaryType) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: U8(static_cast<uint8_t>(t.primitive)); break;
      case BinaryType::SystemClass: Lps(t.className); break;
      case BinaryType::Class:
        Lps(t.className);
        I32(LibraryId(t.library));
        break;
      default: break;
    }
  }

  // Two instances share a layout only if type name, library and all member names and types agree
  // in order. The separators keep neighbouring names from running together, so "ab", "c" differs
  // from "a", "bc".
  static std::string LayoutKey(const ClassObject& c) {
    std::string key = c.typeName;
    key += '\0';
    key += c.library;
    for (const auto& m : c.members) {
      key += '\0';
      key += m.name;
      key += '\x01';
      key += static_cast<char>(m.type.binaryType);
      key += static_cast<char>(m.type.primitive);
      key += m.type.className;
      key += '\x02';
      key += m.type.library;
    }
    return key;
  }

  // The id is positive for a queued object and negative for an inline value type, whose record
  // lands inside its parent's value list.
  void WriteClass(const ClassObject& c, int32_t id, size_t depth) {
    if (out_.size() > maxBytes_) throw WriteError{"the stream would pass " + std::to_string(maxBytes_) + " bytes"};
    if (depth > kMaxInlineDepth) throw WriteError{c.typeName + ": value types nest too deeply"};
    std::string key = LayoutKey(c);
    auto known = layouts_.find(key);
    if (known != layouts_.end()) {
      U8(1);
      I32(id);
      I32(known->second);
    } else {
      EnsureLibrary(c.library);
      for (const auto& m : c.members)
        if (m.type.binaryType == BinaryType::Class) EnsureLibrary(m.type.library);
      // Registered before the members are written, so a nested value of the same layout can
      // already refer back to this id.
      layouts_.emplace(std::move(key), id);
      U8(c.library.empty() ? 4 : 5);
      I32(id);
      Lps(c.typeName);
      I32(static_cast<int32_t>(c.members.size()));
      for (const auto& m : c.members) Lps(m.name);
      // The format wants all type kinds first and then all the extra type details, hence separate
      // passes.
      for (const auto& m : c.members) TypeKinds(m.type);
      for (const auto& m : c.members) AdditionalInfo(m.type);
      if (!c.library.empty()) I32(LibraryId(c.library));
    }
    for (const auto& m : c.members) WriteValue(m.type, m.value, c.typeName + "." + m.name, depth);
  }

  void WriteValue(const MemberType& type, const Value& v, const std::string& where, size_t depth) {
    // A declared primitive is written bare, with no record tag, so null cannot be expressed here
    // and is refused.
    if (type.binaryType == BinaryType::Primitive) {
      if (!v.IsPrimitive()) throw WriteError{where + ": a primitive member needs a primitive value"};
      Raw(v.primitive, type.primitive, where);
      return;
    }
    if (type.binaryType == BinaryType::String && !v.IsNull() && !v.IsString())
      throw WriteError{where + ": a string member holds a non-string"};
    switch (v.kind) {
      case Value::Kind::Null: U8(10); return;
      case Value::Kind::String: {
        // Strings are matched by content rather than address, so equal texts from different places
        // share one id.
        auto [it, fresh] = strings_.emplace(v.string, 0);
        if (fresh) {
          it->second = next_++;
          U8(6);
          I32(it->second);
          Lps(v.string);
        } else {
          U8(9);
          I32(it->second);
        }
        return;
      }
      case Value::Kind::Primitive:
        // The slot's declared type does not tell the primitive's type, so a type byte precedes the
        // value.
        U8(8);
        U8(static_cast<uint8_t>(v.primitive.type));
        Raw(v.primitive, v.primitive.type, where);
        return;
      case Value::Kind::Class:
        if (v.object->valueType) {
          // Value types never enter ids_, so a shared one is written again at each use under a
          // fresh negative id: with next_ at 5 it gets -5.
          WriteClass(*v.object, -(next_++), depth + 1);
          return;
        }
        [[fallthrough]];
      case Value::Kind::Array:
        U8(9);
        I32(IdOf(v));
        return;
    }
  }

  // Writes the pending nulls in the shortest form and resets the count. One null takes one byte, 2
  // to 255 use a one-byte count, and 300 becomes 14 followed by 2C 01 00 00. Zero writes nothing.
  void NullRun(size_t& run) {
    if (run == 1) {
      U8(10);
    } else if (run > 1 && run < 256) {
      U8(13);
      U8(static_cast<uint8_t>(run));
    } else if (run >= 256) {
      U8(14);
      I32(static_cast<int32_t>(run));
    }
    run = 0;
  }

  void WriteArray(const ArrayObject& a, int32_t id) {
    const std::string where = "array " + std::to_string(id);
    switch (a.kind) {
      case ArrayKind::SinglePrimitive: {
        U8(15);
        I32(id);
        I32(static_cast<int32_t>(a.Length()));
        U8(static_cast<uint8_t>(a.itemType.primitive));
        if (a.IsByteArray()) {
          out_.insert(out_.end(), a.bytes.begin(), a.bytes.end());
        } else {
          for (const auto& item : a.items) {
            if (!item.IsPrimitive()) throw WriteError{where + ": a primitive array holds a non-primitive"};
            Raw(item.primitive, a.itemType.primitive, where);
          }
        }
        return;
      }
      case ArrayKind::SingleString:
        U8(17);
        I32(id);
        I32(static_cast<int32_t>(a.items.size()));
        break;
      case ArrayKind::SingleObject:
        U8(16);
        I32(id);
        I32(static_cast<int32_t>(a.items.size()));
        break;
      case ArrayKind::Binary:
        if (a.itemType.binaryType == BinaryType::Class) EnsureLibrary(a.itemType.library);
        U8(7);
        I32(id);
        // Array shape 0 with rank 1 means a plain one-dimensional array, so no lower bounds follow
        // the length.
        U8(0);
        I32(1);
        I32(static_cast<int32_t>(a.items.size()));
        TypeKinds(a.itemType);
        AdditionalInfo(a.itemType);
        // Bare primitives have no tag that could announce a null run, so they bypass the run logic
        // below.
        if (a.itemType.binaryType == BinaryType::Primitive) {
          for (const auto& item : a.items) WriteValue(a.itemType, item, where, 0);
          return;
        }
        break;
    }
    size_t run = 0;
    for (const auto& item : a.items) {
      if (item.IsNull()) {
        ++run;
        continue;
      }
      NullRun(run);
      // Checked here because WriteValue goes by itemType, which may still be the default Object
      // for a string array.
      if (a.kind == ArrayKind::SingleString && !item.IsString())
        throw WriteError{where + ": a string array holds a non-string"};
      WriteValue(a.itemType, item, where, 0);
    }
    // Trailing nulls have no later item to flush them; without this the slots would fall short of
    // the declared length.
    NullRun(run);
  }

  size_t maxBytes_;
  std::vector<uint8_t> out_;
  int32_t next_ = 1;
  std::deque<Value> queue_;
  std::unordered_map<const void*, int32_t> ids_;
  std::unordered_map<std::string, int32_t> strings_;
  std::unordered_map<std::string, int32_t> libraries_;
  // Layout key to the id of the first instance written with it.
  std::unordered_map<std::string, int32_t> layouts_;
};

}  // namespace

Result<std::vector<uint8_t>> Write(const Value& root, size_t maxBytes) {
  try {
    // A Writer serves one call: Run moves the buffer out and its id tables belong to that stream.
    Writer w(maxBytes);
    return w.Run(root);
  } catch (const WriteError& e) {
    return Fail("nrbf: " + e.message);
  }
}

}  // namespace wexo::platform::nrbf
