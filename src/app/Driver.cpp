/*
 * Runs text commands against a live World and answers each with one string that starts with "ok"
 * or "error". execute() splits the line into words, looks the first one up in commands_ and hands
 * the rest to its handler. The constructor registers the built-in handlers, and add() lets other
 * modules put in more. Handlers that reach into objects share findMember(), which turns a path and
 * "Type.member" into a component and its registered field or operation. Values then pass through
 * JSON on the way in and out, while operation arguments go through parseArg().
 */
#include "app/Driver.h"

#include "app/ObjectPath.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <thread>

namespace furrow::app {

namespace {

// An empty rest gives a bare "ok" with no space after it, so a script can compare the whole
// answer.
std::string ok(const std::string& rest = {}) {
    return rest.empty() ? "ok" : "ok " + rest;
}
std::string error(const std::string& why) {
    return "error " + why;
}

// Field values as the driver prints them: strings bare, none for empty references.
std::string show(const nlohmann::json& v) {
    if (v.is_null()) {
        return "none";
    }
    if (v.is_string()) {
        return v.get<std::string>();
    }
    // Numbers, booleans and arrays come out as compact JSON on one line; strings inside an array
    // keep their quotes, unlike a bare string.
    return v.dump();
}

// Resolves references at once against the running scenes, for `set`.
class LiveContext final : public FieldContext {
  public:
    explicit LiveContext(World& w) : world_(w) {}
    // Errors are collected, not thrown, because field loading carries on through this context; the
    // caller has to look at the list afterwards.
    void error(const std::string& m) override { errors.push_back(m); }
    // A string is looked up as an object path, and null is passed on as a null target, which is
    // how a reference gets emptied. Other JSON is refused before assign runs. The assign callback
    // has the last word: a non-empty string from it is its reason for refusing the target.
    void resolveObject(const nlohmann::json& ref, std::function<std::string(Object*)> assign) override {
        Object* target = nullptr;
        if (ref.is_string()) {
            target = resolveObjectPath(world_, ref.get<std::string>());
            if (!target) {
                errors.push_back("no object '" + ref.get<std::string>() + "'");
                return;
            }
        } else if (!ref.is_null()) {
            errors.push_back("a reference is a path or null");
            return;
        }
        if (auto e = assign(target); !e.empty()) {
            errors.push_back(e);
        }
    }
    bool assetExists(std::string_view kind, std::string_view name) const override {
        return world_.assets().has(kind, name);
    }
    std::vector<std::string> errors;

