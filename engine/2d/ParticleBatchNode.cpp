/*
 * Gives one shared texture to the particle systems added to a node. Both addChild overloads pass
 * through adopt before the base class attaches the child, so a system without a texture takes the
 * node's, and one that has its own keeps it.
 */
#include "engine/2d/ParticleBatchNode.h"

#include "engine/2d/ParticleSystem.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Macros.h"

namespace cocos2d {

ParticleBatchNode* ParticleBatchNode::create(const std::string& file, int capacity) {
    return createWithTexture(TextureCache::getInstance()->addImage(file), capacity);
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int capacity) {
    return createInitialized<ParticleBatchNode>([&](ParticleBatchNode* b) { return b->initWithTexture(texture, capacity); });
}

bool ParticleBatchNode::initWithTexture(Texture2D* texture, int capacity) {
    if (!texture) {
        engineLog("ParticleBatchNode: no texture; nothing made");
        return false;
    }
    texture_ = texture;
    // Balanced by the release in the destructor, which is skipped while texture_ is still null, as
    // after an init that returned false.
    texture_->retain();
    capacity_ = capacity;
    return true;
}

ParticleBatchNode::~ParticleBatchNode() {
    if (texture_) texture_->release();
}

void ParticleBatchNode::adopt(Node* child) {
    auto* system = dynamic_cast<ParticleSystem*>(child);
    if (system && !system->getTexture()) system->setTexture(texture_);
}

void ParticleBatchNode::addChild(Node* child, int z, int tag) {
    adopt(child);
    Node::addChild(child, z, tag);
}

void ParticleBatchNode::addChild(Node* child, int z, const std::string& name) {
    adopt(child);
    Node::addChild(child, z, name);
}

}  // namespace cocos2d
