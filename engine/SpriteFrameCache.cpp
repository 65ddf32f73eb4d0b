/*
 * Turns an XML atlas into named frames over one texture and looks them up by name. Loading reads
 * the file, finds the texture, then checks and registers each frame. Two maps work together:
 * frames_ says which atlas owns a name, files_ lists the names an atlas registered, and unloading
 * consults both. An atlas is entered in files_ once its texture is at hand, so a failed load can
 * be tried again.
 */
#include "engine/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {

// "a,b" or "a,b,c,d" of plain numbers; false on anything else.
bool parseNumbers(const char* text, float* out, int count) {
    if (!text) return false;
    const char* p = text;
    // Each number but the last needs a comma after it, and the last must end the text: with count
    // 2, "2,-3" passes while "2" and "2,-3,4" fail. On failure out may already be partly written.
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        out[i] = std::strtof(p, &end);
        if (end == p) return false;
        p = end;
        while (*p == ' ') ++p;
        if (i + 1 < count) {
            if (*p != ',') return false;
            ++p;
        }
    }
    return *p == '\0';
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder, not an extension: "ui/towers.xml" gives
    // "ui/towers.png", but "v1.2/towers" gives "v1.2/towers.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasPath) { return load(atlasPath, nullptr); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& atlasPath, Texture2D* texture) {
    return load(atlasPath, texture);
}

bool SpriteFrameCache::load(const std::string& atlasPath, Texture2D* texture) {
    // A path already loaded succeeds at once; a texture passed with the repeated call is ignored.
    if (files_.count(atlasPath)) return true;
    std::string bytes = FileUtils::getInstance().getDataFromFile(atlasPath);
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!bytes.empty() && doc.load_buffer(bytes.data(), bytes.size())) root = doc.child("atlas");
    if (!root) {
        logf("atlas [%s] not loaded: missing or not an atlas file", atlasPath.c_str());
        return false;
    }
    IntrusivePtr<Texture2D> tex(texture);
    if (!tex) {
        std::string texPath = root.attribute("texture") ? folderOf(atlasPath) + root.attribute("texture").value()
                                                        : withPngExtension(atlasPath);
        tex = TextureCache::getInstance().addImage(texPath);
        if (!tex) {
            logf("atlas [%s] not loaded: texture [%s] not found", atlasPath.c_str(), texPath.c_str());
            return false;
        }
    }
    const float texW = float(tex->getPixelsWide()), texH = float(tex->getPixelsHigh());
    auto& names = files_[atlasPath];
    for (auto node : root.children("frame")) {
        std::string name = node.attribute("name").value();
        float r[4], off[2] = {0, 0}, orig[2];
        // The rectangle needs a positive size and must lie inside the texture: at 128 texels wide,
        // x 64 with width 60 ends at 124 and passes, while width 80 ends at 144 and is skipped.
        bool ok = !name.empty() && parseNumbers(node.attribute("rect").value(), r, 4) && r[2] > 0 && r[3] > 0 &&
                  r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= texW && r[1] + r[3] <= texH;
        if (ok && node.attribute("offset")) ok = parseNumbers(node.attribute("offset").value(), off, 2);
        orig[0] = r[2];
        orig[1] = r[3];
        if (ok && node.attribute("original"))
            ok = parseNumbers(node.attribute("original").value(), orig, 2) && orig[0] > 0 && orig[1] > 0;
        if (!ok) {
            logf("atlas [%s]: bad frame [%s] skipped", atlasPath.c_str(), name.c_str());
            continue;
        }
        if (frames_.count(name)) continue;  // the first atlas to name a frame keeps it
        auto frame = SpriteFrame::create(tex, Rect(r[0], r[1], r[2], r[3]), false, Vec2(off[0], off[1]),
                                         Size(orig[0], orig[1]));
        frames_[name] = Entry{frame, atlasPath};
        // Names already taken were skipped above, so this list has no repeats and holds what this
        // atlas itself registered.
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return true;
}

void SpriteFrameCache::addSpriteFrame(const IntrusivePtr<SpriteFrame>& frame, const std::string& name) {
    // Unlike atlas loading, this replaces a frame of the same name. The new entry names no atlas,
    // so unloading the old owner leaves it in place.
    if (frame && !name.empty()) frames_[name] = Entry{frame, {}};
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The cache keeps the reference; a caller that needs the frame after a removal must hold its
    // own.
    return it == frames_.end() ? nullptr : it->second.frame.get();
}

std::vector<std::string> SpriteFrameCache::getFrameNamesOfFile(const std::string& atlasPath) const {
    auto it = files_.find(atlasPath);
    return it == files_.end() ? std::vector<std::string>() : it->second;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& atlasPath) {
    auto it = files_.find(atlasPath);
    if (it == files_.end()) return;
    for (auto& name : it->second) {
        auto f = frames_.find(name);
        // A frame replaced by hand since loading no longer names this atlas and stays.
        if (f != frames_.end() && f->second.file == atlasPath) frames_.erase(f);
    }
    files_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    files_.clear();
}

}  // namespace eng
