#pragma once
// TextureCache: the one place textures are loaded from image files. Each
// file is decoded once and shared; asynchronous loads decode on a worker
// thread and finish (cache insertion and callback) on the main thread at the
// start of a later frame.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <unordered_map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Texture2D.h"

namespace eng {

class TextureCache {
public:
    using Callback = std::function<void(Texture2D*)>;

    static TextureCache& getInstance();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of an image file found through the search paths; null when
    // the file is missing or no readable PNG or JPEG.
    Texture2D* addImage(const std::string& path);
    // Keeps a texture made elsewhere under a key of its own.
    void addTexture(const std::string& key, const IntrusivePtr<Texture2D>& texture);
    // Loads in the background; callback(texture or null) runs on the main
    // thread. A file already in the cache calls back at once.
    void addImageAsync(const std::string& path, Callback callback);
    Texture2D* getTextureForKey(const std::string& path) const;

    // Drops textures nothing but the cache holds.
    void removeUnusedTextures();
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }
    // Loads still decoding or waiting for their main-thread hand-back.
    size_t getPendingAsyncCount() const { return pending_.size(); }
    // Blocks until the worker has decoded every queued image; their
    // callbacks then run at the next scheduler update. Headless runs call it
    // before each frame, so a load asked for in one frame arrives in the
    // next, whatever the machine's speed.
    void waitForAsyncDecodes();

private:
    TextureCache();
    std::string keyFor(const std::string& path) const;
    void workerLoop();
    void finishAsync(const std::string& key, std::shared_ptr<struct Image> image);

    std::map<std::string, IntrusivePtr<Texture2D>> textures_;
    // Names already resolved to a file, for the current file lookup
    // generation: sprites are made by name every frame in a battle, and each
    // resolution would otherwise ask the file system again.
    mutable std::unordered_map<std::string, std::string> resolved_;
    mutable uint64_t resolvedGeneration_ = 0;
    std::map<std::string, std::vector<Callback>> pending_;  // main thread only

    std::mutex mutex_;  // guards jobs_ and stop_
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::string> jobs_;  // full paths to decode
    bool decoding_ = false;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace eng
