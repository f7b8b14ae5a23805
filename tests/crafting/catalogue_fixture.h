#pragma once
// Points the asset store at a fixture catalogue folder (tests/fixtures/catalogues/<name>) and resets the
// active record, so each test starts from the files alone.
#include <filesystem>
#include <string>

#include "crafting/catalogue.h"
#include "platform/assets/asset_store.h"
#include "platform/services/log.h"
#include "progress/player_data.h"

namespace wexo::fixtures {

inline std::filesystem::path CatalogueFixture(const std::string& name) {
    return std::filesystem::path(WEXO_SOURCE_DIR) / "tests" / "fixtures" / "catalogues" / name;
}

inline crafting::Catalogue LoadFixtureCatalogue(const std::string& name) {
    platform::SetLogQuiet(true);
    platform::AssetStore::Get().SetRoots({CatalogueFixture(name)});
    return crafting::Catalogue::Load("items", "recipes");
}

// Restores "no scene controller" when a test ends.
struct ActiveRecordScope {
    explicit ActiveRecordScope(progress::PlayerData* record) { progress::PlayerData::SetActiveRecord(record); }
    ~ActiveRecordScope() { progress::PlayerData::ClearActiveDataSource(); }
};

}  // namespace wexo::fixtures
