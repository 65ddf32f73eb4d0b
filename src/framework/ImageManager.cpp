/*
 * Keeps atlas frames under "atlas::frame" names in a stack of scopes and makes sprites from them.
 * load_plist() fills the newest scope, the lookups walk from the newest scope to the oldest, and
 * pop() drops a scope together with its textures. The code counts on scopes_ never being empty:
 * onCreate() opens the base scope and pop() puts a new one in its place. While the manager lives,
 * loaderServices reaches it through two lookup functions set here.
 */
#include "framework/ImageManager.h"

#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "framework/LoaderServices.h"

namespace {

// The frames of an atlas descriptor as the engine's reader makes them. The
// engine cache keeps frames by their bare names, which atlases may share,
// so an atlas that only this call loaded is taken out of it again.
std::map<std::string, eng::IntrusivePtr<eng::SpriteFrame>> readAtlas(const std::string& plist) {
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    const bool loadedHere = !cache.isFileLoaded(plist);
    std::map<std::string, eng::IntrusivePtr<eng::SpriteFrame>> frames;
    if (loadedHere && !cache.addSpriteFramesWithFile(plist)) return frames;
    for (const std::string& name : cache.getFrameNamesOfFile(plist)) {
        // The map holds its own reference to each frame, so the frames outlive their removal from
        // the engine cache below.
        if (eng::SpriteFrame* frame = cache.getSpriteFrameByName(name)) frames[name] = frame;
    }
    if (loadedHere) cache.removeSpriteFramesFromFile(plist);
    return frames;
}

}  // namespace

void ImageManager::onCreate() {
    scopes_.emplace_back();
    loaderServices::setSpriteFrameLookup([](const std::string& name) { return ImageManager::shared().spriteFrame(name); });
    loaderServices::setSpriteLookup([](const std::string& name) { return ImageManager::shared().sprite(name); });
}

ImageManager::~ImageManager() {
    // The lookups call shared(), so they are taken back before the manager is gone.
    loaderServices::setSpriteFrameLookup(nullptr);
    loaderServices::setSpriteLookup(nullptr);
}

void ImageManager::push() { scopes_.emplace_back(); }

void ImageManager::pop() {
    eng::TextureCache& cache = eng::TextureCache::getInstance();
    cache.removeUnusedTextures();
    // Moved into a local, which keeps the textures referenced until the loop below has taken each
    // out of the cache.
    Resources top = std::move(scopes_.back());
    scopes_.pop_back();
    for (auto& [plist, texture] : top.textures) cache.removeTexture(texture.get());
    if (scopes_.empty()) scopes_.emplace_back();
}

void ImageManager::load_plist(const std::string& plist, const std::string& name) {
    const std::string atlas = name.empty() ? plist : name;
    Resources& scope = scopes_.back();
    // Only the newest scope is asked. An atlas that an older scope has is read again here, and its
    // frames then hide the older ones until this scope is popped.
    if (scope.atlases.count(atlas)) return;
    // Recorded before the read, so a descriptor that yields no frames is not tried again in this
    // scope, and hasAtlas() counts it too.
    scope.atlases[atlas] = plist;
    auto frames = readAtlas(plist);
    for (auto& [frameName, frame] : frames) scope.frames.emplace(atlas + "::" + frameName, frame);
    // The texture of the first frame by name stands for the whole atlas; without frames,
    // textureForPLIST() has nothing to find in this scope.
    if (!frames.empty()) scope.textures[plist] = frames.begin()->second->getTexture();
}

bool ImageManager::hasAtlas(const std::string& name) const {
    for (const Resources& scope : scopes_) {
        if (scope.atlases.count(name)) return true;
    }
    return false;
}

eng::IntrusivePtr<eng::SpriteFrame> ImageManager::spriteFrame(const std::string& name) const {
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
        auto it = scope->frames.find(name);
        if (it != scope->frames.end()) return it->second;
    }
    return nullptr;
}

eng::IntrusivePtr<eng::Sprite> ImageManager::sprite(const std::string& name) const {
    eng::IntrusivePtr<eng::Sprite> result;
    // A registered frame wins over an image file of the same name; an empty name never reaches the
    // file loader.
    if (auto frame = spriteFrame(name)) {
        result = eng::Sprite::createWithSpriteFrame(frame.get());
    } else if (!name.empty()) {
        result = eng::Sprite::create(name);
    }
    if (result) result->setResourceName(name);
    if (!result) eng::logf("Sprite with resource [%s] not created.", name.c_str());
    return result;
}

eng::Texture2D* ImageManager::texture(const std::string& path) const {
    return eng::TextureCache::getInstance().addImage(path);
}

eng::Texture2D* ImageManager::textureForPLIST(const std::string& plist) const {
    for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
        auto it = scope->textures.find(plist);
        if (it != scope->textures.end()) return it->second.get();
    }
    eng::logf("texture for plist[%s] not found", plist.c_str());
    return nullptr;
}
