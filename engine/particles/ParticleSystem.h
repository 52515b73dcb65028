#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleEmitterConfig.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/render/Vertex.h"
#include "engine/scene/SceneNode.h"

// A scene node that emits particles from its own origin and draws them as
// one batch of quads. It steps itself every frame while it is on a running
// scene. A system whose picture is missing still runs; it draws nothing.
class ParticleSystem : public SceneNode {
public:
    // Null, with the reason logged, when the file cannot describe an emitter.
    static ParticleSystem* create(const std::string& plistFile);
    static ParticleSystem* createWithConfig(const ParticleEmitterConfig& config);

    bool initWithConfig(const ParticleEmitterConfig& config);

    // Ends emission; the particles alive go on until they die.
    void stopSystem();
    // Drops every particle and emits again from the start.
    void resetSystem();
    // Still emitting.
    bool isActive() const;
    int getParticleCount() const;

    // When on (the default), the system leaves its parent once it has stopped
    // and its last particle has died.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    ParticlePositionType getPositionType() const;
    BlendMode getBlendMode() const;
    void setTexture(Texture* texture) { texture_ = texture; }
    Texture* getTexture() const { return texture_.get(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

private:
    void fillQuad(const Particle& particle, const AffineTransform& transform, TexturedQuad& quad) const;

    std::unique_ptr<ParticleSimulation> simulation_;
    RefPtr<Texture> texture_;
    std::vector<TexturedQuad> quads_;
    bool autoRemoveOnFinish_ = true;
};
