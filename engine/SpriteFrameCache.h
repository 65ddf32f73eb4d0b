#pragma once
// SpriteFrameCache: named sprite frames read from atlas descriptors.
//
// An atlas descriptor is an XML file naming one texture and the frames
// packed into it. Rectangles are in texels with the origin at the texture's
// top left; "offset" is where the trimmed rectangle's centre sits relative
// to the centre of the original picture (y up, default 0,0) and "original"
// the untrimmed size (default: the rectangle's size). The texture path is
// relative to the descriptor's folder; without the attribute it is the
// descriptor's path with its extension replaced by ".png".
//
//   <atlas texture="towers.png">
//     <frame name="archer/idle1.png" rect="0,0,64,80"/>
//     <frame name="archer/idle2.png" rect="64,0,60,70" offset="2,-3" original="64,80"/>
//   </atlas>
//
// gives two frames of towers.png; the second is drawn 2 units right of and
// 3 units below the centre of a 64x80 sprite. A missing or malformed file
// loads nothing and writes one line to the engine log; a malformed frame is
// skipped with a log line and the rest of the atlas loads.
#include <map>
#include <string>
#include <vector>

#include "engine/SpriteFrame.h"

namespace eng {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // True when the atlas and its texture were read (even with bad frames).
    bool addSpriteFramesWithFile(const std::string& atlasPath);
    // The same with a texture the caller already has (e.g. loaded async).
    bool addSpriteFramesWithFile(const std::string& atlasPath, Texture2D* texture);
    void addSpriteFrame(const IntrusivePtr<SpriteFrame>& frame, const std::string& name);

    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The frame names an atlas registered, in name order.
    std::vector<std::string> getFrameNamesOfFile(const std::string& atlasPath) const;
    bool isFileLoaded(const std::string& atlasPath) const { return files_.count(atlasPath) != 0; }

    void removeSpriteFramesFromFile(const std::string& atlasPath);
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    bool load(const std::string& atlasPath, Texture2D* texture);

    struct Entry {
        IntrusivePtr<SpriteFrame> frame;
        std::string file;  // the atlas that registered it; empty when added by hand
    };
    std::map<std::string, Entry> frames_;
    std::map<std::string, std::vector<std::string>> files_;  // atlas -> its frame names
};

}  // namespace eng
