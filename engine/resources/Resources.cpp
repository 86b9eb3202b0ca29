#include "engine/resources/Resources.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.hpp"

namespace sky {

// The error_code overload makes a failed lookup give nullopt instead of throwing. An empty file
// still gives an empty string.
std::optional<std::string> readPlainFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string& text,
                   std::string& problem) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    problem = "it is a folder";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "it could not be opened";
    return false;
  }
  text.clear();
  char buf[1 << 16];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      problem = "it is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MiB";
      return false;
    }
  }
  if (in.bad()) {
    problem = "it could not be read";
    return false;
  }
  return true;
}

Resources::Resources(Engine& engine, std::string assetDir)
    : engine_(engine), assetDir_(std::move(assetDir)), reader_(readPlainFile) {}

std::optional<std::string> Resources::readAsset(const std::string& relativePath) const {
  // Resource paths are ours, but never let one climb out of the asset folder.
  if (relativePath.find("..") != std::string::npos) return std::nullopt;
  return reader_(assetDir_ + "/" + relativePath);
}

std::shared_ptr<const AnimatorController> Resources::controller(const std::string& path) {
  auto it = controllers_.find(path);
  if (it != controllers_.end()) return it->second;
  const std::string file = "anim/" + path + ".json";
  auto text = readAsset(file);
  if (!text) {
    engine_.log().error("no animation set at '" + path + "' (" + assetDir_ + "/" + file + ")");
    return nullptr;
  }
  std::string error;
  auto c = parseAnimatorController(*text, path, error);
  if (!c) {
    engine_.log().error(error);
    return nullptr;
  }
  bool ok = true;
  // Logs every problem before giving up, so one run shows them all. Only a controller without
  // problems is cached; after a failure the next request reads the file and logs again.
  for (const auto& problem : checkControllerEvents(*c)) {
    engine_.log().error(problem);
    ok = false;
  }
  if (!ok) return nullptr;
  controllers_[path] = c;
  return c;
}

std::vector<std::string> Resources::controllerPaths() const {
  std::vector<std::string> out;
  const std::filesystem::path root = std::filesystem::path(assetDir_) / "anim";
  std::error_code ec;
  if (!std::filesystem::is_directory(root, ec)) return out;
  for (auto& e : std::filesystem::recursive_directory_iterator(root, ec)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    // For example, "anim/boss/idle.json" under the asset folder becomes "boss/idle", the form
    // controller() takes.
    auto rel = std::filesystem::relative(e.path(), root).replace_extension("");
    out.push_back(rel.generic_string());
  }
  // Directory iteration has no set order; sorting keeps the result stable.
  std::sort(out.begin(), out.end());
  return out;
}

void Resources::registerTemplate(const std::string& path, TemplateBuilder builder) {
  templates_[path] = std::move(builder);
}

// Map nodes do not move, so the pointer survives later registrations; registering the same path
// again replaces the builder behind it.
const TemplateBuilder* Resources::templateBuilder(const std::string& path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : &it->second;
}

std::vector<std::string> Resources::templatePaths() const {
  std::vector<std::string> out;
  for (const auto& [p, b] : templates_) out.push_back(p);
  return out;
}

}  // namespace sky
