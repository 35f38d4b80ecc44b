/*
 * Turns JSON into named looks and merges them into the palette's map. Both loaders parse a
 * document and pass it to Take, which reads each member through ReadLook and ReadColor. A
 * DataError raised on the way is caught in the loader, logged and answered as false.
 */
#include "render/LookPalette.h"

#include "engine/data/JsonReader.h"
#include "engine/log/Log.h"
#include "engine/ui/RichText.h"

namespace render {

namespace {

using engine::JsonReader;

// Fail has to throw, since the line after it dereferences the optional. Three numbers get alpha 1,
// so [0.6, 0.62, 0.66] becomes (0.6, 0.62, 0.66, 1).
engine::Vec4 ReadColor(JsonReader r) {
    if (r.Value().is_string()) {
        auto c = engine::RichText::ParseColor(r.Value().get<std::string>());
        if (!c) r.Fail("not a colour: \"" + r.Value().get<std::string>() + "\"");
        return *c;
    }
    if (r.Value().is_array() && r.Value().size() == 3) {
        engine::Vec3 rgb;
        r.ReadInto(rgb);
        return {rgb, 1.0f};
    }
    engine::Vec4 rgba;
    r.ReadInto(rgba);
    return rgba;
}

Look ReadLook(JsonReader r) {
    Look look;
    if (!r.Value().is_object()) {
        look.color = ReadColor(r);
        return look;
    }
    // Checked before reading, so a misspelt member refuses the entry and is not silently ignored.
    for (auto it = r.Value().begin(); it != r.Value().end(); ++it)
        if (it.key() != "color" && it.key() != "emission") r.Member(it.key()).Fail("unknown member");
    if (r.Has("color")) look.color = ReadColor(r.Member("color"));
    if (r.Has("emission")) {
        JsonReader e = r.Member("emission");
        e.ReadInto(look.emission);
        if (look.emission < 0 || look.emission > 1) e.Fail("expected a number from 0 to 1");
    }
    return look;
}

}  // namespace

// The pointer leads into the map: later insertions do not move it, a replaced look shows through
// it, and Clear leaves it dangling.
const Look* LookPalette::Find(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto it = _looks.find(name);
    return it == _looks.end() ? nullptr : &it->second;
}

bool LookPalette::LoadFile(const std::string& path) {
    try {
        Take(JsonReader::LoadFile(path).Reader());
        return true;
    } catch (const engine::DataError& e) {
        engine::Log::Error(e.what());
        return false;
    }
}

bool LookPalette::LoadText(const std::string& jsonText, const std::string& fileName) {
    try {
        auto doc = JsonReader::Parse(jsonText, fileName);
        Take(doc.Reader());
        return true;
    } catch (const engine::DataError& e) {
        engine::Log::Error(e.what());
        return false;
    }
}

void LookPalette::Take(engine::JsonReader r) {
    if (!r.Value().is_object()) r.Fail("expected an object of looks, found " + r.KindName());
    // Read everything before changing anything, so a refused file leaves no half of it.
    std::unordered_map<std::string, Look> read;
    for (auto it = r.Value().begin(); it != r.Value().end(); ++it) read[it.key()] = ReadLook(r.Member(it.key()));
    for (auto& [name, look] : read) _looks[name] = look;
}

}  // namespace render
