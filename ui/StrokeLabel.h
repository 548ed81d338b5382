#pragma once
#include <string>

#include "engine/core/Node.h"
#include "engine/render/LabelProtocol.h"
#include "engine/text/LabelTTF.h"

// An outline-font label with a copy in the stroke colour exactly behind it and a second
// copy half a point right and one point down, which reads as a thin shadow. Colour changes
// reach the front label only; opacity reaches the front label and the stroke copy, so a
// fade leaves the shadow in place. Anchor (0.5, 0.5); the node is as large as its label.
class StrokeLabel : public eng::Node, public eng::LabelProtocol {
public:
    static StrokeLabel* create(eng::LabelTTF* label, float strokeSize, const eng::Color3B& strokeColor);
    static StrokeLabel* create(const std::string& text, const std::string& fontName, float fontSize, float strokeSize,
                               const eng::Color3B& strokeColor);
    virtual bool init(const std::string& text, const std::string& fontName, float fontSize, float strokeSize,
                      const eng::Color3B& strokeColor);
    using eng::Node::init;
    virtual bool initWithLabel(eng::LabelTTF* label, float strokeSize, const eng::Color3B& strokeColor);

    void setString(const std::string& text) override;
    const std::string& getString() const override;
    void setLabelString(const std::string& text) { setString(text); }

    virtual eng::LabelTTF* getStrokeSprite() const { return strokeSprite_; }
    virtual void setStrokeSprite(eng::LabelTTF* s) { strokeSprite_ = s; }
    virtual eng::LabelTTF* getShadow() const { return shadow_; }
    virtual void setShadow(eng::LabelTTF* s) { shadow_ = s; }
    virtual eng::LabelTTF* getLabel() const { return label_; }
    virtual void setLabel(eng::LabelTTF* l) { label_ = l; }

    void setLabelColor(const eng::Color3B& c) { setColor(c); }
    void setColor(const eng::Color3B& c) override;
    void setOpacity(uint8_t o) override;
    // Kept for the colour protocol: this label never premultiplies.
    void setOpacityModifyRGB(bool) {}
    bool isOpacityModifyRGB() const { return false; }

    float getStrokeSize() const { return strokeSize_; }
    const eng::Color3B& getStrokeColor() const { return strokeColor_; }

protected:
    StrokeLabel() = default;

private:
    eng::LabelTTF* copyOf(eng::LabelTTF* label) const;

    float strokeSize_ = 0;  // kept, not drawn
    eng::Color3B strokeColor_;
    // Children of this node, so kept alive by it.
    eng::LabelTTF* strokeSprite_ = nullptr;
    eng::LabelTTF* shadow_ = nullptr;
    eng::LabelTTF* label_ = nullptr;
};
