#pragma once
#include "engine/io/RapidJson.h"

// Nodes of the save file. Everything built for a document lives in its allocator.
using JsonValue = rapidjson::Value;
using JsonAllocator = rapidjson::Document::AllocatorType;

// Everything stored in the save file reads itself from, and writes itself into, a JSON
// object node.
class JSONCoding {
public:
    virtual ~JSONCoding() = default;
    // Reads the object from a JSON object node; false only when node is absent.
    virtual bool initWithJson(const JsonValue* node) = 0;
    // Appends the object's members, in their file order, to node (a JSON object).
    virtual void encodeWithJson(JsonValue& node, JsonAllocator& allocator) = 0;
};
