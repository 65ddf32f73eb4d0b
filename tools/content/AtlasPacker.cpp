/*
 * Packs pictures into one texture and describes the result as XML. packAtlas trims each picture if
 * asked, has RectPacker choose the places, copies the pixels in and then widens the edges;
 * atlasDescriptor turns the finished Atlas into text. Frames, sizes and places are matched by
 * index alone, so they must keep the order of the inputs. If the packer does not return a place
 * for every picture, the Atlas comes back without frames.
 */
#include "content/AtlasPacker.h"

#include <algorithm>
#include <sstream>

#include "content/RectPacker.h"

namespace content {

namespace {

std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Works in one pass over the input, so the ampersands it writes are not escaped again. Apostrophes
// stay as they are, since the descriptor puts its attributes in double quotes.
std::string escapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Copies the border texels of r outward by n texels on every side.
void extrudeEdges(Image& atlas, const PixelRect& r, int n) {
    auto copy = [&](int fromX, int fromY, int toX, int toY) {
        if (toX < 0 || toY < 0 || toX >= atlas.width() || toY >= atlas.height()) return;
        std::copy_n(atlas.pixel(fromX, fromY), 4, atlas.pixel(toX, toY));
    };
    for (int k = 1; k <= n; ++k) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            copy(r.x, y, r.x - k, y);
            copy(r.x + r.w - 1, y, r.x + r.w - 1 + k, y);
        }
    }
    // Rows after columns, so the corners are filled from the widened rows.
    for (int k = 1; k <= n; ++k) {
        // The range takes in the columns added above: for r.x 10, width 4 and n 2 it runs from 8
        // to 15.
        for (int x = std::max(0, r.x - n); x < std::min(atlas.width(), r.x + r.w + n); ++x) {
            copy(x, r.y, x, r.y - k);
            copy(x, r.y + r.h - 1, x, r.y + r.h - 1 + k);
        }
    }
}

}  // namespace

// The offset leads from the centre of the whole picture to the centre of the kept part. In a 10 x
// 10 picture that keeps 4 x 4 texels from (2, 0), it is (-1, 3): left of the middle and above it.
void trimOffset(const PixelRect& kept, int w, int h, float& offsetX, float& offsetY) {
    offsetX = (kept.x + kept.w * 0.5f) - w * 0.5f;
    offsetY = h * 0.5f - (kept.y + kept.h * 0.5f);  // image rows grow downward, offsets upward
}

Atlas packAtlas(const std::vector<AtlasInput>& inputs, const AtlasOptions& options) {
    std::vector<AtlasFrame> frames;
    std::vector<PackSize> sizes;
    for (const AtlasInput& in : inputs) {
        AtlasFrame f;
        f.name = in.name;
        f.originalW = in.image.width();
        f.originalH = in.image.height();
        f.trimmed = options.trim ? in.image.opaqueBounds() : PixelRect{0, 0, f.originalW, f.originalH};
        // A wholly transparent picture keeps one texel, so it still has a frame.
        if (f.trimmed.empty()) f.trimmed = {0, 0, 1, 1};
        trimOffset(f.trimmed, f.originalW, f.originalH, f.offsetX, f.offsetY);
        sizes.push_back({f.trimmed.w, f.trimmed.h});
        frames.push_back(f);
    }

    Atlas atlas;
    int w = 0, h = 0;
    std::vector<PixelRect> places = RectPacker::packAll(sizes, options.padding, options.maxSide,
                                                        options.powerOfTwo, w, h);
    if (places.size() != frames.size() || w == 0) return atlas;

    atlas.width = w;
    atlas.height = h;
    atlas.texture = Image(w, h);
    for (size_t i = 0; i < frames.size(); ++i) {
        frames[i].rect = places[i];
        atlas.texture.blit(inputs[i].image.crop(frames[i].trimmed), places[i].x, places[i].y);
    }
    // Neighbours both grow into the gap between them, so each may take at most half: a padding of
    // 5 allows 2.
    const int extrude = std::clamp(options.extrude, 0, options.padding / 2);
    if (extrude > 0)
        for (const AtlasFrame& f : frames) extrudeEdges(atlas.texture, f.rect, extrude);
    // The frames are moved out only now, because the loop above still reads them.
    atlas.frames = std::move(frames);
    return atlas;
}

std::string atlasDescriptor(const Atlas& atlas, const std::string& texturePath) {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<atlas texture=\"" << escapeXml(texturePath) << "\">\n";
    for (const AtlasFrame& f : atlas.frames) {
        out << "  <frame name=\"" << escapeXml(f.name) << "\" rect=\"" << f.rect.x << "," << f.rect.y << ","
            << f.rect.w << "," << f.rect.h << "\" offset=\"" << number(f.offsetX) << "," << number(f.offsetY)
            << "\" original=\"" << f.originalW << "," << f.originalH << "\"/>\n";
    }
    out << "</atlas>\n";
    return out.str();
}

}  // namespace content
