#pragma once
// ImageManager: turns picture names into sprites. Pictures inside texture
// atlases are named "atlas::frame" ("images::gamescene/icon_pause.png");
// atlases are registered in resource scopes kept as a stack: the base scope
// lives for the whole game, a level opens a scope of its own and drops it
// (with its textures) when it ends. Lookups search the newest scope first.
// Any other name is read as an image file through the texture cache.
//
//   ImageManager::shared().load_plist("atlases/images.atlas.xml", "images");
//   auto icon = ImageManager::shared().sprite("images::gamescene/icon_pause.png");
#include <deque>
#include <map>
#include <string>

#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "framework/Singlton.h"

class ImageManager : public Singlton<ImageManager> {
    friend class Singlton<ImageManager>;

public:
    // Opens a new, empty scope.
    void push();
    // Drops the newest scope: textures nothing uses any more leave the
    // engine's texture cache, and so do the textures of that scope. The
    // base scope is never dropped; popping it only empties it.
    void pop();
    size_t getScopeCount() const { return scopes_.size(); }

    // Registers the frames of an atlas descriptor in the newest scope under
    // name + "::" + frame name (plist when name is empty). An atlas the
    // newest scope already has is not read again.
    void load_plist(const std::string& plist, const std::string& name);
    // Whether any scope has registered an atlas of that name.
    bool hasAtlas(const std::string& name) const;

    // A new sprite of the frame of that name, else of the image file of
    // that name; null, with "Sprite with resource [name] not created."
    // logged, when neither exists.
    eng::IntrusivePtr<eng::Sprite> sprite(const std::string& name) const;
    // The frame of that name, or null (no message).
    eng::IntrusivePtr<eng::SpriteFrame> spriteFrame(const std::string& name) const;
    // The texture cache's texture of an image file.
    eng::Texture2D* texture(const std::string& path) const;
    // The texture registered for an atlas, or null after logging
    // "texture for plist[plist] not found".
    eng::Texture2D* textureForPLIST(const std::string& plist) const;

    ~ImageManager() override;

private:
    ImageManager() = default;
    void onCreate() override;

    struct Resources {
        std::map<std::string, eng::IntrusivePtr<eng::SpriteFrame>> frames;
        std::map<std::string, eng::IntrusivePtr<eng::Texture2D>> textures;  // by plist path
        std::map<std::string, std::string> atlases;                         // atlas name -> plist
    };
    std::deque<Resources> scopes_;
};
