/*
 * Keeps clips by name and fills that store from JSON values, single files or whole folders.
 * loadDirectory() feeds loadFile(), which feeds load(), and clips reach the map through add(),
 * which also enters the name in the asset catalog. Errors are appended to the caller's list, and
 * one unreadable file or bad clip does not stop the others.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/anim/AnimationClipRef.h"
#include "engine/core/JsonInput.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <filesystem>

namespace furrow {

void AnimationLibrary::add(std::shared_ptr<const AnimationClip> clip) {
    assert(clip && !clip->name.empty() && "library clips need a name");
    world_.assets().add(AnimationAsset::kind, clip->name);
    // std::move is only a cast here: the pointer is moved inside the assignment, after clip->name
    // has chosen the slot.
    clips_[clip->name] = std::move(clip);
}

std::shared_ptr<const AnimationClip> AnimationLibrary::find(std::string_view name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> AnimationLibrary::names() const {
    std::vector<std::string> out;
    for (const auto& [name, clip] : clips_) {
        out.push_back(name);
    }
    return out;
}

int AnimationLibrary::load(const nlohmann::json& json, const std::string& source,
                           std::vector<std::string>& errors) {
    const nlohmann::json* items = &json;
    nlohmann::json single;
    if (!json.is_array()) {
        // A single value becomes a list of one, so both forms share the loop; a list is used in
        // place through the pointer, without a copy.
        single = nlohmann::json::array({json});
        items = &single;
    }
    int added = 0;
    for (std::size_t i = 0; i < items->size(); ++i) {
        std::vector<std::string> clipErrors;
        auto clip = AnimationClip::fromJson((*items)[i], clipErrors);
        if (clip && clip->name.empty()) {
            clipErrors.push_back("animation [" + std::to_string(i) + "]: needs a \"name\"");
            clip = nullptr;
        }
        for (auto& e : clipErrors) {
            errors.push_back(source + ": " + e);
        }
        if (clip) {
            add(std::move(clip));
            ++added;
        }
    }
    return added;
}

int AnimationLibrary::loadFile(const std::string& path, std::vector<std::string>& errors) {
    std::string error;
    auto json = readJsonInput(path, error);
    if (!json) {
        errors.push_back(path + ": " + error);
        return 0;
    }
    return load(*json, path, errors);
}

int AnimationLibrary::loadDirectory(const std::string& path, std::vector<std::string>& errors) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    if (ec) {
        errors.push_back(path + ": cannot be listed (" + ec.message() + ")");
        return 0;
    }
    // Directory order is unspecified, so the sort fixes which clip wins a shared name: with a.json
    // and b.json both holding "Walk", the one from b.json replaces the other.
    std::sort(files.begin(), files.end());
    int added = 0;
    for (const auto& f : files) {
        added += loadFile(f.string(), errors);
    }
    return added;
}

} // namespace furrow
