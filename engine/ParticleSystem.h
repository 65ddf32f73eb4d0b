#pragma once
// ParticleSystem: an emitter of textured quads that live for a while, move
// under speed and gravity, and change colour, size and spin over their life.
// Its randomness comes from a generator of its own (seedable), never from the
// C library's rand(), so visual effects do not disturb seeded game logic.
//
// Particle files are XML; every element and attribute is optional.
//
//   <particles texture="images/fire.png" total="150" duration="-1" rate="70"
//              blend="additive" positionType="free" autoRemove="false">
//     <life value="2.15" var="0.3"/>          seconds
//     <angle value="90" var="15"/>            degrees, 0 right, 90 up
//     <speed value="60" var="20"/>            units per second
//     <gravity x="0" y="20"/>                 units per second squared
//     <position xvar="20" yvar="5"/>          emission area around the node
//     <startColor value="1,0.6,0.1,1" var="0.1,0.1,0,0"/>   r,g,b,a in 0..1
//     <endColor value="1,0,0,0"/>
//     <startSize value="32" var="8"/>         units
//     <endSize value="8"/>                    -1: keep the start size
//     <spin start="0" startVar="0" end="180" endVar="30"/>  degrees
//   </particles>
//
// "duration" -1 emits without end; "rate" defaults to total / life.
// "blend" is "additive" or "normal"; "positionType" is "free" (particles stay
// where they were emitted when the node moves) or "grouped" (they move with
// it). A missing texture uses a soft white dot.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

namespace eng {

class ParticleSystem : public Node {
public:
    static constexpr float kDurationInfinity = -1;
    static constexpr float kStartSizeEqualToEndSize = -1;
    enum class PositionType { Free, Grouped };

    static IntrusivePtr<ParticleSystem> create();
    static IntrusivePtr<ParticleSystem> createWithTotalParticles(unsigned total);
    // Null when the file is missing or no particle file.
    static IntrusivePtr<ParticleSystem> create(const std::string& file);
    bool init() override;
    // Replaces the settings from a particle file; false (and one log line,
    // settings unchanged) when it cannot be read.
    bool initWithFile(const std::string& file);

    // --- settings ---------------------------------------------------------
    unsigned getTotalParticles() const { return total_; }
    void setTotalParticles(unsigned n);
    float getEmissionRate() const { return emissionRate_; }
    void setEmissionRate(float r) { emissionRate_ = r > 0 ? r : 0; }
    float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    float getLife() const { return life_; }
    void setLife(float v) { life_ = v; }
    void setLifeVar(float v) { lifeVar_ = v; }
    float getAngle() const { return angle_; }
    void setAngle(float v) { angle_ = v; }
    void setAngleVar(float v) { angleVar_ = v; }
    float getSpeed() const { return speed_; }
    void setSpeed(float v) { speed_ = v; }
    void setSpeedVar(float v) { speedVar_ = v; }
    const Vec2& getGravity() const { return gravity_; }
    void setGravity(const Vec2& g) { gravity_ = g; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    void setStartSize(float v) { startSize_ = v; }
    void setStartSizeVar(float v) { startSizeVar_ = v; }
    void setEndSize(float v) { endSize_ = v; }
    bool isBlendAdditive() const { return additive_; }
    void setBlendAdditive(bool v) { additive_ = v; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* t);
    void setRandomSeed(uint32_t seed) { rng_ = seed ? seed : 1; }

    // --- running ------------------------------------------------------------
    bool isActive() const { return active_; }
    // Starts emitting again from nothing.
    void resetSystem();
    // Stops emitting; living particles finish their lives.
    void stopSystem();
    unsigned getParticleCount() const { return unsigned(particles_.size()); }
    // Positions of the living particles relative to the emitter (tests).
    std::vector<Vec2> getParticlePositions() const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    struct Particle {
        Vec2 pos, origin, velocity;
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0;
        float rotation = 0, deltaRotation = 0;
        float life = 0;
    };
    float random11();  // uniform in [-1, 1]
    void addParticle();

    unsigned total_ = 0;
    float emissionRate_ = 0;
    float duration_ = kDurationInfinity;
    float life_ = 1, lifeVar_ = 0;
    float angle_ = 90, angleVar_ = 0;
    float speed_ = 0, speedVar_ = 0;
    Vec2 gravity_, posVar_;
    Color4F startColor_{1, 1, 1, 1}, startColorVar_{0, 0, 0, 0};
    Color4F endColor_{1, 1, 1, 0}, endColorVar_{0, 0, 0, 0};
    float startSize_ = 16, startSizeVar_ = 0;
    float endSize_ = kStartSizeEqualToEndSize, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    bool additive_ = false;
    PositionType positionType_ = PositionType::Free;
    bool autoRemove_ = false;
    IntrusivePtr<Texture2D> texture_;

    bool active_ = true;
    float elapsed_ = 0, emitCounter_ = 0;
    uint32_t rng_ = 1;
    std::vector<Particle> particles_;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace eng
