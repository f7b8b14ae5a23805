#pragma once
// The save file's byte form of the progress record: MS-NRBF with a root
// "PlayerData" class record holding the 32 stored fields, laid out as the
// binary formatter of the game's original runtime writes them.
#include <cstdint>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/serialization/nrbf_collections.h"
#include "platform/serialization/result.h"
#include "progress/player_data.h"

namespace wexo::progress {

// Names that depend on the runtime that reads the file: the game's library and
// the comparer classes of dictionaries (mobile runtime profiles use another
// string comparer). The defaults are the desktop runtimes' names.
struct SaveFormatSettings {
    platform::nrbf::CollectionSettings collections;
};

// The record in the save file's byte form; nothing is stamped.
platform::Result<std::vector<uint8_t>> SerializePlayerData(const PlayerData& data,
                                                           const SaveFormatSettings& settings = {});

// The raw record decoded from bytes, not completed (no UpdateData, no rebuild
// of the in-memory custom items). Members are matched by name: unknown ones
// are ignored, missing ones stay as PlayerData::Blank() has them. Fails on
// bytes that are not a stream, are damaged, or hold another root class.
platform::Result<PlayerData> DeserializePlayerData(std::span<const uint8_t> bytes);

// The 32 stored members as JSON: the record's JSON field names, dates as ISO
// text, enumeration keys by name, and the stored custom items in full.
nlohmann::ordered_json StoredMembersToJson(const PlayerData& data);

// A record with every stored member filled, custom items included (for the
// save tool, the interoperability check and benchmarks).
PlayerData MakeFilledRecord(size_t discovered = 8, size_t recipes = 4, size_t counts = 3);

}  // namespace wexo::progress
