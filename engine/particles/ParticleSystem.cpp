/*
 * Draws the particles of a simulation as textured quads in the space of a scene node. update()
 * places the emitter and steps the simulation; draw() then rewrites one quad per live particle and
 * passes them to the renderer in a single batch. initWithConfig() creates the simulation and sizes
 * the quad buffer, so it has to succeed before the methods that go through simulation_ are called.
 * update() and fillQuad() both branch on the position type and must agree on which space a
 * particle's position is in.
 */
#include "engine/particles/ParticleSystem.h"

#include <cmath>

#include "engine/base/CreateAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ValueMap settings = FileUtils::getInstance().getValueMapFromFile(plistFile);
    ReadResult<ParticleEmitterConfig> config = ParticleEmitterConfig::fromValueMap(settings, plistFile);
    if (!config) {
        logError("%s", config.getError().c_str());
        return nullptr;
    }
    // createWithConfig() sets no texture, so a caller that uses it directly gets a system that
    // draws nothing until setTexture() is called.
    ParticleSystem* system = createWithConfig(config.getValue());
    if (system) system->setTexture(TextureCache::getInstance().addImage(config->textureFile));
    return system;
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleEmitterConfig& config) {
    return createAutoreleased<ParticleSystem>([&](ParticleSystem& system) { return system.initWithConfig(config); });
}

bool ParticleSystem::initWithConfig(const ParticleEmitterConfig& config) {
    if (!SceneNode::init()) return false;
    simulation_ = std::make_unique<ParticleSimulation>(config);
    // One slot per place in the particle pool, so draw() can write by particle index without
    // growing the buffer.
    quads_.resize(static_cast<std::size_t>(simulation_->getCapacity()));
    return true;
}

void ParticleSystem::stopSystem() { simulation_->stop(); }

void ParticleSystem::resetSystem() { simulation_->reset(); }

bool ParticleSystem::isActive() const { return simulation_->isActive(); }

int ParticleSystem::getParticleCount() const { return simulation_->getParticleCount(); }

ParticlePositionType ParticleSystem::getPositionType() const { return simulation_->getConfig().positionType; }

BlendMode ParticleSystem::getBlendMode() const {
    return simulation_->getConfig().additive ? BlendMode::Additive : BlendMode::Normal;
}

void ParticleSystem::onEnter() {
    SceneNode::onEnter();
    // Here rather than at creation: leaving a scene with cleanup unschedules.
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    // Free particles are born where the emitter stands in the world;
    // relative ones at its own origin.
    bool free = getPositionType() == ParticlePositionType::Free;
    // Set before the step, because the particles emitted during it are born at this position.
    simulation_->setEmitterPosition(free ? convertToWorldSpace(Point::kZero) : Point::kZero);
    simulation_->update(dt);
    // Last: leaving the parent may drop the last reference to this node.
    if (autoRemoveOnFinish_ && simulation_->isFinished() && getParent()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& transform) {
    int count = simulation_->getParticleCount();
    if (!texture_ || count == 0) return;
    for (int i = 0; i < count; ++i)
        fillQuad(simulation_->getParticle(i), transform, quads_[static_cast<std::size_t>(i)]);
    renderer.addQuads(texture_.get(), getBlendMode(), quads_.data(), static_cast<std::size_t>(count),
                      getGlobalZOrder());
}

void ParticleSystem::fillQuad(const Particle& particle, const AffineTransform& transform, TexturedQuad& quad) const {
    // Free particles already sit in world space; the node's scale and
    // rotation still shape their squares.
    Point centre = getPositionType() == ParticlePositionType::Free ? particle.getPosition()
                                                                   : transform.apply(particle.getPosition());
    float half = particle.size * 0.5f;
    float angle = particle.rotation * kDegreesToRadians;
    // Half the side is folded into the cosine and sine, so the corner sums need no further
    // scaling. With size 10 and rotation 90, cs is 0 and sn is 5, and the first corner moves from
    // (-5, -5) to (-5, 5), a quarter turn clockwise.
    float cs = std::cos(angle) * half;
    float sn = std::sin(angle) * half;
    // Corners of the square turned clockwise: bottom-left, bottom-right, top-right, top-left.
    const Point corners[4] = {{-cs - sn, sn - cs}, {cs - sn, -sn - cs}, {cs + sn, cs - sn}, {sn - cs, cs + sn}};
    // Texture coordinates in the same order as the corners; v is 0 at the top pair, so reordering
    // one list means reordering the other.
    static const float U[4] = {0, 1, 1, 0};
    static const float V[4] = {1, 1, 0, 0};

    const Color3B& tint = getDisplayedColor();
    // A tint or opacity of 255 leaves the particle's own value as it is; a red of 0.5 under a tint
    // of 128 becomes about 0.25.
    Color4F colour{particle.color.r * tint.r / 255.0f, particle.color.g * tint.g / 255.0f,
                   particle.color.b * tint.b / 255.0f, particle.color.a * getDisplayedOpacity() / 255.0f};
    Color4B vertexColour = colour.toColor4B();
    for (int k = 0; k < 4; ++k) {
        TexturedVertex& vertex = quad.corners[k];
        vertex.position = centre + transform.applyToVector(corners[k]);
        vertex.color = vertexColour;
        vertex.u = U[k];
        vertex.v = V[k];
    }
}
