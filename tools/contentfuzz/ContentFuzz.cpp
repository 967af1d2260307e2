/*
 * Tries one input in four loader roles, inside a scratch copy of the content folder that the
 * global content root points to while the object lives. run() writes the input over three files,
 * then load() makes each attempt and sorts the outcome into accepted, refused or a finding.
 */
#include "ContentFuzz.h"

#include <unistd.h>

#include <fmt/format.h>

#include <fstream>

#include "app/GameWorld.h"
#include "host/content/Blueprint.h"
#include "host/content/ContentError.h"
#include "host/content/ContentLimits.h"
#include "host/content/ContentRoot.h"
#include "host/content/DataAssets.h"
#include "host/content/TemplateLibrary.h"
#include "host/core/World.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxErrorLine = 4000;  // bytes; the loader cuts each part far below this

// Only a ContentException from prepare() counts as a refusal. Anything thrown while the blueprint
// is created or placed passes through to load(), which reports it as a finding.
bool placeBlueprint(std::unique_ptr<host::Blueprint> blueprint, std::string& error) {
    try {
        blueprint->prepare();
    } catch (const host::ContentException& e) {
        error = e.error().describe();
        return false;
    }
    host::World world(1);
    blueprint->place(world);  // no hooks: the loader is what is read here, not the game
    return true;
}

bool asScene(std::string& error) { return placeBlueprint(host::Blueprint::forScene("Fuzz"), error); }

bool asTemplate(std::string& error) { return placeBlueprint(host::Blueprint::forTemplate("Fuzz/Input"), error); }

bool asTemplateUse(std::string& error) { return placeBlueprint(host::Blueprint::forScene("FuzzUse"), error); }

bool asDataAsset(std::string& error) {
    // DataAssets logs its refusals; a refusal is a null answer here.
    const bool loaded = host::DataAssets::load("GameSettings") != nullptr;
    if (!loaded) error = "refused";
    // The settings keep the same path from run to run, so the asset is dropped for the next input
    // to be read. The answer is already held as a bool by then.
    host::DataAssets::clear();
    return loaded;
}

void writeFile(const fs::path& file, const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the loader opens the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

ContentFuzz::ContentFuzz(const fs::path& content) {
    registerGameWorldTypes();
    // The process id keeps fuzzers running side by side out of each other's folders; a folder left
    // under the same id is removed before the copy.
    root_ = fs::temp_directory_path() / fmt::format("tb-contentfuzz-{}", ::getpid());
    fs::remove_all(root_);
    fs::copy(content, root_, fs::copy_options::recursive);
    fs::create_directories(root_ / "templates" / "Fuzz");
    writeFile(root_ / "scenes" / "FuzzUse.json",
              R"({"objects": [{"template": "Fuzz/Input", "id": "fuzz"}, {"template": "Fuzz/Input"}]})");
    host::ContentRoot::set(root_);
}

ContentFuzz::~ContentFuzz() {
    host::ContentRoot::reset();
    // With an error code, a failed removal does not throw filesystem_error, which would end the
    // program if it left a destructor.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

// Returns true for a refusal as well as for a success; false means that finding_ has been set.
bool ContentFuzz::load(const char* role, bool (*attempt)(std::string& error)) {
    std::string error;
    try {
        if (attempt(error)) {
            ++accepted_;
            return true;
        }
    } catch (const std::exception& e) {
        finding_ = fmt::format("as {}: an exception escaped the loader: {}", role, e.what());
        return false;
    }
    ++refused_;
    const bool printable =
        std::none_of(error.begin(), error.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (error.size() > kMaxErrorLine || !printable) {
        finding_ = fmt::format("as {}: the error line is {} bytes{}", role, error.size(),
                               printable ? "" : " with control characters");
        return false;
    }
    return true;
}

bool ContentFuzz::run(const std::string& input) {
    finding_.clear();
    writeFile(root_ / "scenes" / "Fuzz.json", input);
    writeFile(root_ / "templates" / "Fuzz" / "Input.json", input);
    writeFile(root_ / "assets" / "GameSettings.json", input);
    host::TemplateLibrary::clear();  // the same path holds a new input
    // Stops at the first finding, so a later role cannot overwrite it, and the roles after it are
    // not counted.
    return load("a scene", asScene) && load("a template", asTemplate) && load("a used template", asTemplateUse) &&
           load("a data asset", asDataAsset);
}
