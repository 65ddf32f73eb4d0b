#pragma once
// LoaderServices: how the layout loader reaches the services of other
// subsystems: pictures by name and the localisation of texts. The image
// manager and the language install their own functions at start-up; until
// then the engine's sprite-frame and texture caches answer for pictures and
// texts stay as written. The user data store installs the player's settings.
#include <functional>
#include <string>

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace loaderServices {

using SpriteFrameLookup = std::function<eng::IntrusivePtr<eng::SpriteFrame>(const std::string& name)>;
using SpriteLookup = std::function<eng::IntrusivePtr<eng::Sprite>(const std::string& name)>;
using Localizer = std::function<std::string(const std::string& text, int depth)>;
// A yes/no setting of the player's ("use_fullscreen"); the user data store
// installs it. Without it every setting reads as its fallback.
using SettingLookup = std::function<bool(const std::string& key, bool fallback)>;

// An empty function restores the default.
void setSpriteFrameLookup(SpriteFrameLookup lookup);
void setSpriteLookup(SpriteLookup lookup);
void setLocalizer(Localizer localizer);
void setSettingLookup(SettingLookup lookup);

// The frame of that picture name, or null (no message).
eng::IntrusivePtr<eng::SpriteFrame> spriteFrame(const std::string& name);
// A new sprite of a frame of that name, else of the image file of that
// name; null, with "Sprite with resource [name] not created." logged, when
// neither exists.
eng::IntrusivePtr<eng::Sprite> sprite(const std::string& name);
std::string localize(const std::string& text, int depth);
bool setting(const std::string& key, bool fallback);

}  // namespace loaderServices
