/*
 * Routes the layout loader's requests for pictures, texts and settings to functions kept in one
 * shared record. Each query calls the installed function if there is one, else uses the engine's
 * own lookup or hands back its argument. Without a sprite lookup, sprite() goes through
 * spriteFrame(), so an installed frame lookup serves sprites too.
 */
#include "framework/LoaderServices.h"

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"

namespace loaderServices {

namespace {

struct Services {
    SpriteFrameLookup spriteFrame;
    SpriteLookup sprite;
    Localizer localize;
    SettingLookup setting;
};

// Built on first use, so a setter that runs during another file's static initialisation still
// finds a constructed record.
Services& services() {
    static Services s;
    return s;
}

}  // namespace

void setSpriteFrameLookup(SpriteFrameLookup lookup) { services().spriteFrame = std::move(lookup); }
void setSpriteLookup(SpriteLookup lookup) { services().sprite = std::move(lookup); }
void setLocalizer(Localizer localizer) { services().localize = std::move(localizer); }
void setSettingLookup(SettingLookup lookup) { services().setting = std::move(lookup); }

eng::IntrusivePtr<eng::SpriteFrame> spriteFrame(const std::string& name) {
    if (services().spriteFrame) return services().spriteFrame(name);
    return eng::IntrusivePtr<eng::SpriteFrame>(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name));
}

eng::IntrusivePtr<eng::Sprite> sprite(const std::string& name) {
    // An installed lookup has the last word: its null is returned as is, without fallback or log
    // line.
    if (services().sprite) return services().sprite(name);
    eng::IntrusivePtr<eng::Sprite> result;
    if (auto frame = spriteFrame(name)) {
        result = eng::Sprite::createWithSpriteFrame(frame.get());
    } else {
        result = eng::Sprite::create(name);
    }
    if (!result) eng::logf("Sprite with resource [%s] not created.", name.c_str());
    return result;
}

std::string localize(const std::string& text, int depth) {
    return services().localize ? services().localize(text, depth) : text;
}

bool setting(const std::string& key, bool fallback) {
    return services().setting ? services().setting(key, fallback) : fallback;
}

}  // namespace loaderServices
