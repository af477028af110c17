#pragma once

#include "engine/core/FieldCodec.h"

#include <string>
#include <vector>

namespace furrow {

// Reads plain values of the file's own structure (a transform's vectors, a grid's spacing) with
// the field codecs; what they complain about is collected for the reader to report.
class ValueContext final : public FieldContext {
  public:
    void error(const std::string& message) override { messages.push_back(message); }
    void resolveObject(const nlohmann::json&, std::function<std::string(Object*)>) override {
        messages.push_back("a reference is not allowed here");
    }
    bool assetExists(std::string_view, std::string_view) const override { return false; }

    std::vector<std::string> messages;
};

} // namespace furrow
