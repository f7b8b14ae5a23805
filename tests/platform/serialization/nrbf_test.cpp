/*
 * Pins the serializer from both ends: a fixed byte vector must come out of Write and go into Read,
 * and a sample graph must survive the trip with its sharing intact. Streams put together with
 * NrbfBytes then show the reader what other programs produce, which it must accept, and damage,
 * which it must refuse with a message. SampleGraph feeds the round-trip, layout and truncation
 * tests, so a change to its strings or members shifts the counts they expect. The last tests hold
 * the collection builder to its growth rules.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "nrbf_bytes.h"
#include "platform/serialization/nrbf_collections.h"
#include "platform/serialization/nrbf_reader.h"
#include "platform/serialization/nrbf_writer.h"

namespace wexo::platform::nrbf {
namespace {

using testing::NrbfBytes;

// Takes two digits a byte; a lone digit at the end is dropped.
std::vector<uint8_t> FromHex(const std::string& hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// An empty text counts as found in any non-empty vector.
bool Contains(const std::vector<uint8_t>& bytes, const std::string& text) {
  return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

// Both vector tests use these bytes, so writer and reader are held to the same stream. They belong
// to the names, member order and values set in Combo and the write test; a change there breaks the
// match.
const std::string kVectorHex =
    "0001000000ffffffff01000000000000000c020000004247616d654c6962726172792c2056657273696f6e3d302e302e302e"
    "302c2043756c747572653d6e65757472616c2c205075626c69634b6579546f6b656e3d6e756c6c05010000000e43726166"
    "744974656d436f6d626f03000000056974656d41056974656d4206726573756c7401010102000000060300000004776f6f"
    "640a09030000000b";

// The order of the Add calls is part of the byte-for-byte check. All three members are declared as
// strings, and a null fits that declaration too.
std::shared_ptr<ClassObject> Combo(Value a, Value b, Value r) {
  auto c = std::make_shared<ClassObject>();
  c->typeName = "CraftItemCombo";
  c->library = kDefaultLibrary;
  c->Add("itemA", MemberType::String(), std::move(a));
  c->Add("itemB", MemberType::String(), std::move(b));
  c->Add("result", MemberType::String(), std::move(r));
  return c;
}

TEST(Nrbf, WritesTheReferenceVectorByteForByte) {
  auto bytes = Write(Value::Of(Combo(Value::Str("wood"), Value::Null(), Value::Str("wood"))));
  ASSERT_TRUE(bytes) << bytes.error();
  EXPECT_EQ(*bytes, FromHex(kVectorHex));
}

TEST(Nrbf, ReadsTheReferenceVector) {
  auto v = Read(FromHex(kVectorHex));
  ASSERT_TRUE(v) << v.error();
  ASSERT_TRUE(v->IsClass());
  EXPECT_EQ(v->object->typeName, "CraftItemCombo");
  EXPECT_EQ(v->object->library, kDefaultLibrary);
  EXPECT_EQ(v->object->Find("itemA")->value.string, "wood");
  EXPECT_TRUE(v->object->Find("itemB")->value.IsNull());
  EXPECT_EQ(v->object->Find("result")->value.string, "wood");
}

// A root holding a list of two combos (the second by ClassWithId), the same
// combo twice (written once), a dictionary with enum keys and an empty one.
Value SampleGraph(CollectionBuilder& b, std::shared_ptr<ClassObject>& shared) {
  // Sharing goes by object identity: this one pointer is put under both "combos" and "again". The
  // string "Fire" is also used three times (here, as the result of the other combo and as a key in
  // "counts"), which gives the layout test something to fold into one record.
  shared = Combo(Value::Str("Fire"), Value::Str("Water"), Value::Str("Steam"));
  auto other = Combo(Value::Str("Stone"), Value::Null(), Value::Str("Fire"));
  auto root = std::make_shared<ClassObject>();
  root->typeName = "PlayerData";
  root->library = b.settings().library;
  auto cls = b.Class("CraftItemCombo");
  root->Add("combos", MemberType::SystemClass(b.ListTypeName(cls)), b.List(cls, {Value::Of(shared), Value::Of(other)}));
  root->Add("again", cls.member, Value::Of(shared));
  auto cat = b.Enum("PlayerData+AudioCategory");
  auto f32 = b.Single();
  root->Add("volumes", MemberType::SystemClass(b.DictionaryTypeName(cat, f32)),
            b.Dictionary(cat, f32, {{b.EnumValue(cat.name, 0), Value::Of(Primitive::Single(0.75f))},
                                    {b.EnumValue(cat.name, 1), Value::Of(Primitive::Single(1.0f))}}));
  auto str = b.String();
  auto i32 = b.Int32();
  root->Add("counts", MemberType::SystemClass(b.DictionaryTypeName(str, i32)),
            b.Dictionary(str, i32, {{Value::Str("Fire"), Value::Of(Primitive::Int32(3))}}));
  // Same key and value types as "counts" but no entries, so the two differ only in what an empty
  // dictionary leaves out.
  root->Add("none", MemberType::SystemClass(b.DictionaryTypeName(str, i32)), b.Dictionary(str, i32, {}));
  // Ticks and kind are compared separately after reading, since a lost kind would leave the ticks
  // correct.
  root->Add("when", MemberType::Of(PrimitiveType::DateTime),
            Value::Of(Primitive::DateTime(637135310450000000, DateTimeKind::Utc)));
  return Value::Of(root);
}

TEST(Nrbf, RoundTripsCollectionsAndSharing) {
  CollectionBuilder b;
  std::shared_ptr<ClassObject> shared;
  auto bytes = Write(SampleGraph(b, shared));
  ASSERT_TRUE(bytes) << bytes.error();
  auto v = Read(*bytes);
  ASSERT_TRUE(v) << v.error();
  const ClassObject& root = *v->object;

  auto combos = ReadList(root.Find("combos")->value);
  ASSERT_TRUE(combos) << combos.error();
  ASSERT_EQ(combos->size(), 2u);
  // Compares pointers, not contents: two equal copies of the combo would fail here.
  EXPECT_EQ((*combos)[0].object, root.Find("again")->value.object) << "one object, read back as one instance";
  EXPECT_EQ((*combos)[1].object->Find("result")->value.string, "Fire");
  EXPECT_TRUE((*combos)[1].object->Find("itemB")->value.IsNull());

  auto volumes = ReadDictionary(root.Find("volumes")->value);
  ASSERT_TRUE(volumes);
  ASSERT_EQ(volumes->size(), 2u);
  // Entries come back in the order they were given, so index 1 holds the key built from 1 and
  // index 0 the volume 0.75.
  EXPECT_EQ(ReadEnum((*volumes)[1].first), 1);
  EXPECT_FLOAT_EQ((*volumes)[0].second.primitive.AsSingle(), 0.75f);
  auto counts = ReadDictionary(root.Find("counts")->value);
  ASSERT_TRUE(counts);
  ASSERT_EQ(counts->size(), 1u);
  EXPECT_EQ((*counts)[0].first.string, "Fire");
  EXPECT_EQ((*counts)[0].second.primitive.AsInt32(), 3);
  auto none = ReadDictionary(root.Find("none")->value);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  EXPECT_EQ(root.Find("none")->value.object->members.size(), 3u) << "an empty dictionary has no KeyValuePairs";
  const auto& when = root.Find("when")->value.primitive;
  EXPECT_EQ(when.Ticks(), 637135310450000000);
  EXPECT_EQ(when.Kind(), DateTimeKind::Utc);
}

TEST(Nrbf, WriterLaysOutLikeTheFormatter) {
  CollectionBuilder b;
  std::shared_ptr<ClassObject> shared;
  // A stream opens with one kind byte and four 32-bit fields, 1 + 4 * 4 = 17 bytes, so bytes[17]
  // further down is the kind of the first record after the header.
  auto bytes = *Write(SampleGraph(b, shared));
  // Counts overlapping matches too, because the search resumes one byte after the start of the
  // last match.
  auto count = [&](const std::string& s) {
    size_t n = 0;
    for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), s.begin(), s.end())) != bytes.end(); ++it) ++n;
    return n;
  };
  EXPECT_EQ(count("Steam"), 1u) << "a combo referenced twice is written once";
  EXPECT_EQ(count("Fire"), 1u) << "equal strings are written once";
  // The byte 6 is the length of "result", so this finds the member name as a length-prefixed
  // string. Member names are stored with the first record of a class; a later record that points
  // back to that layout has none.
  EXPECT_EQ(count("itemResult") + count("\x06result"), 1u) << "the second combo reuses the layout";
  // 0x42 is 66, the length of the library name. With that byte in front only a length-prefixed
  // copy counts; the name is also spelled out inside generic type names, where other text precedes
  // it.
  EXPECT_EQ(count("\x42" + std::string(kDefaultLibrary)), 1u) << "one library record";
  // The library follows the header directly: the root needs it.
  EXPECT_EQ(bytes[17], 12);
  // One comparer record shared by both string-keyed dictionaries.
  // (A comparer record is its name followed by a member count of 0.)
  EXPECT_EQ(count(b.settings().stringComparer + std::string(4, '\0')), 1u);
  // The four zero bytes are the comparer's member count. They matter because the name of a list of
  // combos can end in the same text, but is followed by a count above zero.
  EXPECT_EQ(count("PublicKeyToken=null]]" + std::string(4, '\0')), 1u) << "one enum comparer record";
  EXPECT_EQ(count("value__"), 1u) << "the second enum record is a ClassWithId";
  // KeyValuePairs appears in exactly the two non-empty dictionaries' layouts.
  EXPECT_EQ(count("KeyValuePairs"), 2u);
}

// The root here is a system dictionary, which needs no library of its own. The first thing that
// does is the enum key inside the array of pairs, so the library record has to appear in the
// middle of the array.
TEST(Nrbf, LibraryIsWrittenBeforeItsFirstUseInsideAnArray) {
  CollectionBuilder b;
  auto cat = b.Enum("PlayerData+AudioCategory");
  auto f32 = b.Single();
  auto root = b.Dictionary(cat, f32, {{b.EnumValue(cat.name, 0), Value::Of(Primitive::Single(0.5f))}});
  auto bytes = *Write(root);
  // Gives the offset of the first match, or bytes.size() when there is none.
  auto at = [&](const std::string& s) {
    return std::search(bytes.begin(), bytes.end(), s.begin(), s.end()) - bytes.begin();
  };
  // BinaryArray of pairs, then the library, then the first inline pair record.
  auto library = at("\x42GameLibrary");
  // The array's type name only spells the library as text and needs no record for it. The pair's
  // layout, found by its length-prefixed member name "key", refers to the library by id, so the
  // record must come between the two.
  EXPECT_LT(at("KeyValuePair`2[[PlayerData+AudioCategory, GameLibrary, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null],[System.Single"), library);
  EXPECT_LT(library, at("\x03key"));
  auto v = Read(bytes);
  ASSERT_TRUE(v) << v.error();
  auto entries = ReadDictionary(*v);
  ASSERT_TRUE(entries);
  EXPECT_EQ(entries->size(), 1u);
}

TEST(Nrbf, ComparerNamesOfDesktopAndMobileRuntimesBothRead) {
  // An unset comparer name must give a type name containing GenericEqualityComparer, and a set one
  // must appear as given. The entries read back the same either way, so the reader may not depend
  // on one particular comparer.
  for (std::string comparer : {"", "System.Collections.Generic.InternalStringComparer"}) {
    CollectionSettings s;
    s.stringComparer = comparer;
    CollectionBuilder b(s);
    auto dict = b.Dictionary(b.String(), b.Int32(), {{Value::Str("Wood"), Value::Of(Primitive::Int32(2))}});
    auto bytes = *Write(dict);
    EXPECT_TRUE(Contains(bytes, comparer.empty() ? "GenericEqualityComparer" : "InternalStringComparer"));
    auto v = Read(bytes);
    ASSERT_TRUE(v) << v.error();
    auto entries = ReadDictionary(*v);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].first.string, "Wood");
  }
}

// What other writers do: gapped ids, negative ids for inline structs, a string
// repeated by reference, forward references, a library record between array
// items, null runs, and an old runtime's dictionary with a comparer that has members.
TEST(Nrbf, ReadsStreamsFromOtherWriters) {
  const std::string lib = "GameLibrary, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
  NrbfBytes s;
  // The root id is 7, so the reader has to find the root by id and cannot assume 1.
  s.Header(7);
  s.Library(40, lib);
  s.U8(5).I32(7).Lps("Root").I32(4).Lps("list").Lps("pair").Lps("name").Lps("later");
  // All the member type bytes come first, then the extra data of those types that have some. Of
  // these four only Class does: the type name and library id that follow belong to "pair".
  s.U8(6).U8(4).U8(1).U8(2);  // StringArray, Class, String, Object
  s.Lps("Pair").I32(40);
  // This closes the layout with the library of Root itself. The four values then follow in member
  // order: list, pair, name, later.
  s.I32(40);
  s.Ref(90);                             // list: forward reference
  // The record carries its own layout: one primitive member of type 8 (Int32), library 40, then
  // the value 5. Its negative id still names that layout for later records.
  s.U8(5).I32(-13).Lps("Pair").I32(1).Lps("v").U8(0).U8(8).I32(40).I32(5);  // inline struct, negative id
  s.String(21, "Fire");
  s.Ref(95);                             // forward reference to an object array
  // The items fill the six slots as 1 reference + 2 nulls + 1 string + 1 null + 1 reference. The
  // library record in between takes no slot; counting it would shift "Wood" and everything after
  // it.
  s.U8(17).I32(90).I32(6);               // string[6]
  s.Ref(21);                             // repeated string
  s.U8(13).U8(2);                        // two nulls
  s.Library(41, "Other, Version=0.0.0.0");
  s.String(30, "Wood");
  s.Null();
  s.Ref(21);
  // The 300 slots are one boxed int, one struct and a run of 298 nulls, so a long array of nulls
  // is valid as long as it stays modest.
  s.U8(16).I32(95).I32(300);             // object[300]
  s.U8(8).U8(8).I32(12);                 // a boxed int
  // Object id -99, layout id -13, then only the value 6: names and types come from the earlier
  // Pair record.
  s.U8(1).I32(-99).I32(-13).I32(6);      // a second struct by layout id of the first
  s.U8(14).I32(298);                     // 298 nulls
  s.End();
  auto v = Read(s.b);
  ASSERT_TRUE(v) << v.error();
  const ClassObject& root = *v->object;
  EXPECT_EQ(root.library, lib);
  const auto& items = root.Find("list")->value.array->items;
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(items[0].string, "Fire");
  EXPECT_TRUE(items[1].IsNull() && items[2].IsNull() && items[4].IsNull());
  EXPECT_EQ(items[3].string, "Wood");
  EXPECT_EQ(items[5].string, "Fire");
  const auto& pair = root.Find("pair")->value;
  ASSERT_TRUE(pair.IsClass());
  EXPECT_TRUE(pair.object->valueType);
  // ReadEnum takes an enum object with a value__ member, so the Int32 from the pair is wrapped in
  // one to be read; it must give the 5 written above.
  EXPECT_EQ(ReadEnum(Value::Of(std::make_shared<ClassObject>(ClassObject{"E", "", true, {{"value__", MemberType::Of(PrimitiveType::Int32), pair.object->members[0].value}}}))), 5);
  EXPECT_EQ(root.Find("name")->value.string, "Fire");
  const auto& later = root.Find("later")->value.array->items;
  ASSERT_EQ(later.size(), 300u);
  EXPECT_EQ(later[0].primitive.AsInt32(), 12);
  EXPECT_EQ(later[1].object->members[0].value.primitive.AsInt32(), 6);
  EXPECT_TRUE(later[299].IsNull());
}

// Unlike the empty dictionary our builder makes, this one does have a KeyValuePairs member, which
// points to an array of length 0. Both forms must read as no entries.
TEST(Nrbf, OldRuntimeDictionaryWithEmptyPairsAndAnyHashSize) {
  NrbfBytes s;
  s.Header();
  s.U8(4).I32(1).Lps("System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=2.0.0.0]]");
  s.I32(4).Lps("Version").Lps("Comparer").Lps("HashSize").Lps("KeyValuePairs");
  // Type bytes for the four members: primitive, system class, primitive, system class. Their extra
  // data follows in the same order, so each 8 (Int32) and each class name must stay in its place.
  s.U8(0).U8(3).U8(0).U8(3).U8(8).Lps("System.Collections.Generic.EqualityComparer`1+DefaultComparer").U8(8).Lps("KVP[]");
  // Version 0, comparer in object 2, hash size 12, pairs in object 3. 12 is not a size that
  // DictionaryHashSize is shown to give, so the reader must take it without checking it against
  // the growth table.
  s.I32(0).Ref(2).I32(12).Ref(3);
  s.U8(4).I32(2).Lps("System.Collections.Generic.EqualityComparer`1+DefaultComparer").I32(1).Lps("junk").U8(0).U8(8).I32(5);
  // Array id 3, single-dimensional, rank 1, length 0, with items of a system class named KVP.
  s.U8(7).I32(3).U8(0).I32(1).I32(0).U8(3).Lps("KVP");
  s.End();
  auto v = Read(s.b);
  ASSERT_TRUE(v) << v.error();
  auto entries = ReadDictionary(*v);
  ASSERT_TRUE(entries) << entries.error();
  EXPECT_TRUE(entries->empty());
}

// The message is a fragment that must occur somewhere in the error, so the rest of the wording may
// change freely.
struct BadStream {
  const char* what;
  std::vector<uint8_t> bytes;
  const char* message;
};

// Wraps one record in an otherwise valid stream: object 1, a Box whose member v is declared as
// Object and so admits many kinds of record. Id 1 is taken, so the callbacks number new objects
// from 2, while Ref(1) points back at the Box and String(1) repeats its id. The end record is
// added after the callback.
std::vector<uint8_t> ClassWithOneObjectMember(const std::function<void(NrbfBytes&)>& value) {
  NrbfBytes s;
  s.Header().U8(4).I32(1).Lps("Box").I32(1).Lps("v").U8(2);
  value(s);
  return s.End().b;
}

// Several cases concern declared sizes. An Int32 array can be checked against the bytes left, but
// an object array can be filled by one short null run, so 200000 nulls need a limit of their own,
// one that still admits the 300 slots accepted above. For string lengths, 90 01 means 16 + 128 =
// 144 characters where almost none follow, and FF FF FF FF 7F supplies 35 bits where 31 are
// allowed.
TEST(Nrbf, RefusesDamagedStreamsWithClearErrors) {
  std::vector<BadStream> cases = {
      {"empty", {}, "truncated"},
      {"not a stream", NrbfBytes().U8(0x50).U8(0x4B).b, "no header"},
      {"wrong version", NrbfBytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().b, "version"},
      {"unknown record", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(0x33); }), "unknown record kind 51"},
      {"class without types", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(3); }), "not supported"},
      {"jagged array", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(7).I32(2).U8(1).I32(1).I32(1).U8(1); }), "not supported"},
      {"missing reference", ClassWithOneObjectMember([](NrbfBytes& s) { s.Ref(44); }), "not in the stream"},
      {"self reference", ClassWithOneObjectMember([](NrbfBytes& s) { s.Ref(1); }), "cycle"},
      {"missing root", NrbfBytes().Header(5).End().b, "root object"},
      {"huge array", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(15).I32(2).I32(0x7FFFFFFF).U8(8); }), "larger than the rest"},
      {"huge object array", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(16).I32(2).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF); }), "too many"},
      {"many nulls from few bytes", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(16).I32(2).I32(200000).U8(14).I32(200000); }), "too many"},
      {"object in a string array", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(17).I32(2).I32(1).U8(8).U8(8).I32(5); }), "where a string is declared"},
      {"reference from a string array to an array", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(17).I32(2).I32(1).Ref(2); }), "where a string is declared"},
      {"negative length", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(17).I32(2).I32(-1); }), "negative"},
      {"null run too long", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(16).I32(2).I32(3).U8(13).U8(4); }), "passes the end"},
      {"null run as member", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(13).U8(2); }), "not allowed"},
      {"duplicate id", ClassWithOneObjectMember([](NrbfBytes& s) { s.String(1, "x"); }), "appears twice"},
      {"unknown layout", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(1).I32(2).I32(77); }), "not defined"},
      {"unknown library", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(5).I32(-2).Lps("E").I32(0).I32(9); }), "library id 9"},
      {"bad string length", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(6).I32(2).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x7F); }), "31 bits"},
      {"long string past end", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(6).I32(2).U8(0x90).U8(0x01).U8('a'); }), "truncated"},
      {"bad primitive type", ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(8).U8(4); }), "invalid primitive type 4"},
      {"method call", NrbfBytes().Header().U8(21).b, "remoting"},
  };
  // A stream that decodes by mistake ends the test at the ASSERT, because there is no error text
  // to look at; a wrong message only fails its own case and the loop goes on.
  for (const auto& c : cases) {
    auto v = Read(c.bytes);
    ASSERT_FALSE(v) << c.what;
    EXPECT_NE(v.error().find(c.message), std::string::npos) << c.what << ": " << v.error();
  }
}

TEST(Nrbf, RefusesCyclesThroughArraysAndDeepNesting) {
  // Root -> array 2 -> root.
  auto cycle = ClassWithOneObjectMember([](NrbfBytes& s) { s.U8(16).I32(2).I32(1).Ref(1); });
  // An array sits between the root and itself, so watching only the references held by class
  // members would not find this cycle.
  EXPECT_NE(Read(cycle).error().find("cycle"), std::string::npos);

  // 100 inline structs nested in each other.
  NrbfBytes s;
  s.Header().U8(4).I32(1).Lps("Box").I32(1).Lps("v").U8(2);
  // Each box is written as the value of the one before, with ids from -2 down to -101, so the
  // reader goes a level deeper for each record. The null that follows fills the innermost member
  // and leaves depth as the only thing wrong.
  for (int i = 0; i < 100; ++i) s.U8(4).I32(-2 - i).Lps("Box" + std::to_string(i)).I32(1).Lps("v").U8(2);
  s.Null().End();
  auto deep = Read(s.b);
  ASSERT_FALSE(deep);
  EXPECT_NE(deep.error().find("nested too deeply"), std::string::npos) << deep.error();

  // A chain of 100 top-level objects each referencing the next.
  NrbfBytes chain;
  chain.Header();
  // Nothing is nested in the bytes here: the depth appears only when references are followed, 1 to
  // 2 to 3 and on to 101. A limit on nested records alone would let this chain through.
  for (int i = 1; i <= 100; ++i) {
    chain.U8(4).I32(i).Lps("Box").I32(1).Lps("v").U8(2);
    chain.Ref(i + 1);
  }
  // Object 101 exists so that the last reference resolves; without it the stream could be refused
  // for a missing object instead of for its depth.
  chain.U8(6).I32(101).Lps("end").End();
  auto longChain = Read(chain.b);
  ASSERT_FALSE(longChain);
  EXPECT_NE(longChain.error().find("nested too deeply"), std::string::npos) << longChain.error();
}

TEST(Nrbf, EveryTruncationAndEveryFlippedByteIsHandled) {
  CollectionBuilder b;
  std::shared_ptr<ClassObject> shared;
  auto bytes = *Write(SampleGraph(b, shared));
  // Covers each proper prefix, from no bytes to all but the last. Even the longest must fail,
  // since it lacks the closing end record.
  for (size_t n = 0; n < bytes.size(); ++n) {
    std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n));
    auto v = Read(cut);
    ASSERT_FALSE(v) << "prefix of " << n << " bytes";
    EXPECT_FALSE(v.error().empty());
  }
  size_t refused = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Flips the lowest bit, the highest bit and all bits in turn, on a fresh copy, so just one
    // byte is wrong at a time.
    for (uint8_t flip : {0x01, 0x80, 0xFF}) {
      auto damaged = bytes;
      damaged[i] ^= flip;
      if (!Read(damaged)) ++refused;  // must not crash; many flips still decode
    }
  }
  EXPECT_GT(refused, 0u);
}

TEST(Nrbf, WriterRefusesValuesThatDoNotFitTheirType) {
  auto c = std::make_shared<ClassObject>();
  c->typeName = "Box";
  // The declared type and the value disagree. Write has to notice this and name the class and
  // member in its error.
  c->Add("n", MemberType::Of(PrimitiveType::Int32), Value::Str("three"));
  auto r = Write(Value::Of(c));
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().find("Box.n"), std::string::npos);
  // Single and Int32 are both four bytes wide, so a check by size would pass; the primitive types
  // themselves must match.
  c->members[0].value = Value::Of(Primitive::Single(1.0f));
  EXPECT_FALSE(Write(Value::Of(c)));
  // A bare string is a valid member value but not a valid root.
  EXPECT_FALSE(Write(Value::Str("root")));
}

TEST(NrbfCollections, GrowthFollowsTheRuntime) {
  struct Case {
    size_t count;
    int32_t hash;
  };
  // Sizes come from a table in which each entry is at least double the last: 3, 7, 17, 37, 89.
  // Doubling 37 gives 74, which takes 89 and not the nearer prime 79. The counts sit on the
  // borders: 3 entries still fit in 3, and the fourth moves to 7.
  for (auto [count, hash] : std::vector<Case>{{0, 0}, {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {17, 17}, {18, 37},
                                              {38, 89}, {90, 197}, {198, 431}, {432, 919}, {920, 1931},
                                              {1932, 4049}, {4050, 8419}, {8420, 17519}, {17520, 36353}}) {
    EXPECT_EQ(DictionaryHashSize(count), hash) << count;
  }
  // Nothing is reserved for an empty list. The first item reserves 4 slots and the capacity then
  // doubles, so 5 items need 8 and 1000 need 1024.
  EXPECT_EQ(ListCapacity(0), 0u);
  EXPECT_EQ(ListCapacity(1), 4u);
  EXPECT_EQ(ListCapacity(4), 4u);
  EXPECT_EQ(ListCapacity(5), 8u);
  EXPECT_EQ(ListCapacity(1000), 1024u);
}

TEST(NrbfCollections, ListsKeepCapacityAndShareTheEmptyArray) {
  CollectionBuilder b;
  // Five items take a capacity of 8, so _items has three slots beyond _size. ReadList must stop at
  // _size and return 5 values, not 8.
  auto list = b.List(b.String(), {Value::Str("a"), Value::Str("b"), Value::Str("c"), Value::Str("d"), Value::Str("e")});
  EXPECT_EQ(list.object->Find("_items")->value.array->items.size(), 8u);
  EXPECT_EQ(list.object->Find("_size")->value.primitive.AsInt32(), 5);
  auto e1 = b.List(b.String(), {});
  auto e2 = b.List(b.String(), {});
  // Pointer comparison again: empty lists from one builder must hold the very same array object.
  EXPECT_EQ(e1.object->Find("_items")->value.array, e2.object->Find("_items")->value.array);
  auto items = ReadList(list);
  ASSERT_TRUE(items);
  EXPECT_EQ(items->size(), 5u);
  // members[1] is _size, reached by position. The array has 8 slots, so 9 is the smallest size
  // that passes its end.
  list.object->members[1].value = Value::Of(Primitive::Int32(9));
  EXPECT_FALSE(ReadList(list)) << "a size past the array is refused";
}

}  // namespace
}  // namespace wexo::platform::nrbf
