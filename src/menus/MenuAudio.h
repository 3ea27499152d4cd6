#pragma once
// The menus' music and sound switches: a source is enabled exactly when its stored setting is
// "On". Shared by the main menu and the loading screen.
namespace tb {

class Entity;
class Preferences;

void applyMenuAudio(const Preferences& prefs, Entity* music, Entity* sound);

}  // namespace tb
