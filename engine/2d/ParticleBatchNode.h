#pragma once
// Holds particle systems that share one texture (the systems without one
// take it).
#include <string>

#include "engine/2d/Node.h"

namespace cocos2d {

class Texture2D;

class ParticleBatchNode : public Node {
public:
    // Null (and a log line) when the picture cannot be read.
    static ParticleBatchNode* create(const std::string& file, int capacity = 500);
    static ParticleBatchNode* createWithTexture(Texture2D* texture, int capacity = 500);
    ~ParticleBatchNode() override;
    void addChild(Node* child, int z, int tag) override;
    void addChild(Node* child, int z, const std::string& name) override;
    using Node::addChild;
    Texture2D* getTexture() const { return texture_; }
    int getCapacity() const { return capacity_; }
    const char* getClassName() const override { return "ParticleBatchNode"; }

    ParticleBatchNode() = default;

private:
    bool initWithTexture(Texture2D* texture, int capacity);
    void adopt(Node* child);
    Texture2D* texture_ = nullptr;
    int capacity_ = 0;
};

}  // namespace cocos2d
