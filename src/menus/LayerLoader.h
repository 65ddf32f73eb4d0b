#pragma once
// LayerLoader: an invisible layer that loads textures in the background
// through the texture cache's worker and registers atlases as their
// textures arrive. The completion callback runs once, on the main thread,
// when every file has arrived (at the next frame when there is nothing to
// load).
//
//   auto loader = LayerLoader::create({"images/map/campaign.jpg"}, [this] { done(); });
//   loader->addPlists({{"images/images.plist", "images"}});
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Layer.h"
#include "engine/ProgressTimer.h"

class LayerLoader : public eng::Layer {
public:
    using Atlas = std::pair<std::string, std::string>;  // plist path, atlas name

    static eng::IntrusivePtr<LayerLoader> create(std::vector<std::string> files, std::function<void()> callback);
    using eng::Layer::init;
    bool init(std::vector<std::string> files, std::function<void()> callback);

    // Queues atlases; an empty name takes the plist path as the name. A
    // plist's texture is the same path ending in ".png".
    void addPlists(const std::vector<Atlas>& atlases);

    size_t getFileCount() const { return files_.size(); }
    bool isComplete() const { return loaded_ >= files_.size(); }

    void onEnter() override;

private:
    void load(const std::string& file, const std::string& atlas);
    void progress(const std::string& atlas);
    void finish();

    std::vector<std::string> files_;
    std::vector<Atlas> atlases_;
    size_t loaded_ = 0;
    std::function<void()> callback_;
    bool finished_ = false;
    eng::IntrusivePtr<eng::ProgressTimer> bar_;
};
