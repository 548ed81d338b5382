#pragma once
// What a dialog told its delegate, in order: "closed" and "changed".
#include <string>
#include <vector>

#include "ui/DialogLayerDelegate.h"

struct DialogEventRecorder : DialogLayerDelegate {
    std::vector<std::string> events;
    void dialogLayerClosed(DialogLayer*) override { events.push_back("closed"); }
    void gameDataChanged(DialogLayer*) override { events.push_back("changed"); }
    size_t changes() const {
        size_t n = 0;
        for (const auto& e : events) n += e == "changed" ? 1 : 0;
        return n;
    }
};
