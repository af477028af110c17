// Generators lay out copies of one object in place of themselves, as siblings in the list that
// holds them. The grid:
//
//   { "generator": "grid", "count": [columns, rows], "spacing": [dx, dz], "origin": [x, y, z],
//     "object": { ... } | "template": "name", "override": { ... },
//     "name": "Piece", "nameFormat": "{name} ({index})", "firstIndex": 0, "id": "pieces" }
//
// Copies go row by row: index = row * columns + column + firstIndex. A copy sits at
// origin + (column * dx, 0, row * dz), plus its own position. Its name is nameFormat with {name}
// (the generator's "name", else the copied object's own), {index}, {col} and {row} filled in;
// the default "{name} ({index})" gives "Piece (0)", "Piece (1)", ... Game code relies on this
// naming to find pieces and waypoints by index.
//
// Every copy is an id scope of its own (ids written in "object" or in "override" land on that
// copy; ids the file declares outside stay visible to inline objects). With "id": "pieces" the
// file reaches copy 3 as "#pieces/3" and an id "crop" inside it as "#pieces/3/crop".
#include "engine/scene/SceneReader.h"
#include "engine/scene/ValueContext.h"

namespace furrow {

using nlohmann::json;

namespace {

struct NameFormat {
    std::string text = "{name} ({index})";

    // Empty when every placeholder is known, else the first unknown one.
    std::string unknownPlaceholder() const {
        for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
            auto close = text.find('}', open);
            std::string key =
                text.substr(open, close == std::string::npos ? std::string::npos : close - open + 1);
            if (key != "{name}" && key != "{index}" && key != "{col}" && key != "{row}") {
                return key;
            }
        }
        return {};
    }

    std::string apply(const std::string& name, long long index, long long col, long long row) const {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            auto put = [&](const char* key, const std::string& value) {
                std::size_t n = std::char_traits<char>::length(key);
                if (text.compare(i, n, key) == 0) {
                    out += value;
                    i += n - 1;
                    return true;
                }
                return false;
            };
            if (text[i] == '{' && (put("{name}", name) || put("{index}", std::to_string(index)) ||
                                   put("{col}", std::to_string(col)) || put("{row}", std::to_string(row)))) {
                continue;
            }
            out += text[i];
        }
        return out;
    }
};

} // namespace

void SceneReader::readGenerator(const json& j, const std::string& parentPath, IdScope& scope,
                                std::vector<std::unique_ptr<ObjectPlan>>& into, int depth) {
    const json& kind = j["generator"];
    if (kind == "grid") {
        readGrid(j, parentPath, scope, into, depth);
        return;
    }
    fault(scope, parentPath,
          "generator: unknown generator " +
              (kind.is_string() ? "'" + kind.get<std::string>() + "'" : kind.dump()) + " (known: grid)");
}

