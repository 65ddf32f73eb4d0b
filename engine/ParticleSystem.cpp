/*
 * Simulates and draws a particle emitter. Settings come from setters or an XML file, and entering
 * the tree schedules update, which emits, ages and moves the particles. A new particle gets random
 * start values plus rates of change per second, so later steps just add to them until its life
 * runs out. draw turns the particles into textured quads, in batches small enough for 16-bit
 * indices. When the duration ends or stopSystem is called, emission stops but living particles
 * finish; an autoRemove system then takes itself out of the tree.
 */
#include "engine/ParticleSystem.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"

namespace eng {

namespace {

const char* const kDotKey = "<engine>/particle-dot";

// A 32x32 white dot fading out towards its rim.
Texture2D* defaultTexture() {
    auto& cache = TextureCache::getInstance();
    if (Texture2D* t = cache.getTextureForKey(kDotKey)) return t;
    const int n = 32;
    std::vector<uint8_t> px(size_t(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Offset of the pixel's centre from the middle, where 1 is the rim. At x = y = 16 both
            // are 0.03125, so alpha is 1 - 0.044, stored as 244; the corners lie beyond the rim
            // and clamp to 0.
            float dx = (float(x) + 0.5f - n / 2.0f) / (n / 2.0f), dy = (float(y) + 0.5f - n / 2.0f) / (n / 2.0f);
            float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &px[(size_t(y) * n + size_t(x)) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(a * 255));
        }
    auto t = Texture2D::createWithPixels(n, n, std::move(px));
    cache.addTexture(kDotKey, t);
    return t.get();
}

// A missing attribute reads as empty text and takes the same path as a malformed one. The whole
// text must be a finite number: 12px gives the fallback, not 12.
float attrFloat(pugi::xml_node node, const char* name, float fallback) {
    const char* text = node.attribute(name).value();
    char* end = nullptr;
    float v = std::strtof(text, &end);
    return (end == text || *end != '\0' || !std::isfinite(v)) ? fallback : v;
}

// Needs exactly four numbers parted by commas, such as 1,0.5,0,1. A space after a comma passes
// because strtof skips it; a space before one, a missing part or trailing text gives the whole
// fallback rather than a half-read colour.
Color4F attrColor(pugi::xml_node node, const char* name, Color4F fallback) {
    const char* p = node.attribute(name).value();
    float c[4];
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        c[i] = std::strtof(p, &end);
        if (end == p) return fallback;
        p = end;
        if (i < 3) {
            if (*p != ',') return fallback;
            ++p;
        }
    }
    return *p == '\0' ? Color4F{c[0], c[1], c[2], c[3]} : fallback;
}

bool attrBool(pugi::xml_node node, const char* name, bool fallback) {
    std::string v = node.attribute(name).value();
    if (v == "true" || v == "yes" || v == "1") return true;
    if (v == "false" || v == "no" || v == "0") return false;
    return fallback;
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

IntrusivePtr<ParticleSystem> ParticleSystem::create() { return make<ParticleSystem>(); }

IntrusivePtr<ParticleSystem> ParticleSystem::createWithTotalParticles(unsigned total) {
    auto p = create();
    p->setTotalParticles(total);
    return p;
}

IntrusivePtr<ParticleSystem> ParticleSystem::create(const std::string& file) {
    auto p = create();
    if (!p->initWithFile(file)) return nullptr;
    return p;
}

bool ParticleSystem::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Distinct per system, repeatable from run to run.
    rng_ = uint32_t(0x9E3779B9u ^ uint32_t(objectId() * 2654435761u));
    // xorshift turns 0 into 0, so a zero state would make random11 return -1 forever.
    if (rng_ == 0) rng_ = 1;
    return true;
}

// Sets the cap and drops particles above it at once. With no rate yet, it picks one that keeps the
// system about full: 200 particles living 2 seconds need 100 a second. A positive rate is left
// alone.
void ParticleSystem::setTotalParticles(unsigned n) {
    total_ = n;
    if (particles_.size() > n) particles_.resize(n);
    if (emissionRate_ <= 0 && life_ > 0) emissionRate_ = float(n) / life_;
}

void ParticleSystem::setTexture(Texture2D* t) { texture_ = t; }

// A file that cannot be loaded returns false before any setting is touched. Otherwise absent or
// malformed values take the defaults given here, and the system restarts with no particles.
bool ParticleSystem::initWithFile(const std::string& file) {
    std::string bytes = FileUtils::getInstance().getDataFromFile(file);
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!bytes.empty() && doc.load_buffer(bytes.data(), bytes.size())) root = doc.child("particles");
    if (!root) {
        logf("particle file [%s] not loaded", file.c_str());
        return false;
    }
    auto child = [&](const char* n) { return root.child(n); };
    life_ = attrFloat(child("life"), "value", 1);
    lifeVar_ = attrFloat(child("life"), "var", 0);
    angle_ = attrFloat(child("angle"), "value", 90);
    angleVar_ = attrFloat(child("angle"), "var", 0);
    speed_ = attrFloat(child("speed"), "value", 0);
    speedVar_ = attrFloat(child("speed"), "var", 0);
    gravity_ = Vec2(attrFloat(child("gravity"), "x", 0), attrFloat(child("gravity"), "y", 0));
    posVar_ = Vec2(attrFloat(child("position"), "xvar", 0), attrFloat(child("position"), "yvar", 0));
    startColor_ = attrColor(child("startColor"), "value", {1, 1, 1, 1});
    startColorVar_ = attrColor(child("startColor"), "var", {0, 0, 0, 0});
    endColor_ = attrColor(child("endColor"), "value", {1, 1, 1, 0});
    endColorVar_ = attrColor(child("endColor"), "var", {0, 0, 0, 0});
    startSize_ = attrFloat(child("startSize"), "value", 16);
    startSizeVar_ = attrFloat(child("startSize"), "var", 0);
    endSize_ = attrFloat(child("endSize"), "value", kStartSizeEqualToEndSize);
    endSizeVar_ = attrFloat(child("endSize"), "var", 0);
    startSpin_ = attrFloat(child("spin"), "start", 0);
    startSpinVar_ = attrFloat(child("spin"), "startVar", 0);
    endSpin_ = attrFloat(child("spin"), "end", 0);
    endSpinVar_ = attrFloat(child("spin"), "endVar", 0);
    duration_ = attrFloat(root, "duration", kDurationInfinity);
    additive_ = std::string(root.attribute("blend").value()) == "additive";
    positionType_ = std::string(root.attribute("positionType").value()) == "grouped" ? PositionType::Grouped
                                                                                      : PositionType::Free;
    autoRemove_ = attrBool(root, "autoRemove", false);
    float total = attrFloat(root, "total", 0);
    // Cleared so that setTotalParticles derives a rate from the total and the life read above. A
    // rate attribute then overrides it, or keeps the derived rate if its text is malformed.
    emissionRate_ = 0;
    // Limited while still a float, since converting a value too large for unsigned is undefined.
    setTotalParticles(total > 0 ? unsigned(std::min(total, 100000.0f)) : 0);
    if (root.attribute("rate")) setEmissionRate(attrFloat(root, "rate", emissionRate_));
    texture_.reset();
    if (const char* tex = root.attribute("texture").value(); *tex) texture_ = TextureCache::getInstance().addImage(tex);
    resetSystem();
    return true;
}

// Yields -1 to 1, so value + var * random11() strays by up to var either way. Each call advances
// rng_, so adding or dropping a call changes the numbers that follow.
float ParticleSystem::random11() {
    // xorshift32
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return float(rng_) / float(UINT32_MAX) * 2 - 1;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    // The base comes first because it sets running_; without that, scheduleUpdate would register
    // the callback paused.
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::addParticle() {
    Particle p;
    p.life = std::max(0.0f, life_ + lifeVar_ * random11());
    p.pos = Vec2(posVar_.x * random11(), posVar_.y * random11());
    // Recorded at birth for both position types, though draw uses it just for Free particles.
    p.origin = convertToWorldSpace(Vec2());
    float a = degToRad(angle_ + angleVar_ * random11());
    float v = speed_ + speedVar_ * random11();
    p.velocity = Vec2(std::cos(a), std::sin(a)) * v;
    Color4F s{clamp01(startColor_.r + startColorVar_.r * random11()), clamp01(startColor_.g + startColorVar_.g * random11()),
              clamp01(startColor_.b + startColorVar_.b * random11()), clamp01(startColor_.a + startColorVar_.a * random11())};
    Color4F e{clamp01(endColor_.r + endColorVar_.r * random11()), clamp01(endColor_.g + endColorVar_.g * random11()),
              clamp01(endColor_.b + endColorVar_.b * random11()), clamp01(endColor_.a + endColorVar_.a * random11())};
    p.color = s;
    // Turns a total change into a change per second: alpha going from 1 to 0 over 2 seconds gives
    // -0.5. A life of 0 gives a factor of 0 instead of a division by zero.
    float inv = p.life > 0 ? 1 / p.life : 0;
    p.deltaColor = {(e.r - s.r) * inv, (e.g - s.g) * inv, (e.b - s.b) * inv, (e.a - s.a) * inv};
    p.size = std::max(0.0f, startSize_ + startSizeVar_ * random11());
    if (endSize_ != kStartSizeEqualToEndSize) {
        float end = std::max(0.0f, endSize_ + endSizeVar_ * random11());
        p.deltaSize = (end - p.size) * inv;
    }
    float r0 = startSpin_ + startSpinVar_ * random11();
    float r1 = endSpin_ + endSpinVar_ * random11();
    p.rotation = r0;
    p.deltaRotation = (r1 - r0) * inv;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    IntrusivePtr<ParticleSystem> self(this);  // removal below may drop the last reference
    if (active_ && emissionRate_ > 0) {
        float interval = 1 / emissionRate_;
        // A system that is already full adds no time, so it does not pile up a backlog to release
        // in one burst when room appears.
        if (particles_.size() < total_) emitCounter_ += dt;
        // At 10 a second the interval is 0.1: a step of 0.25 emits two particles and carries 0.05
        // over, so the rate holds when frame times vary.
        while (particles_.size() < total_ && emitCounter_ >= interval) {
            addParticle();
            emitCounter_ -= interval;
        }
        elapsed_ += dt;
        if (duration_ != kDurationInfinity && elapsed_ >= duration_) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0) {
            // Fills the gap with the last particle, which avoids shifting the rest but changes the
            // drawing order. i stays put so that the moved particle gets its step too.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity_ * dt;
        p.pos += p.velocity * dt;
        p.color = {p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                   p.color.a + p.deltaColor.a * dt};
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }
    // Emission can end well before this; waiting for an empty list lets the last particles live
    // out their time.
    if (!active_ && particles_.empty() && autoRemove_) {
        unscheduleUpdate();
        removeFromParent();
    }
}

// Positions are relative to the emitter, without the shift that draw adds for Free particles.
std::vector<Vec2> ParticleSystem::getParticlePositions() const {
    std::vector<Vec2> out;
    out.reserve(particles_.size());
    for (auto& p : particles_) out.push_back(p.pos);
    return out;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    if (particles_.empty()) return;
    Texture2D* tex = texture_ ? texture_.get() : defaultTexture();
    BlendFunc blend = additive_ ? BlendFunc::Additive : BlendFunc::NonPremultiplied;
    Vec2 here = transform.apply(Vec2());
    Color3B tint = getDisplayedColor();
    float opacity = getDisplayedOpacity() / 255.0f;
    auto flushQuads = [&] {
        if (!vertices_.empty())
            renderer.drawTriangles(getGlobalZOrder(), tex, blend, vertices_.data(), vertices_.size(), indices_.data(),
                                   indices_.size());
        vertices_.clear();
        indices_.clear();
    };
    vertices_.clear();
    indices_.clear();
    for (auto& p : particles_) {
        // Free particles stay where the emitter was when they were born.
        Vec2 centre = p.pos;
        if (positionType_ == PositionType::Free) centre += p.origin - here;
        float h = p.size / 2;
        float a = -degToRad(p.rotation), cs = std::cos(a), sn = std::sin(a);
        Color4B c{uint8_t(clamp01(p.color.r) * tint.r), uint8_t(clamp01(p.color.g) * tint.g),
                  uint8_t(clamp01(p.color.b) * tint.b), uint8_t(clamp01(p.color.a) * opacity * 255)};
        const Vec2 corners[4] = {{-h, -h}, {h, -h}, {-h, h}, {h, h}};
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        // Indices are 16-bit. Quads add 4 vertices, so a batch is sent at 65532 vertices, or 16383
        // particles, and its highest index is 65531.
        if (vertices_.size() + 4 > 65535) flushQuads();
        uint16_t base = uint16_t(vertices_.size());
        for (int k = 0; k < 4; ++k) {
            Vec2 q(corners[k].x * cs - corners[k].y * sn, corners[k].x * sn + corners[k].y * cs);
            vertices_.push_back(Vertex{transform.apply(centre + q), c, uvs[k]});
        }
        // The triangles 0 1 2 and 2 1 3 share a diagonal. base counts within the current batch, so
        // it starts again at 0 after a flush.
        indices_.insert(indices_.end(), {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 2),
                                         uint16_t(base + 1), uint16_t(base + 3)});
    }
    flushQuads();
}

}  // namespace eng
