/*
 * Loads a list of textures in the background and calls back once when they are done. Each file
 * goes through load to the texture cache, and each arrival comes back through progress, which
 * registers waiting atlases, counts and moves the bar. addPlists adds further files to the same
 * count. Since an arrival may come at once, the lists must be filled before load is called.
 */
#include "menus/LayerLoader.h"

#include "engine/InstantActions.h"
#include "engine/TextureCache.h"
#include "framework/ImageManager.h"

eng::IntrusivePtr<LayerLoader> LayerLoader::create(std::vector<std::string> files, std::function<void()> callback) {
    return eng::make<LayerLoader>(std::move(files), std::move(callback));
}

bool LayerLoader::init(std::vector<std::string> files, std::function<void()> callback) {
    if (!eng::Layer::init()) return false;
    callback_ = std::move(callback);
    if (auto picture = ImageManager::shared().sprite("images/progbar1.png")) {
        bar_ = eng::ProgressTimer::create(picture.get());
        // Seen on the title screen; the loading scene hides the whole loader.
        bar_->setType(eng::ProgressTimer::Type::Bar);
        // The bar changes in width only, and the midpoint at x = 0 makes it grow from the left
        // edge.
        bar_->setBarChangeRate(eng::Vec2(1, 0));
        bar_->setMidpoint(eng::Vec2(0, 0.5f));
        bar_->setPercentage(0);
        addChild(bar_);
    }
    // The whole list is stored first, so that early arrivals are measured against the full total.
    files_ = std::move(files);
    // Walks a copy, so the loop stays valid if files_ grows while a load reports back. The empty
    // atlas name means there is no plist to register.
    for (const std::string& file : std::vector<std::string>(files_)) load(file, {});
    return true;
}

void LayerLoader::addPlists(const std::vector<Atlas>& atlases) {
    static const std::string kPlist = ".plist";
    // Taken by value, so an empty name can be replaced by the plist path without touching the
    // caller's list.
    for (Atlas atlas : atlases) {
        if (atlas.second.empty()) atlas.second = atlas.first;
        atlases_.push_back(atlas);
        const std::string& plist = atlas.first;
        if (plist.size() < kPlist.size() || plist.compare(plist.size() - kPlist.size(), kPlist.size(), kPlist) != 0)
            continue;
        // "ui/a.plist" queues the texture "ui/a.png". An entry without that ending stays in
        // atlases_ but queues no file of its own.
        const std::string texture = plist.substr(0, plist.size() - kPlist.size()) + ".png";
        files_.push_back(texture);
        load(texture, atlas.second);
    }
}

void LayerLoader::load(const std::string& file, const std::string& atlas) {
    // Each pending load holds a reference, so the loader lives until its last texture has
    // reported.
    eng::IntrusivePtr<LayerLoader> self(this);
    eng::TextureCache::getInstance().addImageAsync(file, [self, atlas](eng::Texture2D*) { self->progress(atlas); });
}

void LayerLoader::progress(const std::string& atlas) {
    if (!atlas.empty()) {
        // The plist is registered only now, after its texture has arrived.
        for (const Atlas& queued : atlases_)
            if (queued.second == atlas) ImageManager::shared().load_plist(queued.first, queued.second);
    }
    ++loaded_;
    // Three of four files give 75. The check for an empty list avoids a division by zero.
    if (bar_ && !files_.empty()) bar_->setPercentage(100.0f * float(loaded_) / float(files_.size()));
    // Textures already in the cache arrive at once, while files are still
    // being queued: the loader finishes only once it is on the screen.
    if (isRunning() && isComplete()) finish();
}

void LayerLoader::onEnter() {
    eng::Layer::onEnter();
    // Nothing to wait for: finish at the next frame, once the owner is set.
    if (isComplete() && !finished_)
        runAction(eng::CallFunc::create([self = eng::IntrusivePtr<LayerLoader>(this)] { self->finish(); }));
}

void LayerLoader::finish() {
    // Both progress and the action from onEnter can end here. The flag is set before the callback
    // runs, so a repeated call returns at once.
    if (finished_) return;
    finished_ = true;
    if (callback_) callback_();
}