  private:
    World& world_;
};

// The outcome of findMember(). With an empty error, component is set along with whichever of field
// or operation was asked for, and the other stays null. After an error component may be set all
// the same, so callers test error first.
struct Member {
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
    const OperationInfo* operation = nullptr;
    std::string error;
};

enum class MemberKind { Field, Operation };

// "Type.member" on the object at path: a registered field or operation of one of its components.
Member findMember(World& w, const std::string& path, const std::string& typeDotMember, MemberKind kind) {
    Member m;
    Object* o = resolveObjectPath(w, path);
    if (!o) {
        m.error = "no object '" + path + "'";
        return m;
    }
    // The split is at the first dot: "Text.text" gives type "Text" and member "text", and a
    // further dot would belong to the member name.
    auto dot = typeDotMember.find('.');
    if (dot == std::string::npos) {
        m.error = "expected Type.member, got '" + typeDotMember + "'";
        return m;
    }
    std::string typeName = typeDotMember.substr(0, dot);
    std::string member = typeDotMember.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::instance().find(typeName);
    if (!type) {
        m.error = "no type '" + typeName + "'";
        return m;
    }
    m.component = o->getComponent(*type);
    if (!m.component) {
        // The conditions below both store the found pointer and test it. The lookup uses the
        // component's own type(), not the type named in the command, and the messages name that
        // type too.
        m.error = "object '" + o->path() + "' has no " + typeName;
    } else if (kind == MemberKind::Field && !(m.field = m.component->type().findField(member))) {
        m.error = m.component->type().name + " has no field '" + member + "'";
    } else if (kind == MemberKind::Operation && !(m.operation = m.component->type().findOperation(member))) {
        m.error = m.component->type().name + " has no operation '" + member + "'";
    }
    return m;
}

// Writes out only when it returns true. An operation without an argument has nothing to parse, so
// None is refused here and the call command deals with it beforehand.
bool parseArg(ArgKind kind, const std::string& text, Arg& out) {
    switch (kind) {
    case ArgKind::None:
        return false;
    case ArgKind::Int: {
        int v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole word has to be used up: "12" passes, "12x" stops early and "2147483648" comes
        // back with a range error. from_chars reports these without throwing.
        if (ec != std::errc() || end != text.data() + text.size()) {
            return false;
        }
        out = v;
        return true;
    }
    case ArgKind::Float: {
        try {
            std::size_t used = 0;
            float v = std::stof(text, &used);
            // stof also reads "nan" and "inf", which isfinite turns away, so later range checks
            // can rely on ordinary numbers. It throws on text that is no number or is out of
            // range, and the catch makes that a plain refusal.
            if (used != text.size() || !std::isfinite(v)) {
                return false;
            }
            out = v;
            return true;
        } catch (...) {
            return false;
        }
    }
    case ArgKind::Bool:
        if (text == "true" || text == "false") {
            out = text == "true";
            return true;
        }
        return false;
    case ArgKind::String:
        out = text;
        return true;
    }
    return false;
}

} // namespace

std::vector<std::string> splitCommand(const std::string& line, std::string* err) {
    std::vector<std::string> out;
    std::string cur;
    // The flag tells a started word from none at all. Two quotes with nothing between them give an
    // empty word, while a run of spaces gives no word.
    bool inQuotes = false, any = false;
    for (char c : line) {
        if (c == '"') {
            inQuotes = !inQuotes;
            any = true;
        } else if ((c == ' ' || c == '\t') && !inQuotes) {
            if (any) {
                out.push_back(cur);
            }
            cur.clear();
            // Line ends are dropped, so a line read from a file with CRLF endings does not leave a
            // carriage return on its last word.
            any = false;
        } else if (c != '\r' && c != '\n') {
            cur += c;
            any = true;
        }
    }
    if (inQuotes && err) {
        *err = "unclosed quote";
    }
    if (any) {
        out.push_back(cur);
    }
    return out;
}

// The handlers below keep this Driver's address in their captures, so the object has to stay where
// it was built for as long as they can run.
Driver::Driver(World& world, float frameTime) : world_(world), frameTime_(frameTime) {
    using Args = std::vector<std::string>;
    // Gives an empty string when the argument count fits and the usage text otherwise, so handlers
    // can test and report in one if.
    auto need = [](const Args& a, std::size_t n, const char* usage) -> std::string {
        return a.size() == n ? std::string{} : std::string("usage: ") + usage;
    };

    add("step", [this, need](const Args& a) {
        if (auto u = need(a, 1, "step N"); !u.empty()) {
            return error(u);
        }
        long n = 0;
        auto [end, ec] = std::from_chars(a[0].data(), a[0].data() + a[0].size(), n);
        if (ec != std::errc() || end != a[0].data() + a[0].size() || n < 0 || n > 10'000'000) {
            return error("step: '" + a[0] + "' is not a frame count");
        }
        return step(n);
    });
    // Seconds become whole frames by rounding up, after 1e-4 of a frame is taken off to absorb
    // float error: a quotient of 60.00001 gives 60 frames and not 61, while 60.5 gives 61.
    add("wait", [this, need](const Args& a) {
        if (auto u = need(a, 1, "wait S"); !u.empty()) {
            return error(u);
        }
        Arg s;
        if (!parseArg(ArgKind::Float, a[0], s) || std::get<float>(s) < 0 || std::get<float>(s) > 100000) {
            return error("wait: '" + a[0] + "' is not a number of seconds");
        }
        // Seconds of the game's own clock, paused or not, so a wait always ends.
        return step(static_cast<long>(std::ceil(std::get<float>(s) / frameTime_ - 1e-4)));
    });
    add("wait-scene", [this, need](const Args& a) {
        if (auto u = need(a, 2, "wait-scene NAME S"); !u.empty()) {
            return error(u);
        }
        Arg s;
        if (!parseArg(ArgKind::Float, a[1], s) || std::get<float>(s) < 0 || std::get<float>(s) > 100000) {
            return error("wait-scene: '" + a[1] + "' is not a number of seconds");
        }
        // This is the most game time the wait may use. The loop stops as soon as the scene is
        // active, and runs no frame if it already is.
        const auto frames = static_cast<long>(std::ceil(std::get<float>(s) / frameTime_ - 1e-4));
        for (long i = 0; i < frames && world_.activeSceneName() != a[0]; ++i) {
            world_.frame(frameTime_);
        }
        // A scene loading in the background arrives when its thread is done, in real time: wait
        // for it with frames that take no game time.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // These ten seconds are wall clock time and come on top of the frames above, so a wait for
        // a scene that does not arrive takes that much longer to answer. The short sleep leaves
        // the processor to the loading thread.
        while (world_.activeSceneName() != a[0] && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            world_.frame(0);
        }
        if (world_.activeSceneName() != a[0]) {
            return error("still in '" + world_.activeSceneName() + "' after " + a[1] + " s");
        }
        return ok(a[0] + " " + std::to_string(world_.time().frameCount()));
    });
    add("scene", [this](const Args&) { return ok(world_.activeSceneName()); });
    add("load", [this, need](const Args& a) {
        if (auto u = need(a, 1, "load NAME"); !u.empty()) {
            return error(u);
        }
        // Pending log lines are thrown away here, so a log command sent after a failed load shows
        // what the load itself wrote.
        world_.log().takeNew();
        if (!world_.loadScene(a[0])) {
            return error("cannot load scene '" + a[0] + "'");
        }
        // The switch to a loaded scene happens at the end of a frame, so one has to run before the
        // name can be checked. It costs one frame of game time.
        world_.frame(frameTime_);
        if (world_.activeSceneName() != a[0]) {
            return error("scene '" + a[0] + "' did not load (see log)");
        }
        return ok(a[0]);
    });
    add("pref", [this, need](const Args& a) {
        if (auto u = need(a, 1, "pref KEY"); !u.empty()) {
            return error(u);
        }
        // A missing key answers "absent", which keeps it apart from a key that holds 0.
        return world_.store().has(a[0]) ? ok(std::to_string(world_.store().get(a[0]))) : ok("absent");
    });
    add("pref-set", [this, need](const Args& a) {
        if (auto u = need(a, 2, "pref-set KEY VALUE"); !u.empty()) {
            return error(u);
        }
        Arg v;
        if (!parseArg(ArgKind::Int, a[1], v)) {
            return error("pref-set: '" + a[1] + "' is not a 32-bit integer");
        }
        world_.store().set(a[0], std::get<int>(v));
        // The value is already set at this point. The error tells the script that it will not
        // outlast the run, not that the command had no effect.
        if (!world_.store().durable()) {
            return error("pref-set: " + a[0] +
                         " is kept for this run only: the store cannot be saved (see log)");
        }
        return ok();
    });
    add("pref-clear", [this](const Args&) {
        world_.store().clearAll();
        if (!world_.store().durable()) {
            return error("pref-clear: cleared for this run only: the store cannot be saved (see log)");
        }
        return ok();
    });
    add("find", [this, need](const Args& a) {
        if (auto u = need(a, 1, "find NAME"); !u.empty()) {
            return error(u);
        }
        Object* o = resolveObjectPath(world_, "//" + a[0]);
        return o ? ok(o->path()) : error("no object named '" + a[0] + "'");
    });
    add("active", [this, need](const Args& a) {
        if (auto u = need(a, 1, "active PATH"); !u.empty()) {
            return error(u);
        }
        Object* o = resolveObjectPath(world_, a[0]);
        // An object that is itself switched on still answers false while one of its parents is
        // off.
        return o ? ok(o->activeInHierarchy() ? "true" : "false") : error("no object '" + a[0] + "'");
    });
    add("get", [this, need](const Args& a) {
        if (auto u = need(a, 2, "get PATH Type.field"); !u.empty()) {
            return error(u);
        }
        Member m = findMember(world_, a[0], a[1], MemberKind::Field);
        return m.error.empty() ? ok(show(m.field->save(*m.component))) : error(m.error);
    });
    add("text", [this, need](const Args& a) {
        if (auto u = need(a, 1, "text PATH"); !u.empty()) {
            return error(u);
        }
        Member m = findMember(world_, a[0], "Text.text", MemberKind::Field);
        return m.error.empty() ? ok(show(m.field->save(*m.component))) : error(m.error);
    });
    add("set", [this](const Args& a) {
        if (a.size() < 3) {
            return error("usage: set PATH Type.field VALUE");
        }
        Member m = findMember(world_, a[0], a[1], MemberKind::Field);
        if (!m.error.empty()) {
            return error(m.error);
        }
        // The words are joined again with single spaces, so an unquoted array such as [1, 2]
        // arrives whole. Longer runs of spaces survive only inside quotes.
        std::string text = a[2];
        for (std::size_t i = 3; i < a.size(); ++i) {
            text += " " + a[i];
        }
        // JSON where it parses (numbers, true, [1,2,3], null), else the words as a string.
        nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
        // With exceptions turned off, parse marks bad JSON as discarded: 3 stays a number, while
        // hello fails to parse and is kept as a string.
        if (value.is_discarded()) {
            value = text;
        }
        LiveContext ctx(world_);
        m.field->load(*m.component, value, ctx);
        if (!ctx.errors.empty()) {
            return error(a[1] + ": " + ctx.errors.front());
        }
        return ok();
    });
    add("call", [this](const Args& a) {
        if (a.size() != 2 && a.size() != 3) {
            return error("usage: call PATH Type.operation [ARG]");
        }
        Member m = findMember(world_, a[0], a[1], MemberKind::Operation);
        if (!m.error.empty()) {
            return error(m.error);
        }
        const OperationInfo* op = m.operation;
        Arg arg;
        if (op->arg == ArgKind::None) {
            if (a.size() == 3) {
                return error(op->name + " takes no argument");
            }
        } else if (a.size() != 3 || !parseArg(op->arg, a[2], arg)) {
            // A missing argument and one that does not parse share this answer, which names the
            // kind the operation wants.
            return error(op->name + " takes " + argKindName(op->arg));
        }
        op->call(*m.component, arg);
        return ok();
    });
    add("timescale", [this](const Args& a) {
        if (a.size() == 1) {
            Arg v;
            if (!parseArg(ArgKind::Float, a[0], v) || std::get<float>(v) < 0) {
                return error("timescale: '" + a[0] + "' is not a time scale");
            }
            world_.time().setTimeScale(std::get<float>(v));
        }
        return ok(show(nlohmann::json(world_.time().timeScale())));
    });
    // Dumped as one JSON array, which escapes line breaks inside messages and so keeps the answer
    // to a single line.
    add("log", [this](const Args&) { return ok(nlohmann::json(world_.log().takeNew()).dump()); });
    add("time", [this](const Args&) {
        return ok(show(nlohmann::json(world_.time().time())) + " " +
                  show(nlohmann::json(world_.time().realtimeSinceStartup())));
    });
    add("quit", [this](const Args&) {
        // This just raises the flag; the loop that feeds commands sees it after the answer has
        // been written.
        quit_ = true;
        return ok();
    });
}

void Driver::add(const std::string& name, Command command) {
    // A name that is already registered is replaced, so the last add() for it wins.
    commands_[name] = std::move(command);
}

std::string Driver::step(long frames) {
    for (long i = 0; i < frames; ++i) {
        world_.frame(frameTime_);
    }
    // The answer is the World's total frame count, not the number just run: step 5 at frame 100
    // answers 105.
    return ok(std::to_string(world_.time().frameCount()));
}

std::string Driver::execute(const std::string& line) {
    std::string splitError;
    auto words = splitCommand(line, &splitError);
    if (!splitError.empty()) {
        return error(splitError);
    }
    if (words.empty()) {
        return error("empty command");
    }
    auto it = commands_.find(words[0]);
    if (it == commands_.end()) {
        return error("unknown command '" + words[0] + "'");
    }
    std::vector<std::string> args(words.begin() + 1, words.end());
    return it->second(args);
}

} // namespace furrow::app
