/*
 * Turns JSON from content files into textures, sprites and animator controllers, and names the
 * fields of an event call. A sprite's texture is looked up by name in the texture library first,
 * then as an image file kept in a cache. A controller is filled through one field table, whether
 * it is written in place or in its own file. The readers use a looked-up value straight after the
 * failure check, so they rely on LoadContext::fail not returning.
 */
#include "host/ui/UiReflect.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "host/content/ContentRoot.h"
#include "host/render/TextureLibrary.h"

namespace host {

namespace {

std::shared_ptr<Texture> imageFile(const std::filesystem::path& file) {
    // Shared by every caller and kept until the program ends, so a loaded texture is never
    // released before then. A failed load leaves a null slot, and the next request for that path
    // tries the file again.
    static std::map<std::filesystem::path, std::shared_ptr<Texture>> cache;
    auto& slot = cache[file];
    if (!slot) slot = Texture::loadFile(file.string());
    return slot;
}

std::shared_ptr<Texture> readTexture(const nlohmann::json& j, LoadContext& c) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) c.fail("a texture name or an image path", j);
    const std::string& name = j.get_ref<const std::string&>();
    // Library names win: an image path equal to one of them is never looked up on disk.
    if (auto procedural = TextureLibrary::get(name)) return procedural;
    std::string why;
    auto file = ContentRoot::resolve(c.contentPath(name), &why);
    if (!file) c.fail(fmt::format("a texture name or an image path under the content folder ({})", why), j);
    auto texture = imageFile(*file);
    if (!texture) c.fail("a readable PNG, JPEG or TGA image", j);
    return texture;
}

}  // namespace

void FieldCodec<Sprite>::read(const nlohmann::json& j, Sprite& v, LoadContext& c) {
    // Starts from defaults, so keys missing from the JSON do not keep values from an earlier read.
    v = Sprite{};
    if (!j.is_object()) {
        v.texture = readTexture(j, c);
        return;
    }
    for (const auto& [key, value] : j.items()) {
        LoadContext::Step step(c, key);
        if (key == "texture")
            v.texture = readTexture(value, c);
        else if (key == "uv")
            FieldCodec<Rect>::read(value, v.uv, c);
        else if (key == "border")
            FieldCodec<Vec4>::read(value, v.border, c);
        else
            c.fail("a sprite field (one of: texture, uv, border)");
    }
}

void FieldCodec<AnimatorController>::read(const nlohmann::json& j, AnimatorController& v, LoadContext& c) {
    v = AnimatorController{};
    if (j.is_object()) {
        readFields(fieldTable<AnimatorController>(), &v, j, c, "AnimatorController");
        return;
    }
    if (!j.is_string()) c.fail("an animator controller object or the name of a file in animators/", j);
    std::string why;
    auto file = ContentRoot::resolveIn("animators", j.get<std::string>(), ".json", &why);
    if (!file) c.fail(fmt::format("an animator controller name ({})", why), j);
    std::ifstream in(*file);
    if (!in) c.fail(fmt::format("an existing animator file {}", ContentRoot::display(*file)), j);
    // The false turns parse exceptions off; bad JSON comes back as a discarded value, tested next.
    nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    if (data.is_discarded()) c.fail(fmt::format("valid JSON in {}", ContentRoot::display(*file)));
    // A fresh context named after the animator file, since the fields now being read are in that
    // file and not in the one that named it.
    LoadContext inner(ContentRoot::display(*file), "");
    readFields(fieldTable<AnimatorController>(), &v, data, inner, "AnimatorController");
    // A file that gives no name takes the one it was asked for by: "popup" yields a controller
    // named "popup".
    if (v.name.empty()) v.name = j.get<std::string>();
}

void UiEventCall::reflect(Reflector<UiEventCall>& r) {
    r.field("target", &UiEventCall::target).field("method", &UiEventCall::method);
}

}  // namespace host
