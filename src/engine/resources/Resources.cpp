/*
 * Maps resource names to files under one process-wide root folder and reads them as text or parsed
 * JSON. A load checks the name, appends it and the extension to the root, and reads the file; a
 * refused name, a missing file or bad JSON comes back as a failed Result.
 */
#include "engine/resources/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace Engine {
namespace {

std::filesystem::path DefaultRoot() {
    return Resources::AssetRoot() / "resources";
}

std::filesystem::path& Root() {
    // Evaluated on first use, so a later change of the environment variable reaches the root only
    // through ResetRoot.
    static std::filesystem::path root = DefaultRoot();
    return root;
}

// Resource paths are internal names; refuse anything that could step outside the folder.
bool SafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    const std::filesystem::path p(path);
    // Compares whole path parts: "a/../b" is refused, while "a..b" is one ordinary name.
    for (const auto& part : p)
        if (part == ".." || part == ".") return false;
    return true;
}

}  // namespace

std::filesystem::path Resources::AssetRoot() {
    if (const char* env = std::getenv("HALCYRA_ASSETS"); env && *env) return env;
    return HALCYRA_SOURCE_ASSET_DIR;
}

const std::filesystem::path& Resources::root() {
    return Root();
}
void Resources::SetRoot(std::filesystem::path root) {
    Root() = std::move(root);
}
void Resources::ResetRoot() {
    Root() = DefaultRoot();
}

bool Resources::Exists(std::string_view path) {
    // The extension is appended, not substituted, so "v1.2" looks for "v1.2.json".
    return SafeRelative(path) && std::filesystem::is_regular_file(Root() / (std::string(path) + ".json"));
}

Result<std::string> Resources::LoadText(std::string_view path, std::string_view extension) {
    if (!SafeRelative(path))
        return Result<std::string>::Failure("resource path '" + std::string(path) + "' is not allowed");
    const std::filesystem::path file = Root() / (std::string(path) + std::string(extension));
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return Result<std::string>::Failure("resource '" + std::string(path) + "' not found at " +
                                            file.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return Result<std::string>::Failure("resource " + file.string() + " could not be read");
    return ss.str();
}

Result<nlohmann::json> Resources::LoadJson(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return Result<nlohmann::json>::Failure(text.error());
    // An empty file loads as empty text without failing; it is the parser that rejects it here,
    // and its exception becomes a failed Result.
    try {
        return nlohmann::json::parse(text.value());
    } catch (const nlohmann::json::parse_error& e) {
        return Result<nlohmann::json>::Failure("resource '" + std::string(path) +
                                               "' is not valid JSON: " + e.what());
    }
}

}  // namespace Engine
