/*
 * Keeps one texture per resolved file path, loaded at once or in the background. A background
 * request queues its key for a single worker thread, which reads and decodes the file; the result
 * goes back through the scheduler to the main thread, where finishAsync makes the texture and runs
 * the waiting callbacks. The texture, pending and resolved maps have no lock and belong to the
 * main thread; mutex_ guards the job queue, stop_ and decoding_.
 */
#include "engine/TextureCache.h"

#include <fstream>
#include <sstream>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"

namespace eng {

namespace {
IntrusivePtr<Texture2D> textureFrom(Image& image, const std::string& path) {
    // An image without a size gives null, which is how a failed background decode reaches the
    // callbacks. The pixels are moved out of the image, so it can be used once.
    if (image.width <= 0 || image.height <= 0) return nullptr;
    auto t = Texture2D::createWithPixels(image.width, image.height, std::move(image.rgba));
    if (t) t->setPath(path);
    return t;
}

std::string readWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
}  // namespace

TextureCache& TextureCache::getInstance() {
    // The director (and its main-thread queue) must outlive the cache.
    Director::getInstance();
    static TextureCache cache;
    return cache;
}

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    // The join happens without the lock, since the worker needs it to see stop_. An image being
    // decoded is finished first; queued jobs are dropped.
    if (worker_.joinable()) worker_.join();
}

std::string TextureCache::keyFor(const std::string& path) const {
    auto& files = FileUtils::getInstance();
    // A new lookup generation means a name may now resolve to another file, so remembered paths
    // are discarded.
    if (resolvedGeneration_ != files.getLookupGeneration()) {
        resolved_.clear();
        resolvedGeneration_ = files.getLookupGeneration();
    }
    if (auto it = resolved_.find(path); it != resolved_.end()) return it->second;
    std::string full = files.fullPathForFilename(path);
    if (full.empty()) return path;  // not remembered: the file may appear later
    resolved_.emplace(path, full);
    return full;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string key = keyFor(path);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    std::string bytes = FileUtils::getInstance().getDataFromFile(key);
    Image image;
    // A failure stores nothing, so the next call reads the file again.
    if (!image.decode(bytes)) return nullptr;
    auto texture = textureFrom(image, key);
    if (!texture) return nullptr;
    textures_[key] = texture;
    return texture.get();
}

void TextureCache::addTexture(const std::string& key, const IntrusivePtr<Texture2D>& texture) {
    if (!key.empty() && texture) textures_[key] = texture;
}

void TextureCache::addImageAsync(const std::string& path, Callback callback) {
    std::string key = keyFor(path);
    if (auto it = textures_.find(key); it != textures_.end()) {
        // For a cached texture the callback runs before this method returns; otherwise it runs
        // later.
        if (callback) callback(it->second.get());
        return;
    }
    auto& waiting = pending_[key];
    // The first request for a key starts the load and later ones just join the list: three
    // requests give one decode and three callbacks.
    waiting.push_back(std::move(callback));
    if (waiting.size() > 1) return;  // already on its way
    if (!resolved_.count(path)) {
        // No file of the game's to read (missing, or refused by the file
        // utilities): never read the name as it stands; the callbacks get
        // no texture at the next hand-back.
        Director::getInstance().getScheduler().performInMainThread(
            [this, key] { finishAsync(key, std::make_shared<Image>()); });
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(key);
        if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
    }
    wake_.notify_one();
}

void TextureCache::workerLoop() {
    for (;;) {
        std::string key;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
            if (stop_) return;
            key = std::move(jobs_.front());
            jobs_.pop_front();
            // Set under the same lock as the pop, so a waiter cannot find the queue empty while
            // this job is still running.
            decoding_ = true;
        }
        auto image = std::make_shared<Image>();
        image->decode(readWholeFile(key));
        // Posted before decoding_ is cleared: when waitForAsyncDecodes returns because the work is
        // done, each result is already queued for the main thread, though its callbacks may not
        // have run.
        Director::getInstance().getScheduler().performInMainThread(
            [this, key, image] { finishAsync(key, image); });
        {
            std::lock_guard<std::mutex> lock(mutex_);
            decoding_ = false;
        }
        idle_.notify_all();
    }
}

void TextureCache::waitForAsyncDecodes() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (jobs_.empty() && !decoding_); });
}

void TextureCache::finishAsync(const std::string& key, std::shared_ptr<Image> image) {
    // The list is taken out before any callback runs, so a callback may request the same key again
    // without changing the list being walked.
    auto node = pending_.extract(key);
    Texture2D* texture = nullptr;
    if (auto it = textures_.find(key); it != textures_.end()) {
        texture = it->second.get();  // loaded synchronously meanwhile
    } else if (auto made = textureFrom(*image, key)) {
        textures_[key] = made;
        texture = made.get();
    }
    if (node.empty()) return;
    // Keep the texture alive through callbacks that might empty the cache.
    IntrusivePtr<Texture2D> hold(texture);
    for (auto& cb : node.mapped())
        if (cb) cb(texture);
}

Texture2D* TextureCache::getTextureForKey(const std::string& path) const {
    auto it = textures_.find(path);
    // The name is tried as given first, which finds textures added under a made-up key, then as a
    // resolved path.
    if (it == textures_.end()) it = textures_.find(keyFor(path));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 means the cache holds the last reference.
        if (it->second->referenceCount() == 1) it = textures_.erase(it);
        else ++it;
    }
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.get() == texture) it = textures_.erase(it);
        else ++it;
    }
}

// Textures held elsewhere live on, and loads still pending will add theirs afterwards.
void TextureCache::removeAllTextures() { textures_.clear(); }

}  // namespace eng