void SceneReader::readGrid(const json& j, const std::string& parentPath, IdScope& scope,
                           std::vector<std::unique_ptr<ObjectPlan>>& into, int depth) {
    std::string baseName;
    if (auto n = j.find("name"); n != j.end()) {
        if (n->is_string()) {
            baseName = n->get<std::string>();
        } else {
            fault(scope, parentPath, "grid: name: expected a string");
        }
    }
    const std::string where =
        joinPath(parentPath, "grid " + (baseName.empty() ? std::string("(unnamed)") : baseName));
    bool ok = true;
    auto bad = [&](const std::string& message) {
        fault(scope, where, message);
        ok = false;
    };

    long long cols = 0, rows = 0;
    if (auto c = j.find("count"); c == j.end()) {
        bad("count: a grid needs \"count\": [columns, rows]");
    } else if (!c->is_array() || c->size() != 2 || !(*c)[0].is_number_integer() ||
               !(*c)[1].is_number_integer() || (*c)[0].get<long long>() < 1 || (*c)[1].get<long long>() < 1) {
        bad("count: expected [columns, rows], whole numbers from 1");
    } else {
        cols = (*c)[0].get<long long>();
        rows = (*c)[1].get<long long>();
        if (cols > kMaxCopies || rows > kMaxCopies || cols * rows > kMaxCopies) {
            bad("count: more than " + std::to_string(kMaxCopies) + " copies");
        }
    }

    Vec2 spacing{1, 1};
    Vec3 origin{};
    long long firstIndex = 0;
    NameFormat format;
    const json* object = nullptr;
    const json* templateName = nullptr;
    const json* ov = nullptr;
    const json* id = nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        ValueContext ctx;
        if (key == "generator" || key == "name" || key == "count") {
            continue;
        }
        if (key == "spacing") {
            FieldCodec<Vec2>::load(spacing, *it, ctx);
        } else if (key == "origin") {
            FieldCodec<Vec3>::load(origin, *it, ctx);
        } else if (key == "firstIndex") {
            if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 1000000) {
                firstIndex = it->get<long long>();
            } else {
                ctx.error("expected a whole number from 0");
            }
        } else if (key == "nameFormat") {
            if (!it->is_string()) {
                ctx.error("expected a string");
            } else {
                format.text = it->get<std::string>();
                if (auto unknown = format.unknownPlaceholder(); !unknown.empty()) {
                    ctx.error("unknown placeholder '" + unknown + "' (use {name}, {index}, {col}, {row})");
                }
            }
        } else if (key == "object") {
            object = &*it;
        } else if (key == "template") {
            templateName = &*it;
        } else if (key == "override") {
            ov = &*it;
        } else if (key == "id") {
            id = &*it;
        } else {
            ctx.error("unknown key");
        }
        for (const auto& m : ctx.messages) {
            bad(std::string(key).append(": ").append(m));
        }
    }
    if (!object == !templateName) {
        bad("a grid copies either an \"object\" or a \"template\"");
    } else if (templateName && !templateName->is_string()) {
        bad("template: expected a template name");
    } else if (ov && !templateName) {
        bad("override: only a grid of a template takes an override");
    }
    std::string gridId;
    if (id && (!id->is_string() || id->get<std::string>().empty() ||
               id->get<std::string>().find_first_of("/#") != std::string::npos)) {
        bad("id: expected a plain name without '/' or '#'");
    } else if (id) {
        gridId = id->get<std::string>();
    }
    if (!ok) {
        return;
    }

    // Every copy reads the same JSON, so faults inside it are kept from the first copy only.
    std::size_t keepFaults = 0;
    bool declareCopies = !gridId.empty();
    for (long long row = 0; row < rows; ++row) {
        for (long long col = 0; col < cols; ++col) {
            const long long index = row * cols + col + firstIndex;
            const bool first = row == 0 && col == 0;
            std::unique_ptr<ObjectPlan> copy;
            IdScope* inner = nullptr;
            IdScope* overrideScope = nullptr;
            if (object) {
                inner = &newScope(scope.file, &scope);
                copy = readOne(*object, parentPath, *inner, depth);
            } else {
                copy = expandTemplate(templateName->get<std::string>(), parentPath, scope, inner, depth);
                if (copy && ov) {
                    overrideScope = &newScope(scope.file, &scope);
                    applyOverride(*copy, *ov, joinPath(parentPath, copy->name), *overrideScope, nullptr,
                                  depth);
                }
            }
            if (first) {
                keepFaults = out_.faults.size();
            } else {
                out_.faults.resize(keepFaults);
            }
            if (!copy) {
                return;
            }
            copy->name = format.apply(baseName.empty() ? copy->name : baseName, index, col, row);
            copy->position +=
                origin + Vec3{static_cast<float>(col) * spacing.x, 0.0f, static_cast<float>(row) * spacing.y};
            if (declareCopies) {
                const std::string copyId = gridId + "/" + std::to_string(index);
                auto [it, fresh] = scope.ids.try_emplace(
                    copyId, IdScope::Entry{copy.get(), joinPath(parentPath, copy->name)});
                if (!fresh) {
                    fault(scope, where, "duplicate id '" + copyId + "' (also on '" + it->second.path + "')");
                    declareCopies = false;
                } else {
                    for (const IdScope* s :
                         {static_cast<const IdScope*>(inner), static_cast<const IdScope*>(overrideScope)}) {
                        if (s) {
                            exposeIds(scope, copyId, *s);
                        }
                    }
                }
            }
            into.push_back(std::move(copy));
        }
    }
}

} // namespace furrow
