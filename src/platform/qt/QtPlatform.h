#pragma once
// The Qt members of the platform: network, sound and shell. The main window installs its own tab,
// window and history hooks.
namespace vetra {

void InstallQtPlatform();

} // namespace vetra
