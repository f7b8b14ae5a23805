#pragma once
// The game's account and storage services: the Firebase-compatible provider that Online/CloudSettings.json
// names, installed on first use. A build whose settings name no project gets a provider that sends
// nothing anywhere and says so.
#include <filesystem>

#include "platform/services/cloud_settings.h"

namespace wexo::online {

// The settings asset (empty settings, and a log line, when it is missing).
platform::CloudSettings LoadCloudSettings();

// Where the sign-in is kept between runs: beside the save file.
std::filesystem::path SessionFilePath();

// Installs the services unless some are installed already (tests install doubles first).
void EnsureCloudServices();

}  // namespace wexo::online
