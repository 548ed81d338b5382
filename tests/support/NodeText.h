#pragma once
// What a screen test reads off the node tree: the text of a label, every text under a node,
// and the children of one type.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/LabelProtocol.h"

namespace nodetext {

inline std::string textOf(const eng::Node* label) {
    auto* l = dynamic_cast<const eng::LabelProtocol*>(label);
    return l ? l->getString() : "<no label>";
}

// Every label text under root, depth first.
inline std::vector<std::string> textsUnder(const eng::Node* root) {
    std::vector<std::string> out;
    std::function<void(const eng::Node*)> walk = [&](const eng::Node* n) {
        if (auto* l = dynamic_cast<const eng::LabelProtocol*>(n)) out.push_back(l->getString());
        for (const eng::Node* c : n->getChildren()) walk(c);
    };
    if (root) walk(root);
    return out;
}

// The children of parent of type T, oldest first.
template <class T>
std::vector<T*> childrenOf(const eng::Node* parent) {
    std::vector<T*> found;
    if (!parent) return found;
    for (eng::Node* c : parent->getChildren()) {
        if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    }
    return found;
}

}  // namespace nodetext
