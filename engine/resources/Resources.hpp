#pragma once
// Resources by path: animation controllers read from data files, and object templates that the
// game registers under the paths it asks for ("Ball", boss template paths, ...).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.hpp"

namespace sky {

class Engine;
class GameObject;

// Reads data files. The desktop build reads plain files under the asset folder; other builds can
// swap in their own reader (Android keeps assets inside the package).
using FileReader = std::function<std::optional<std::string>(const std::string& path)>;
std::optional<std::string> readPlainFile(const std::string& path);
// Reads all of any file that can be read (a plain file, a pipe, a device such as /dev/null) up
// to `maxBytes`. False with `problem` in plain words ("it is a folder", "it could not be
// opened", "it is larger than 4 MiB", "it could not be read") otherwise.
bool readWholeFile(const std::string& path, std::size_t maxBytes, std::string& text,
                   std::string& problem);

using TemplateBuilder = std::function<GameObject&(Engine&)>;

class Resources {
 public:
  Resources(Engine& engine, std::string assetDir);

  void setFileReader(FileReader reader) { reader_ = std::move(reader); }
  std::optional<std::string> readAsset(const std::string& relativePath) const;

  // A controller by resource path: the file "<assets>/anim/<path>.json". Loaded once and kept;
  // a missing or bad file is logged (file and problem) and gives nullptr.
  std::shared_ptr<const AnimatorController> controller(const std::string& path);
  // Every controller path the asset folder holds (for the data test).
  std::vector<std::string> controllerPaths() const;

  void registerTemplate(const std::string& path, TemplateBuilder builder);
  const TemplateBuilder* templateBuilder(const std::string& path) const;
  std::vector<std::string> templatePaths() const;

  const std::string& assetDir() const { return assetDir_; }

 private:
  Engine& engine_;
  std::string assetDir_;
  FileReader reader_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
  std::map<std::string, TemplateBuilder> templates_;
};

}  // namespace sky
