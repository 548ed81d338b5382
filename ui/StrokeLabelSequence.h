#pragma once
#include <string>
#include <vector>

#include "engine/core/Create.h"
#include "engine/core/Node.h"
#include "engine/render/LabelProtocol.h"

// Several labels side by side on one line, so that parts of it (a number and a word) can
// differ in colour. The labels are made with an empty text, anchored at their bottom-left
// corner, and laid out after every change of text; the sequence is anchored at its centre.
// All pieces are taken to share the first one's scale. Used with CustomLabel.
template <class LabelType>
class StrokeLabelSequence : public eng::Node, public eng::LabelProtocol {
public:
    // strokeSize and strokeColor are accepted for the callers' sake and not drawn.
    static StrokeLabelSequence* create(int count, const std::string& font, float size, float strokeSize,
                                       const eng::Color3B& strokeColor) {
        auto* s = new (std::nothrow) StrokeLabelSequence();
        return eng::finishCreate(s, s && s->init(count, font, size, strokeSize, strokeColor));
    }

    virtual bool init(int count, const std::string& font, float size, float /*strokeSize*/,
                      const eng::Color3B& /*strokeColor*/) {
        if (!Node::init()) return false;
        for (int i = 0; i < count; ++i) {
            LabelType* label = LabelType::create("", size, font);
            if (!label) return false;
            label->setAnchorPoint({0, 0});
            labels_.push_back(label);
            addChild(label);
        }
        setAnchorPoint({0.5f, 0.5f});
        refreshContentSize();
        return true;
    }
    using eng::Node::init;

    // One text per label in order, up to the first null text or the last label; the labels
    // past the list keep their texts. The first text always goes to the first label.
    template <class... Rest>
    void setString(const char* first, const char* second, Rest... rest) {
        setStrings({first, second, static_cast<const char*>(rest)...});
    }
    void setStrings(const std::vector<const char*>& texts) {
        for (size_t i = 0; i < texts.size() && i < labels_.size(); ++i) {
            if (i > 0 && !texts[i]) break;
            labels_[i]->setString(texts[i] ? texts[i] : "");
        }
        refreshContentSize();
    }
    // The label protocol: the first label gets the text and the second an empty one.
    void setString(const std::string& text) override {
        if (!labels_.empty()) labels_[0]->setString(text);
        if (labels_.size() > 1) labels_[1]->setString("");
        refreshContentSize();
    }
    // The pieces are the text; the sequence itself has none.
    const std::string& getString() const override {
        static const std::string empty;
        return empty;
    }

    // Side by side at the first label's scale: x advances by each piece's scaled width.
    void refreshContentSize() {
        if (labels_.empty()) {
            setContentSize({0, 0});
            return;
        }
        float s = labels_[0]->getScale();
        float width = 0;
        for (LabelType* label : labels_) {
            label->setPosition(width, 0);
            width += s * label->getContentSize().width;
        }
        setContentSize({width, s * labels_[0]->getContentSize().height});
    }

    const std::vector<LabelType*>& getLabels() const { return labels_; }
    LabelType* getLabel(size_t i) const { return i < labels_.size() ? labels_[i] : nullptr; }
    // Always false: the pieces stand side by side.
    bool isVertical() const { return vertical_; }

protected:
    StrokeLabelSequence() = default;

private:
    std::vector<LabelType*> labels_;  // children, kept alive by this node
    bool vertical_ = false;
};
